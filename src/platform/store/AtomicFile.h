#pragma once
// Replaces a file so that a crash or power cut at any moment leaves either the old contents or
// the new ones, never a mix: a temp file in the same folder, fsync, rename over, fsync the folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace sc {

// Returns "" on success, else what failed ("fsync: No space left on device"). On failure the
// target is untouched and no temp file is left behind.
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace sc
