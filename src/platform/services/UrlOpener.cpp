/*
 * Checks an address, builds the command for it and hands that to the installed launcher, or to
 * spawn() when none is installed. Launchers answer with an error text, empty on success, which
 * open() logs and turns into false.
 */
#include "platform/services/UrlOpener.h"

#include "platform/services/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace sc {
namespace {

// Built on first use, so it does not depend on the order of static initialization.
UrlOpener::Launcher& launcher() {
  static UrlOpener::Launcher l;
  return l;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative values other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A refused address may hold line breaks; the log keeps it to one line.
std::string printable(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

bool UrlOpener::allowed(std::string_view url) {
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep + 3 >= url.size()) return false;
  const std::string scheme = lower(url.substr(0, sep));
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  for (char c : url) {
    // Compared unsigned, so bytes from 0x80 up pass; as negative chars they would count as blanks.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

std::vector<std::string> UrlOpener::command(std::string_view url) {
  return {"xdg-open", std::string(url)};
}

bool UrlOpener::open(std::string_view url) {
  if (!allowed(url)) {
    log("url: refused to open \"" + printable(url) + "\" (only http, https and market addresses)");
    return false;
  }
  const std::vector<std::string> argv = command(url);
  const std::string error = launcher() ? launcher()(argv) : spawn(argv);
  if (!error.empty()) {
    log("url: cannot open " + std::string(url) + ": " + error);
    return false;
  }
  return true;
}

UrlOpener::Launcher UrlOpener::setLauncher(Launcher l) {
  Launcher previous = std::move(launcher());
  launcher() = std::move(l);
  return previous;
}

std::string UrlOpener::spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return "no command";
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call. The list must end in a null
  // pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 2 is not redirected, so the handler's messages still reach this process's stderr.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not read.
  if (rc != 0) return std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
  // The handler may run as long as the browser does; reap it whenever it ends.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave the ended child a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  // Empty means started; how the handler ends is not reported.
  return {};
}

}  // namespace sc
