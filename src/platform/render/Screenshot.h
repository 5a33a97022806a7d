#pragma once
// Writes RGBA pixels (rows from the top) to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace sc {

class Screenshot {
public:
  // False, with one log line, when the file cannot be written.
  static bool writePng(const std::string& path, int width, int height,
                       const std::vector<std::uint8_t>& rgba);
};

}  // namespace sc
