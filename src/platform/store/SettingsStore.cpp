#include "platform/store/SettingsStore.h"

#include "platform/scene/JsonInput.h"
#include "platform/services/Log.h"
#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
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

// What is on disk: nothing (a fresh install), the text, or why it could not be read.
struct FileRead {
  bool exists = false;
  std::string text;
  std::string error;
};
FileRead readFile(const fs::path& path) {
  FileRead r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.exists = errno != ENOENT;
    if (r.exists) r.error = std::strerror(errno);
    return r;
  }
  r.exists = true;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r.error = std::strerror(errno);
    if (n <= 0) break;
    r.text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return r;
}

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

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& dir) {
  std::unique_ptr<SettingsStore> store(new SettingsStore);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    log("store: cannot use the folder " + dir.string() + " (" + ec.message() +
        "); settings will not be saved this session");
    return store;
  }
  store->file_ = dir / kFileName;
  store->load();
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore);
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::load() {
  const FileRead file = readFile(file_);
  if (!file.exists) return;  // a fresh install
  std::string problem;
  if (!file.error.empty())
    problem = "cannot be read (" + file.error + ")";
  else if (std::string why = parseStore(file.text, values_); !why.empty())
    problem = "is corrupt (" + why + ")";
  if (problem.empty()) return;
  values_.clear();

  const std::string path = file_.string();
  std::error_code ec;
  if (auto aside = moveAside(file_, file.error.empty() ? "corrupt" : "unreadable", ec)) {
    log("store: " + path + " " + problem + "; moved it to " + aside->string() +
        " and started from defaults");
  } else {
    // It stays where it is, untouched: not saving beats overwriting what we could not read.
    log("store: " + path + " " + problem + " and could not be moved aside (" + ec.message() +
        "); started from defaults, settings will not be saved this session");
    file_.clear();
  }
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
  const std::string err = writeFileAtomically(file_, text);
  unsaved_ = !err.empty();
  if (unsaved_) {
    log("store: could not save " + quotedKey(changedKey) + " to " + file_.string() + " (" + err +
        "); the value is kept for this session only");
  }
}

std::vector<SettingEntry> SettingsStore::entries() const {
  std::vector<SettingEntry> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back({k, v});
  return out;
}

}  // namespace sc
