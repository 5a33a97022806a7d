#include "platform/store/SettingsStore.h"

#include "platform/scene/JsonInput.h"
#include "platform/services/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/RegularFile.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>

namespace sc {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Far beyond any real store (a few dozen keys); a larger file is not read at all.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

std::string describe(const json& v) {
  if (v.is_number_float()) return "a fractional number";
  if (v.is_null()) return "null";
  return std::string(v.is_array() || v.is_object() ? "an " : "a ") + v.type_name();
}

// A key as JSON writes it: quoted and escaped, so a log line stays one line.
std::string quotedKey(std::string_view key) {
  return json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Why the file's text cannot be the store, or "" when it can (values then filled in).
std::string parseStore(const std::string& text,
                       std::map<std::string, SettingValue, std::less<>>& values) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    return "not valid JSON at byte " + std::to_string(e.byte);
  } catch (const json::exception& e) {
    // Valid syntax the library still cannot hold, such as a number beyond double range.
    return "not readable JSON (" + jsonErrorText(e) + ")";
  }
  if (!doc.is_object()) return describe(doc) + ", not an object of keys";
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  for (const auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      values[key] = v.get<std::string>();
    } else if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::uint64_t(hi)) {
      values[key] = static_cast<std::int32_t>(v.get<std::uint64_t>());
    } else if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= lo &&
               v.get<std::int64_t>() <= hi) {
      values[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
    } else if (v.is_number_integer()) {
      return quotedKey(key) + " is outside the 32-bit integer range";
    } else {
      return quotedKey(key) + " is " + describe(v) + ", not an integer or a string";
    }
  }
  return {};
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames file to file.<label>-<UTC time> (plus -2, -3... if taken). Returns the new path, or
// nullopt with err set.
std::optional<fs::path> moveAside(const fs::path& file, const std::string& label,
                                  std::error_code& err) {
  const std::string base = file.string() + "." + label + "-" + utcStamp();
  fs::path aside = base;
  for (int n = 2; fs::exists(fs::symlink_status(aside)); ++n)
    aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, err);
  if (err) return std::nullopt;
  return aside;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& dir, std::string_view fileName) {
  std::unique_ptr<SettingsStore> store(new SettingsStore);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    log("store: cannot use the folder " + dir.string() + " (" + ec.message() +
        "); settings will not be saved this session");
    store->lost_ = true;
    return store;
  }
  store->file_ = dir / fileName;
  store->load();
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore);
}

SettingsStore::~SettingsStore() = default;

fs::path SettingsStore::goodCopy() const { return file_.string() + kGoodSuffix; }

void SettingsStore::load() {
  int swept = removeStaleTempFiles(file_) + removeStaleTempFiles(goodCopy());
  if (fs::is_symlink(file_)) {
    // A settings.json the player linked elsewhere stays a link: saves go to what it points at.
    std::error_code ec;
    const fs::path to = fs::weakly_canonical(file_, ec);
    if (!ec) {
      target_ = to;
      swept += removeStaleTempFiles(target_);
    }
  }
  if (swept > 0)
    log("store: removed " + std::to_string(swept) + " temp file" + (swept == 1 ? "" : "s") +
        " left by interrupted saves beside " + file_.string());

  const RegularFileRead file = readRegularFile(file_, kMaxFileBytes);
  if (!file.exists) return;  // a fresh install
  std::string problem;
  if (!file.error.empty())
    problem = "cannot be read (" + file.error + ")";
  else if (std::string why = parseStore(file.text, values_); !why.empty())
    problem = "is corrupt (" + why + ")";
  if (problem.empty()) return;
  values_.clear();

  // The copy kept after the last successful save, unless it is damaged as well.
  std::string from = "defaults";
  std::string goodText;
  const fs::path good = goodCopy();
  const RegularFileRead copy = readRegularFile(good, kMaxFileBytes);
  if (copy.exists) {
    std::map<std::string, SettingValue, std::less<>> kept;
    std::error_code ec;
    if (copy.error.empty() && parseStore(copy.text, kept).empty()) {
      values_ = std::move(kept);
      goodText = copy.text;
      from = "the last good copy " + good.string();
    } else if (auto aside = moveAside(good, "corrupt", ec)) {
      from = "defaults (the last good copy is damaged too; moved it to " + aside->string() + ")";
    } else {
      from = "defaults (the last good copy is damaged too)";
    }
  }

  const std::string path = file_.string();
  std::error_code ec;
  if (auto aside = moveAside(file_, file.error.empty() ? "corrupt" : "unreadable", ec)) {
    target_.clear();
    // Put the recovered store back in place, so the next start finds it even if nothing changes.
    const std::string err = goodText.empty() ? std::string() : writeFileAtomically(file_, goodText);
    log("store: " + path + " " + problem + "; moved it to " + aside->string() +
        " and started from " + from + (err.empty() ? "" : " (restoring it failed: " + err + ")"));
  } else {
    // It stays where it is, untouched: not saving beats overwriting what we could not read.
    log("store: " + path + " " + problem + " and could not be moved aside (" + ec.message() +
        "); started from " + from + ", settings will not be saved this session");
    file_.clear();
    target_.clear();
    lost_ = true;
  }
}

void SettingsStore::warnType(std::string_view key, const char* holds,
                             const std::string& readAs) const {
  if (!warned_.insert(std::string(key)).second) return;
  log("store: " + quotedKey(key) + " holds " + holds + "; read as " + readAs);
}

int SettingsStore::readInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it != values_.end() && !std::holds_alternative<std::int32_t>(it->second))
    warnType(key, "a text, not an integer", std::to_string(def));
  return getInt(key, def);
}

std::string SettingsStore::readString(std::string_view key) const {
  auto it = values_.find(key);
  if (it != values_.end() && !std::holds_alternative<std::string>(it->second))
    warnType(key, "an integer, not a text", "\"\"");
  return getString(key);
}

int SettingsStore::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : def;
}

std::string SettingsStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

bool SettingsStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::setInt(std::string_view key, int value) {
  set(key, static_cast<std::int32_t>(value));
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void SettingsStore::set(std::string_view key, SettingValue value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !unsaved_) return;  // already on disk
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  if (!file_.empty()) save(key);
}

void SettingsStore::save(std::string_view changedKey) {
  json doc = json::object();
  for (const auto& [k, v] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&v))
      doc[k] = *i;
    else
      doc[k] = std::get<std::string>(v);
  }
  // Bytes that are not UTF-8 cannot go into JSON; they are written as U+FFFD.
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  const std::string err = writeFileAtomically(target_.empty() ? file_ : target_, text);
  unsaved_ = !err.empty();
  if (unsaved_) {
    log("store: could not save " + quotedKey(changedKey) + " to " + file_.string() + " (" + err +
        "); the value is kept for this session only");
    return;
  }
  // The copy a corrupt file falls back to: always a whole store that was saved.
  if (const std::string copyErr = writeFileAtomically(goodCopy(), text); !copyErr.empty()) {
    log("store: saved " + quotedKey(changedKey) + " but could not refresh " + goodCopy().string() +
        " (" + copyErr + ")");
    return;
  }
  // A copy made by root for a player's file is the player's too, or it could not be read back.
  struct stat saved {
  }, copy{};
  if (::stat((target_.empty() ? file_ : target_).c_str(), &saved) == 0 &&
      ::stat(goodCopy().c_str(), &copy) == 0 &&
      (saved.st_uid != copy.st_uid || saved.st_gid != copy.st_gid) &&
      ::chown(goodCopy().c_str(), saved.st_uid, saved.st_gid) != 0 && errno != EPERM)
    log("store: could not give " + goodCopy().string() + " the owner of " + file_.string() + " (" +
        std::strerror(errno) + ")");
}

std::vector<std::string> SettingsStore::adoptMissing(const SettingsStore& from,
                                                     const std::vector<std::string_view>& keys) {
  std::vector<std::string> copied;
  for (std::string_view key : keys) {
    if (hasKey(key)) continue;
    auto it = from.values_.find(key);
    if (it == from.values_.end()) continue;
    set(key, it->second);
    copied.emplace_back(key);
  }
  return copied;
}

std::vector<SettingEntry> SettingsStore::entries() const {
  std::vector<SettingEntry> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back({k, v});
  return out;
}

}  // namespace sc
