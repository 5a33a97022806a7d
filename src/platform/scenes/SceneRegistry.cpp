#include "platform/scenes/SceneRegistry.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace sc {
namespace {

std::string folded(std::string_view s) {
  std::string out;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

SceneRegistry SceneRegistry::fromFile(const std::filesystem::path& file, std::string& error) {
  SceneRegistry r;
  r.dir = file.parent_path();
  std::ifstream in(file);
  if (!in) {
    error = "scenes: cannot read the scene list " + file.string();
    return r;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& s : doc.at("scenes")) {
      SceneEntry e;
      e.file = s.at("file").get<std::string>();
      e.index = s.value("index", -1);
      for (const auto& n : s.at("names")) e.names.push_back(n.get<std::string>());
      if (e.names.empty()) throw std::runtime_error("a scene without a name");
      r.add(std::move(e));
    }
  } catch (const std::exception& ex) {
    error = "scenes: the scene list " + file.filename().string() + " is malformed: " + ex.what();
    return SceneRegistry{};
  }
  return r;
}

const SceneEntry* SceneRegistry::byName(std::string_view name) const {
  for (const SceneEntry& e : entries_)
    for (const std::string& n : e.names)
      if (n == name) return &e;
  const std::string f = folded(name);
  if (f.empty()) return nullptr;
  for (const SceneEntry& e : entries_)
    for (const std::string& n : e.names)
      if (folded(n) == f) return &e;
  return nullptr;
}

const SceneEntry* SceneRegistry::byIndex(int index) const {
  if (index < 0) return nullptr;
  for (const SceneEntry& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

std::filesystem::path assetDirectory() {
  if (const char* env = std::getenv("SIRENCITY_ASSETS"); env && *env) return env;
  return SIRENCITY_ASSET_DIR;
}

}  // namespace sc
