/*
 * Reads a text file of controller mappings line by line, leaves out blanks, comments and other
 * platforms' lines, and passes the rest to a callback. read() does the parsing and collects
 * problems without stopping at a bad line; apply() is read() with SDL as the callback.
 */
#include "platform/input/GamepadMappings.h"

#include <SDL.h>

#include <cctype>
#include <fstream>
#include <system_error>

namespace sc {
namespace {

std::string trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool hexGuid(const std::string& line) {
  const std::size_t comma = line.find(',');
  if (comma != 32) return false;
  for (std::size_t i = 0; i < comma; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return false;
  return true;
}

// The platform a line is for, or empty for every platform.
std::string platformOf(const std::string& line) {
  const std::size_t at = line.find("platform:");
  if (at == std::string::npos) return {};
  // 9 is the length of "platform:". When no comma follows, npos minus start still reaches past the
  // end of the line, so substr takes the rest.
  const std::size_t start = at + 9;
  return line.substr(start, line.find(',', start) - start);
}

}  // namespace

std::filesystem::path GamepadMappings::fileIn(const std::filesystem::path& folder) {
  return folder / "gamecontrollerdb.txt";
}

GamepadMappings::Result GamepadMappings::read(const std::filesystem::path& file, const Add& add) {
  Result r;
  std::error_code ec;
  // The error_code overload does not throw on a failed lookup; such a failure reads as a missing
  // file.
  if (!std::filesystem::exists(file, ec)) return r;
  const std::string where = file.string();
  if (!std::filesystem::is_regular_file(file, ec)) {
    r.problems.push_back(where + ": not a regular file; no pad mappings read from it");
    return r;
  }
  std::ifstream in(file);
  if (!in) {
    r.problems.push_back(where + ": cannot be read; no pad mappings read from it");
    return r;
  }
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    const std::string place = where + ":" + std::to_string(n) + ": ";
    // Index 33 is the first character after the GUID's comma, so this asks for a second comma, the
    // one that ends the name.
    if (!hexGuid(line) || line.find(',', 33) == std::string::npos) {
      r.problems.push_back(place + "not a mapping (GUID of 32 hex digits, name, buttons)");
      continue;
    }
    if (const std::string p = platformOf(line); !p.empty() && p != SDL_GetPlatform()) continue;
    if (std::string why = add(line); !why.empty()) {
      r.problems.push_back(place + why);
      continue;
    }
    ++r.added;
  }
  return r;
}

GamepadMappings::Result GamepadMappings::apply(const std::filesystem::path& file) {
  return read(file, [](const std::string& line) -> std::string {
    // SDL returns 1 for a new mapping, 0 for an updated one and -1 on error, so both successes
    // count as added.
    if (SDL_GameControllerAddMapping(line.c_str()) >= 0) return {};
    const char* e = SDL_GetError();
    return e && *e ? std::string(e) : std::string("SDL refused the mapping");
  });
}

}  // namespace sc
