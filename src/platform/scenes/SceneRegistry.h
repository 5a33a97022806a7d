#pragma once
// Which scenes exist: their files, build indices and the names they are loaded by.
// A name matches exactly, or else ignoring case and blanks ("Main menu" finds "MainMenu").
#include "platform/scenes/AssetLookup.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct SceneEntry {
  std::string file;  // relative to the registry's folder
  int index = -1;
  std::vector<std::string> names;  // the first is the scene's own name
};

class SceneRegistry {
public:
  // Reads { "scenes": [ { "file", "index", "names": [...] } ] }. On error returns an empty
  // registry and sets error to one line.
  static SceneRegistry fromFile(const std::filesystem::path& file, std::string& error);

  void add(SceneEntry e) { entries_.push_back(std::move(e)); }
  const SceneEntry* byName(std::string_view name) const;
  const SceneEntry* byIndex(int index) const;
  std::filesystem::path pathOf(const SceneEntry& e) const { return dir / e.file; }
  const std::vector<SceneEntry>& entries() const { return entries_; }

  std::filesystem::path dir;

private:
  std::vector<SceneEntry> entries_;
};

}  // namespace sc
