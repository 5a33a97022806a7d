#pragma once
// Finds the game's data folder (the one holding scenes/registry.json) the same way wherever the
// program was built, installed or moved to: $SIRENCITY_ASSETS, then next to the program
// (../share/sirencity from its bin folder), then the install prefix's data folder. A build tree
// is laid out like an install (bin/ beside share/sirencity, a link to the source assets), so a
// developer's build finds the source tree through the second step and no build-machine path is
// compiled in.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sc {

class AssetLookup {
public:
  struct Candidate {
    std::filesystem::path path;
    std::string source;  // "SIRENCITY_ASSETS", "next to the program", "install prefix"
  };
  struct Inputs {
    std::optional<std::string> env;    // $SIRENCITY_ASSETS; an empty value counts as unset
    std::filesystem::path executable;  // the running program's file; empty when not known
    std::filesystem::path relativeData = "../share/sirencity";  // from the program's folder
    std::filesystem::path installData;                          // the install prefix's data folder
  };
  using Holds = std::function<bool(const std::filesystem::path&)>;

  // The places to look, in order. A set $SIRENCITY_ASSETS is the only candidate: a player who
  // names a folder gets that folder (or its error), never another one silently.
  static std::vector<Candidate> candidates(const Inputs& in);
  // The first candidate that holds the data, or nothing.
  static std::optional<Candidate> find(const Inputs& in, const Holds& holds);
  // True when dir has scenes/registry.json.
  static bool holdsAssets(const std::filesystem::path& dir);
  // The inputs of this process: its environment, /proc/self/exe and the configured prefix.
  static Inputs processInputs();
  // The result for this process, looked up once; when nothing holds the data, the last place
  // tried, so the error that follows names a real path.
  static const Candidate& current();
  // "a (why), b (why)": every place tried, for the error line when none holds the data.
  static std::string tried(const Inputs& in);
};

// The folder holding the game's assets (AssetLookup::current()).
std::filesystem::path assetDirectory();

}  // namespace sc
