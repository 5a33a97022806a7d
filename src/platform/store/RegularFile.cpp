#include "platform/store/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sc {

RegularFileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  RegularFileRead r;
  // Non-blocking, so a FIFO without a writer cannot stall the open; fstat then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    r.exists = errno != ENOENT;
    if (r.exists) r.error = std::strerror(errno);
    return r;
  }
  r.exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.error = "not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    r.error = "larger than " + std::to_string(maxBytes) + " bytes";
  }
  char buf[8192];
  while (r.error.empty()) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r.error = std::strerror(errno);
    if (n <= 0) break;
    r.text.append(buf, static_cast<std::size_t>(n));
    // The file may grow while it is read; the limit holds all the same.
    if (r.text.size() > maxBytes) r.error = "larger than " + std::to_string(maxBytes) + " bytes";
  }
  ::close(fd);
  if (!r.error.empty()) r.text.clear();
  return r;
}

}  // namespace sc
