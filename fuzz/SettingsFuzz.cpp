// The settings file: any bytes in settings.json (and, after a 0xFF byte, in the last good copy)
// are opened, written to and reopened. The store must never crash, must keep the bytes it could
// not read (moved aside, byte for byte), and must read back exactly what it saved.
#include "FuzzSupport.h"
#include "platform/services/Log.h"
#include "platform/store/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fuzz::fail("cannot write " + file.string());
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

bool same(const std::vector<sc::SettingEntry>& a, const std::vector<sc::SettingEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].value != b[i].value) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietGame();
  static const fs::path dir = fuzz::scratchFolder("settings");
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());

  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\xff');
  const std::string main = input.substr(0, cut);
  const fs::path file = dir / sc::SettingsStore::kFileName;
  const fs::path good = file.string() + sc::SettingsStore::kGoodSuffix;
  writeBytes(file, main);
  std::string goodBytes;
  if (cut != std::string::npos) {
    goodBytes = input.substr(cut + 1);
    writeBytes(good, goodBytes);
  }

  std::vector<sc::SettingEntry> saved;
  {
    auto store = sc::SettingsStore::open(dir);
    if (!kept(dir, main)) fuzz::fail("the bytes of settings.json were lost");
    if (cut != std::string::npos && !kept(dir, goodBytes))
      fuzz::fail("the bytes of the last good copy were lost");
    if (store->writesLost()) fuzz::fail("a store in a usable folder cannot save");
    store->setInt("fuzz.count", store->getInt("fuzz.count") + 1);
    store->setString("fuzz.text", "line\n\"quoted\" \xc3\xa9");
    if (store->writesLost()) fuzz::fail("a save in a usable folder failed");
    saved = store->entries();
  }
  auto again = sc::SettingsStore::open(dir);
  if (!same(again->entries(), saved)) fuzz::fail("the reopened store differs from what was saved");
  if (readBytes(good) != readBytes(file)) fuzz::fail("the good copy differs from the saved file");
  sc::Log::clear();  // the log keeps its lines; a run of millions must not
  return 0;
}
