#pragma once
// The console log: plain text lines at a level. Every line is kept in memory for the scenario
// report and goes to the log file when one is set; stderr shows the lines at or above its
// level (info by default; -v adds debug, -q keeps errors only).
#include <string>
#include <string_view>
#include <vector>

namespace sc {

enum class LogLevel { Debug, Info, Error };

void log(std::string_view line);       // info
void logDebug(std::string_view line);  // the game's own trace lines
void logError(std::string_view line);
void log(LogLevel level, std::string_view line);

class Log {
public:
  static const std::vector<std::string>& lines();
  static void clear();
  // Headless tests keep stderr quiet; lines are still kept.
  static void setEcho(bool toStderr);
  // The lowest level stderr shows.
  static void setStderrLevel(LogLevel level);
  // Also writes every line to this file, starting with the lines kept so far; the file is
  // replaced at each start. False, with a one-line reason, when it cannot be opened.
  static bool setFile(const std::string& path, std::string& error);
  static void closeFile();
};

}  // namespace sc
