/*
 * Turns a JSON scene list into entries and finds them again by name or build index. Reading is all
 * or nothing: the first bad entry drops those already added. Lookups scan in file order, so the
 * earlier of two equal matches wins. They return pointers into the registry's own vector, which
 * adding an entry or replacing the registry can invalidate.
 */
#include "platform/scenes/SceneRegistry.h"

#include "platform/scene/JsonInput.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace sc {
namespace {

std::string folded(std::string_view s) {
  std::string out;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

SceneRegistry SceneRegistry::fromFile(const std::filesystem::path& file, std::string& error) {
  using nlohmann::json;
  SceneRegistry r;
  r.dir = file.parent_path();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "scenes: cannot read the scene list " + file.string();
    return r;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Returns a fresh registry rather than r, so neither the folder nor the entries read so far get
  // out.
  const auto malformed = [&](const std::string& why) {
    error = "scenes: the scene list " + file.filename().string() + " is malformed: " + why;
    return SceneRegistry{};
  };
  if (jsonNestingExceeded(text) != std::string::npos) return malformed("it nests too deep");
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    return malformed(jsonErrorText(e));
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    return malformed("needs a \"scenes\" list");
  const json& scenes = doc["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const json& s = scenes[i];
    const std::string at = "scenes[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.contains("file") || !s["file"].is_string())
      return malformed(at + " needs a \"file\"");
    SceneEntry e;
    e.file = s["file"].get<std::string>();
    if (s.contains("index")) {
      // Checked before any cast: 4294967299 must not become build index 3.
      const json& ix = s["index"];
      // A number without a sign is parsed as unsigned, so each kind is tested in its own type:
      // 4294967299 fails the unsigned test, -1 the signed one, and 1.0 is no integer at all.
      if (!ix.is_number_integer() ||
          (ix.is_number_unsigned() && ix.get<std::uint64_t>() > INT_MAX) ||
          (!ix.is_number_unsigned() &&
           (ix.get<std::int64_t>() < 0 || ix.get<std::int64_t>() > INT_MAX)))
        return malformed(at + ": \"index\" must be a whole number from 0 to " +
                         std::to_string(INT_MAX));
      e.index = static_cast<int>(ix.get<std::int64_t>());
    }
    if (!s.contains("names") || !s["names"].is_array() || s["names"].empty())
      return malformed(at + " needs a list of \"names\"");
    for (const json& n : s["names"]) {
      if (!n.is_string()) return malformed(at + ": each name must be a text");
      e.names.push_back(n.get<std::string>());
    }
    r.add(std::move(e));
  }
  return r;
}

// The exact pass covers every entry before the loose one starts, so "MainMenu" finds the entry
// spelt that way even if an earlier one is named "Main menu".
const SceneEntry* SceneRegistry::byName(std::string_view name) const {
  for (const SceneEntry& e : entries_)
    for (const std::string& n : e.names)
      if (n == name) return &e;
  const std::string f = folded(name);
  // A name of blanks alone folds to nothing and would match any entry whose name does too.
  if (f.empty()) return nullptr;
  for (const SceneEntry& e : entries_)
    for (const std::string& n : e.names)
      if (folded(n) == f) return &e;
  return nullptr;
}

const SceneEntry* SceneRegistry::byIndex(int index) const {
  // Entries without an index hold -1, so a negative number must not find them.
  if (index < 0) return nullptr;
  for (const SceneEntry& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

}  // namespace sc
