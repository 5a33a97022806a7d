#include "app/ScenarioStaging.h"

#include "platform/store/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

namespace app {
namespace fs = std::filesystem;

namespace {

// The files a copy of the data folder carries: regular ones, without half-written temp files.
bool staged(const fs::directory_entry& e) {
  return e.is_regular_file() && !sc::isAtomicTempName(e.path().filename().string());
}

}  // namespace

ScenarioStaging::ScenarioStaging() {
  std::error_code ec;
  const fs::path tmp = fs::temp_directory_path(ec);
  if (ec) {
    error_ = "no temp folder (" + ec.message() + ")";
    return;
  }
  removeLeftovers(tmp);
  // The pid in the name lets a later run tell a live run's folder from a killed one's.
  std::string name =
      (tmp / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(name.data())) {
    error_ = "cannot make a folder in " + tmp.string() + " (" + std::strerror(errno) + ")";
    return;
  }
  path_ = name;
}

ScenarioStaging::~ScenarioStaging() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

std::string ScenarioStaging::fill(const fs::path& dataDir) const {
  std::error_code ec;
  if (!fs::exists(dataDir, ec)) return {};
  try {
    for (const auto& e : fs::directory_iterator(dataDir))
      if (staged(e)) fs::copy_file(e.path(), path_ / e.path().filename());
  } catch (const fs::filesystem_error& e) {
    return e.what();
  }
  return {};
}

std::string ScenarioStaging::commit(const fs::path& dataDir) const {
  try {
    fs::create_directories(dataDir);
    for (const auto& e : fs::directory_iterator(path_)) {
      if (!staged(e)) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream contents;
      contents << in.rdbuf();
      // A file the player linked elsewhere stays a link: the write goes to what it points at.
      fs::path to = dataDir / e.path().filename();
      std::error_code ec;
      if (fs::is_symlink(to, ec)) {
        const fs::path target = fs::weakly_canonical(to, ec);
        if (!ec) to = target;
      }
      const std::string err = sc::writeFileAtomically(to, contents.str());
      if (!err.empty()) return e.path().filename().string() + ": " + err;
    }
  } catch (const fs::filesystem_error& e) {
    return e.what();
  }
  return {};
}

int ScenarioStaging::removeLeftovers(const fs::path& tempDir) {
  const std::string prefix = kPrefix;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(tempDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // "<pid>-XXXXXX": anything else is not ours to touch.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash > 9 || rest.find_first_not_of("0123456789") != dash ||
        rest.size() != dash + 7)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    // Only a real folder of this user (not a link) whose run is over.
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code rm;
    if (fs::remove_all(it->path(), rm) > 0 && !rm) ++removed;
  }
  return removed;
}

}  // namespace app
