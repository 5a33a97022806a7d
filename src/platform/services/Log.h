#pragma once
// The console log: plain text lines, no levels. Every line goes to stderr and is kept in
// memory for the scenario report.
#include <string>
#include <string_view>
#include <vector>

namespace sc {

void log(std::string_view line);

class Log {
public:
  static const std::vector<std::string>& lines();
  static void clear();
  // Headless tests keep stderr quiet; lines are still kept.
  static void setEcho(bool toStderr);
  // Also writes every line to this file, starting with the lines kept so far; the file is
  // replaced at each start. False, with a one-line reason, when it cannot be opened.
  static bool setFile(const std::string& path, std::string& error);
  static void closeFile();
};

}  // namespace sc
