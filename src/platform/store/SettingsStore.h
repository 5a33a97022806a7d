#pragma once
// The settings store: named 32-bit integers and strings that outlive the process.
//
// Everything is read into memory when the store opens; reads never touch the disk again. Every
// write that changes a value rewrites the file at once, atomically (temp file, fsync, rename,
// fsync of the folder), so a crash or power cut leaves either the old file or the new one.
// After each successful save the same text is written to settings.json.good. A file that cannot
// be used (corrupt, not a regular file, too large) is moved aside, one "store: " log line says so,
// and the store starts from that last good copy, or from defaults when it is damaged too. Temp
// files of saves killed part-way are removed when the store opens. Main thread only: the game
// reads and writes from its loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sc {

// A stored value keeps the type it was written with.
using SettingValue = std::variant<std::int32_t, std::string>;

struct SettingEntry {
  std::string key;
  SettingValue value;
};

class SettingsStore {
public:
  // The store kept in dir/fileName (settings.json unless named); dir is created if missing. Never
  // fails: a folder or file that cannot be used is logged and the store runs on defaults (in
  // memory if need be).
  static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dir,
                                             std::string_view fileName = kFileName);
  // A store that lives only as long as the object (tests, a store that cannot be saved).
  static std::unique_ptr<SettingsStore> inMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A key that is missing, or holds a string, reads as def.
  int getInt(std::string_view key, int def = 0) const;
  void setInt(std::string_view key, int value);
  // A key that is missing, or holds an integer, reads as "".
  std::string getString(std::string_view key) const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  // As getInt and getString, but a value of the other type logs one line naming the key (once
  // per key and store): how the game reads its keys, so a damaged value is never silent.
  int readInt(std::string_view key, int def) const;
  std::string readString(std::string_view key) const;

  // True once a write failed or the store cannot save at all: what is on disk is behind memory.
  bool writesLost() const { return unsaved_ || lost_; }

  // Copies each key this store lacks from the other one, with its type: a key moving to this
  // store from an older home is read there once and then lives here. Returns the keys copied.
  std::vector<std::string> adoptMissing(const SettingsStore& from,
                                        const std::vector<std::string_view>& keys);

  // Every key and its value, sorted by key (for reports).
  std::vector<SettingEntry> entries() const;
  // The file written to; empty for a store that is not saved.
  const std::filesystem::path& file() const { return file_; }

  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kGoodSuffix = ".good";

private:
  SettingsStore() = default;
  void load();
  void set(std::string_view key, SettingValue value);
  void save(std::string_view changedKey);
  std::filesystem::path goodCopy() const;
  void warnType(std::string_view key, const char* holds, const std::string& readAs) const;

  std::map<std::string, SettingValue, std::less<>> values_;
  std::filesystem::path file_;
  std::filesystem::path target_;  // where saves go when file_ is a link; empty: file_ itself
  bool unsaved_ = false;          // the last write failed: the file is behind memory
  bool lost_ = false;             // the folder or file cannot be used: nothing is saved
  mutable std::set<std::string, std::less<>> warned_;  // keys whose wrong type was logged
};

}  // namespace sc
