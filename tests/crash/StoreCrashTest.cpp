// The store under SIGKILL: a writer child saves a known sequence of values through the real
// settings store and reports each save once it has returned; the parent kills it at a random
// moment, then checks what is on disk. After every kill the file must parse, equal the state
// after some whole number of writes (never a mix), and hold every write the writer reported.
//
//   sirencity_crashtest [--slot settings|preferences] KILLS DIR [SEED]
//                                          exit 0 when every kill checked out, 1 otherwise
//   sirencity_crashtest --write SLOT DIR FROM   (the writer; started by the above)
// The slot is the store file written: the game's settings.json (the default) or the desktop's
// preferences.json, each with keys of its own.
#include "platform/services/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/SettingsStore.h"

#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// A store file and three of its keys: a number, a text and a number.
struct Slot {
  const char* name;
  const char* file;
  const char* keys[3];
};
const Slot kSlots[] = {
    {"settings", sc::SettingsStore::kFileName, {"round", "note", "TotalCash"}},
    {"preferences", sc::DesktopPrefs::kFileName, {"window_fullscreen", "controls", "music_volume"}},
};
const Slot* slot = &kSlots[0];

const Slot* findSlot(const std::string& name) {
  for (const Slot& s : kSlots)
    if (name == s.name) return &s;
  return nullptr;
}

// Write w (from 0) sets one of three keys, in turn, to a value that differs from the last.
const char* keyOf(long w) { return slot->keys[w % 3]; }
json valueOf(long w) {
  switch (w % 3) {
    case 0: return static_cast<int>(w / 3 + 1);
    case 1: {
      // A text of varying length, so saves differ in size and a torn write would show.
      std::string s = "note " + std::to_string(w) + " ";
      s.append(static_cast<std::size_t>(200 + (w * 37) % 1800), static_cast<char>('a' + w % 26));
      return s;
    }
    default: return static_cast<int>((w * 7919) % 2147483647);
  }
}
// The store's contents after the first w writes.
json stateAfter(long w) {
  json doc = json::object();
  for (long i = std::max(0L, w - 3); i < w; ++i) doc[keyOf(i)] = valueOf(i);
  return doc;
}

int writer(const fs::path& dir, long from) {
  sc::Log::setEcho(false);
  auto store = sc::SettingsStore::open(dir, slot->file);
  for (long w = from;; ++w) {
    const json v = valueOf(w);
    if (v.is_string())
      store->setString(keyOf(w), v.get<std::string>());
    else
      store->setInt(keyOf(w), v.get<int>());
    if (store->writesLost()) return 3;
    // Straight to the pipe, no buffer: a reported write is one that has returned.
    const std::string ack = std::to_string(w + 1) + "\n";
    if (::write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size()))
      return 4;
  }
}

std::optional<json> readJson(const fs::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    why = "does not parse (" + std::string(e.what()) + ")";
    return json();
  }
}

// The number of writes the file holds, looked for between lo and hi, or -1 with why set.
long matchState(const fs::path& file, long lo, long hi, std::string& why) {
  const std::optional<json> doc = readJson(file, why);
  if (!why.empty()) return -1;
  if (!doc) {
    if (lo == 0) return 0;  // nothing saved yet
    why = "is missing";
    return -1;
  }
  for (long w = std::max(0L, lo); w <= hi; ++w)
    if (*doc == stateAfter(w)) return w;
  why = "is not the state after " + std::to_string(lo) + ".." + std::to_string(hi) + " writes";
  return -1;
}

int crashTest(int kills, const fs::path& dir, unsigned seed, const char* self) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::mt19937 rng(seed);
  const fs::path file = dir / slot->file;
  const fs::path good = file.string() + sc::SettingsStore::kGoodSuffix;
  long done = 0;       // writes on disk after the last check
  long goodDone = -1;  // writes the good copy held then (-1: none yet)
  int midSave = 0;     // kills that left a temp file: the writer was inside a save
  int unreported = 0;  // kills after a save landed but before the writer reported it
  for (int k = 1; k <= kills; ++k) {
    int pipefd[2];
    if (::pipe(pipefd) != 0) return std::perror("pipe"), 1;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(pipefd[1], STDOUT_FILENO);
      ::close(pipefd[0]);
      ::close(pipefd[1]);
      const std::string from = std::to_string(done);
      ::execl(self, self, "--write", slot->name, dir.c_str(), from.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipefd[1]);
    // Mostly while saves run; now and then while the store is still opening.
    const int us =
        (rng() % 8 == 0) ? static_cast<int>(rng() % 3000) : static_cast<int>(2000 + rng() % 40000);
    std::this_thread::sleep_for(std::chrono::microseconds(us));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string acks;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) acks.append(buf, n);
    ::close(pipefd[0]);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "crashtest: kill %d: the writer ended by itself (status %d)\n", k,
                   WEXITSTATUS(status));
      return 1;
    }
    // The last whole line is the last write that returned.
    long acked = done;
    if (const auto end = acks.rfind('\n'); end != std::string::npos) {
      const auto start = acks.rfind('\n', end == 0 ? 0 : end - 1);
      const std::size_t from = (start == std::string::npos || start == end) ? 0 : start + 1;
      acked = std::stol(acks.substr(from, end - from));
    }

    // Every reported write is there, and at most the one in flight beyond it.
    std::string why;
    const long w = matchState(file, acked, acked + 1, why);
    if (w < 0) {
      std::fprintf(stderr, "crashtest: kill %d: %s %s (%ld writes reported)\n", k, file.c_str(),
                   why.c_str(), acked);
      return 1;
    }
    // The good copy is written after the file: this state, or the one before if this writer
    // wrote it, else the copy as the last check found it (missing until the first one lands).
    {
      const long before = w - 1 > done ? w - 1 : goodDone;
      const long g = matchState(good, w, w, why);
      why.clear();
      const bool missing = !fs::exists(good);
      const bool ok =
          g == w || (before < 0 ? missing : matchState(good, before, before, why) == before);
      if (!ok) {
        std::fprintf(stderr,
                     "crashtest: kill %d: %s is neither the state after %ld nor %ld writes\n", k,
                     good.c_str(), w, before);
        return 1;
      }
      goodDone = missing ? -1 : (g == w ? w : before);
    }
    long temps = 0;
    for (const auto& e : fs::directory_iterator(dir))
      temps += sc::isAtomicTempName(e.path().filename().string()) ? 1 : 0;
    midSave += temps > 0 ? 1 : 0;
    unreported += w > acked ? 1 : 0;
    // The store itself reads the same state, sweeps the dead writer's temp file and moves
    // nothing aside.
    {
      auto store = sc::SettingsStore::open(dir, slot->file);
      json seen = json::object();
      for (const sc::SettingEntry& e : store->entries())
        std::visit([&](const auto& v) { seen[e.key] = v; }, e.value);
      if (seen != stateAfter(w)) {
        std::fprintf(stderr, "crashtest: kill %d: the store reads %s\n", k, seen.dump().c_str());
        return 1;
      }
    }
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != slot->file && e.path() != good) {
        std::fprintf(stderr, "crashtest: kill %d: %s is left in the folder\n", k, name.c_str());
        return 1;
      }
    }
    done = w;
  }
  std::printf(
      "crashtest: %s: %d kills (%d inside a save, %d after a save landed unreported), %ld "
      "writes on disk; every file whole, every reported write kept, every temp file "
      "removed on open\n",
      slot->file, kills, midSave, unreported, done);
  fs::remove_all(dir, ec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--write" && (slot = findSlot(argv[2])))
    return writer(argv[3], std::atol(argv[4]));
  if (argc >= 3 && std::string(argv[1]) == "--slot") {
    slot = findSlot(argv[2]);
    if (!slot) {
      std::fprintf(stderr, "crashtest: no slot \"%s\" (settings or preferences)\n", argv[2]);
      return 2;
    }
    argc -= 2;
    argv += 2;
  }
  if (argc < 3 || argc > 4 || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr,
                 "usage: sirencity_crashtest [--slot settings|preferences] KILLS DIR [SEED]\n");
    return 2;
  }
  sc::Log::setEcho(false);
  const unsigned seed = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                  : std::random_device{}();
  std::printf("crashtest: seed %u\n", seed);
  std::fflush(stdout);
  return crashTest(std::atoi(argv[1]), argv[2], seed, "/proc/self/exe");
}
