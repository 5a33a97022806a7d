#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sc {
namespace {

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
  // A unique temp name, so two writers never scribble into one temp file.
  std::string temp = target.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return failure("create temp file", errno);

  const char* step = nullptr;
  int err = writeAll(fd, contents);
  if (err) {
    step = "write";
  } else if (::fsync(fd) != 0) {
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

}  // namespace sc
