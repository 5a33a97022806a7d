#pragma once
// Replaces a file so that a crash or power cut at any moment leaves either the old contents or
// the new ones, never a mix: a temp file in the same folder, fsync, rename over, fsync the folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace sc {

// Returns "" on success, else what failed ("fsync: No space left on device"). On failure the
// target is untouched and no temp file is left behind.
// An existing target keeps its permission bits; a new one is created 0600.
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Whether a file name is one of the temp files writeFileAtomically makes ("x.tmp-<pid>-AbC123",
// or "x.tmp-AbC123" from older builds): copies of the folder should leave them out.
bool isAtomicTempName(std::string_view fileName);

// Removes the temp files that writes to target killed part-way left behind: those whose writer
// (the pid in the name) is gone, and any older than a minute without a pid or an hour with one.
// Returns how many were removed.
int removeStaleTempFiles(const std::filesystem::path& target);

}  // namespace sc
