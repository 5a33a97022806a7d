#include "platform/scenes/AssetLookup.h"

#include <cstdlib>
#include <system_error>

#ifndef SIRENCITY_RELATIVE_DATADIR
#define SIRENCITY_RELATIVE_DATADIR "../share/sirencity"
#endif
#ifndef SIRENCITY_INSTALL_DATADIR
#define SIRENCITY_INSTALL_DATADIR "/usr/local/share/sirencity"
#endif

namespace sc {

std::vector<AssetLookup::Candidate> AssetLookup::candidates(const Inputs& in) {
  if (in.env && !in.env->empty()) return {{*in.env, "SIRENCITY_ASSETS"}};
  std::vector<Candidate> out;
  if (!in.executable.empty())
    out.push_back({(in.executable.parent_path() / in.relativeData).lexically_normal(),
                   "next to the program"});
  if (!in.installData.empty()) out.push_back({in.installData, "install prefix"});
  return out;
}

std::optional<AssetLookup::Candidate> AssetLookup::find(const Inputs& in, const Holds& holds) {
  const std::vector<Candidate> all = candidates(in);
  // The variable is taken as given, even when it names a folder without the data.
  if (in.env && !in.env->empty()) return all.front();
  for (const Candidate& c : all)
    if (holds(c.path)) return c;
  return std::nullopt;
}

bool AssetLookup::holdsAssets(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "scenes" / "registry.json", ec);
}

AssetLookup::Inputs AssetLookup::processInputs() {
  Inputs in;
  if (const char* env = std::getenv("SIRENCITY_ASSETS")) in.env = env;
  std::error_code ec;
  // The program's own file, with links resolved, so a link to it in another bin folder
  // still finds the data beside the real one.
  in.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) in.executable.clear();
  in.relativeData = SIRENCITY_RELATIVE_DATADIR;
  in.installData = SIRENCITY_INSTALL_DATADIR;
  return in;
}

std::string AssetLookup::tried(const Inputs& in) {
  std::string s;
  for (const Candidate& c : candidates(in)) {
    if (!s.empty()) s += ", ";
    s += c.path.string() + " (" + c.source + ")";
  }
  return s;
}

const AssetLookup::Candidate& AssetLookup::current() {
  static const Candidate found = [] {
    const Inputs in = processInputs();
    if (auto c = find(in, holdsAssets)) return *c;
    const std::vector<Candidate> all = candidates(in);
    return all.empty() ? Candidate{SIRENCITY_INSTALL_DATADIR, "install prefix"} : all.back();
  }();
  return found;
}

std::filesystem::path assetDirectory() {
  // The variable is read on every call: tests and the scenario runner set it while running.
  if (const char* env = std::getenv("SIRENCITY_ASSETS"); env && *env) return env;
  return AssetLookup::current().path;
}

}  // namespace sc
