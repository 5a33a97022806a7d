#pragma once
// What every fuzz target shares: a quiet log, the asset folder, and a hard stop when a property
// the target checks does not hold (libFuzzer then keeps the input that broke it).
#include <filesystem>
#include <string>

namespace fuzz {

// Silences the log's echo and points the game at the source assets (once per process).
void quietGame();
// The shipped scene folder, for includes.
std::filesystem::path sceneFolder();
// A fresh private folder for one run's files: under /dev/shm where there is one, since saves
// fsync and a disk would make each input cost milliseconds.
std::filesystem::path scratchFolder(const char* name);

// Prints what failed and aborts, so the fuzzer records the input.
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzz
