#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace sc {
namespace {

constexpr std::string_view kTempMarker = ".tmp-";

std::string failure(const char* step, int err) {
  return std::string(step) + ": " + std::strerror(err);
}

// Retries short writes and interrupted calls; returns 0 or the errno of a real failure.
int writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view contents) {
  // A unique temp name, so two writers never scribble into one temp file; the pid tells a later
  // sweep whether its writer is still alive.
  std::string temp =
      target.string() + std::string(kTempMarker) + std::to_string(::getpid()) + "-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return failure("create temp file", errno);

  const char* step = nullptr;
  int err = 0;
  // mkostemp makes the file 0600; a file the player made readable stays so after a save.
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
    step = "keep the file mode";
    err = errno;
  }
  // The owner too, where the process may give it (as root): a save by root of a player's file
  // must not leave it root's. Anyone else cannot, and then the saved file is the saver's.
  if (!step && existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
    step = "keep the file owner";
    err = errno;
  }
  if (!step && (err = writeAll(fd, contents)) != 0) {
    step = "write";
  } else if (!step && ::fsync(fd) != 0) {
    step = "fsync";
    err = errno;
  }
  if (::close(fd) != 0 && !step) {
    step = "close";
    err = errno;
  }
  if (!step && ::rename(temp.c_str(), target.c_str()) != 0) {
    step = "rename";
    err = errno;
  }
  if (step) {
    ::unlink(temp.c_str());
    return failure(step, err);
  }

  // The rename is only durable once the folder entry itself is on disk.
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return failure("open folder", errno);
  const bool synced = ::fsync(dfd) == 0;
  const int syncErr = errno;
  ::close(dfd);
  return synced ? std::string() : failure("fsync folder", syncErr);
}

bool isAtomicTempName(std::string_view fileName) {
  const std::size_t at = fileName.rfind(kTempMarker);
  return at != std::string_view::npos && at > 0 && at + kTempMarker.size() < fileName.size();
}

int removeStaleTempFiles(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const std::string prefix = target.filename().string() + std::string(kTempMarker);
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    // "<pid>-XXXXXX" now; older builds wrote only the six random characters.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    long pid = 0;
    if (dash != std::string::npos && dash > 0 && dash < 10 &&
        rest.find_first_not_of("0123456789") == dash)
      pid = std::stol(rest.substr(0, dash));
    const double age = std::difftime(now, st.st_mtime);
    // This process writes from one thread, so its own temp files are never in flight here.
    const bool stale = pid > 0 ? pid == ::getpid() ||
                                     (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ||
                                     age > 3600
                               : age > 60;
    if (stale && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace sc
