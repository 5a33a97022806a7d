#pragma once
// Reads a small file that the game owns, refusing anything that could hang or flood the read:
// a FIFO, a device, a socket or a folder in its place, or a file past a size limit.
#include <cstddef>
#include <filesystem>
#include <string>

namespace sc {

// What is on disk: nothing (ENOENT), the text, or why it could not be read.
struct RegularFileRead {
  bool exists = false;
  std::string text;
  std::string error;
};

RegularFileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace sc
