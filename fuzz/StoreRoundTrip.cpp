/*
 * Drives one fuzz input through a settings store twice. The input is split into the main file and
 * an optional good copy, the store is opened on them and checked for lost bytes, then the caller's
 * callback uses it. Once that store is destroyed, a second one opens the same files and must show
 * the same entries. The folder is the only link between the two stores, so it is emptied before
 * each input.
 */
#include "StoreRoundTrip.h"

#include "FuzzSupport.h"
#include "platform/services/Log.h"
#include "platform/store/SettingsStore.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fuzz {
namespace {
namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot write " + file.string());
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether some regular file in dir holds exactly these bytes.
bool kept(const fs::path& dir, const std::string& bytes) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.file_size() == bytes.size() && readBytes(e.path()) == bytes)
      return true;
  return false;
}

// Compares by position, so the same entries in another order count as a difference.
bool same(const std::vector<sc::SettingEntry>& a, const std::vector<sc::SettingEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].value != b[i].value) return false;
  return true;
}

}  // namespace

void storeRoundTrip(const std::uint8_t* data, std::size_t size, const char* name,
                    std::string_view fileName, const StoreUse& use) {
  quietGame();
  // One folder per target and process, emptied per input: made once, on tmpfs where there is one.
  static std::map<std::string, fs::path> folders;
  // The first lookup inserts an empty path, which marks a folder not made yet.
  fs::path& dir = folders[name];
  if (dir.empty()) dir = scratchFolder(name);
  // Files left by an earlier input could satisfy kept() with old bytes.
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());

  const std::string input(reinterpret_cast<const char*>(data), size);
  // The first 0xFF splits the input: "ab", 0xFF, "c" gives main "ab" and good copy "c". Without
  // one, substr takes everything and no good copy is written.
  const std::size_t cut = input.find('\xff');
  const std::string main = input.substr(0, cut);
  const fs::path file = dir / fileName;
  const fs::path good = file.string() + sc::SettingsStore::kGoodSuffix;
  writeBytes(file, main);
  std::string goodBytes;
  if (cut != std::string::npos) {
    goodBytes = input.substr(cut + 1);
    writeBytes(good, goodBytes);
  }

  std::vector<sc::SettingEntry> saved;
  {
    auto store = sc::SettingsStore::open(dir, fileName);
    // Checked before use() runs, because a save may replace these bytes.
    if (!kept(dir, main)) fail("the bytes of " + std::string(fileName) + " were lost");
    if (cut != std::string::npos && !kept(dir, goodBytes))
      fail("the bytes of the last good copy were lost");
    if (store->writesLost()) fail("a store in a usable folder cannot save");
    use(store);
    if (!store) fail("the target did not give the store back");
    if (store->writesLost()) fail("a save in a usable folder failed");
    if (!fs::exists(file)) fail("the target's writes saved nothing");
    saved = store->entries();
  }
  auto again = sc::SettingsStore::open(dir, fileName);
  if (!same(again->entries(), saved)) fail("the reopened store differs from what was saved");
  if (readBytes(good) != readBytes(file)) fail("the good copy differs from the saved file");
  sc::Log::clear();  // the log keeps its lines; a run of millions must not
}

}  // namespace fuzz
