/*
 * Turns recording text into an InputTape and back. parse() goes line by line: split() cuts a line
 * into fields, header, frame and end lines are handled on the spot, and other lines go through
 * record() into the latest frame. The helpers throw Bad, which parse() catches and turns into its
 * one error line. The writing side, headerText(), line(), frameLine() and endLine(), has to keep
 * to the words and field order the reading side takes. storeText() and seedStore() carry the
 * settings store through the header.
 */
#include "app/InputTape.h"

#include "app/StateHash.h"
#include "platform/input/Input.h"
#include "platform/store/RegularFile.h"
#include "platform/store/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace app {
namespace {

// An hour at a thousand frames a second fits many times over; past this it is not a recording.
constexpr std::size_t kMaxTapeBytes = std::size_t(256) << 20;

// Thrown by the helpers below with only the complaint; parse() puts the name and line number in
// front, so it must not be thrown outside parse()'s try block.
struct Bad {
  std::string what;
};

// Each space separates, so "a  b" gives "a", "" and "b", and the empty field then fails as a
// number or a count. Even an empty text gives one field, which is why callers may read f[0]
// unchecked.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t sp = s.find(' ', at);
    out.push_back(s.substr(at, sp == std::string::npos ? std::string::npos : sp - at));
    if (sp == std::string::npos) break;
    at = sp + 1;
  }
  return out;
}

// strtod stops at the first character it cannot use, so end must have reached the end of the text:
// "1.5x" is refused. It also accepts "inf" and "nan", which isfinite() turns away.
double number(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
    throw Bad{"\"" + text + "\" is not a finite number"};
  return v;
}

// The range is checked while the value is still a double, since converting one beyond float's
// range is undefined: "1e39" is refused here.
float fnumber(const std::string& text) {
  const double v = number(text);
  if (std::fabs(v) > std::numeric_limits<float>::max())
    throw Bad{"\"" + text + "\" is out of range"};
  return static_cast<float>(v);
}

// Both bounds are allowed values. strtoll sets errno on overflow but never clears it, hence the
// reset first; without the ERANGE test an oversized touch id would pass as the largest long long,
// which is within that record's bounds.
long long integer(const std::string& text, long long lo, long long hi) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || v < lo || v > hi)
    throw Bad{"\"" + text + "\" is not a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi)};
  return v;
}

int flag(const std::string& text) { return static_cast<int>(integer(text, 0, 1)); }

// n leaves out the record's word: "key 5 1" splits into three entries and takes 2 fields.
void fields(const std::vector<std::string>& f, std::size_t n) {
  if (f.size() != n + 1)
    throw Bad{"\"" + f[0] + "\" takes " + std::to_string(n) + " field" + (n == 1 ? "" : "s")};
}

// Takes the text after the word and one space from the raw line, so spaces inside it survive,
// which the split fields would lose. The caller must know that line starts with word; nothing here
// checks it.
std::string rest(const std::string& line, const std::string& word) {
  return line.size() > word.size() ? line.substr(word.size() + 1) : std::string();
}

// 17 significant digits are enough for any finite double to read back exactly; fewer would let a
// replay's frame times drift from the recorded ones.
std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// A float needs only 9 digits for the same: 0.1f is written as 0.100000001, and fnumber() gets the
// same float back.
std::string fnum(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// Builds one record from its fields, with the raw line alongside for paths that contain spaces. It
// does not know whether a frame has begun; parse() checks that afterwards.
TapeRecord record(const std::vector<std::string>& f, const std::string& line) {
  TapeRecord r;
  const std::string& w = f[0];
  if (w == "key" || w == "framekey") {
    fields(f, 2);
    r.kind = w == "key" ? TapeRecord::Kind::Key : TapeRecord::Kind::FrameKey;
    // Key 0 is the pointer's button, which the pointer records carry.
    r.n = integer(f[1], 1, static_cast<long long>(sc::Key::Count) - 1);
    r.phase = flag(f[2]);
  } else if (w == "pointer") {
    fields(f, 3);
    r.kind = TapeRecord::Kind::Pointer;
    r.n = flag(f[1]);
    r.v[0] = fnumber(f[2]);
    r.v[1] = fnumber(f[3]);
  } else if (w == "screen") {
    fields(f, 2);
    r.kind = TapeRecord::Kind::Screen;
    r.n = integer(f[1], 1, 65536);
    // The height shares the float array; whole numbers up to 65536 are exact in a float, so line()
    // can cast it back to int.
    r.v[0] = static_cast<float>(integer(f[2], 1, 65536));
  } else if (w == "touch") {
    fields(f, 4);
    r.kind = TapeRecord::Kind::Touch;
    // Any long long will do as a touch id, negative ones included.
    r.n =
        integer(f[1], std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
    if (f[2] == "down")
      r.phase = 0;
    else if (f[2] == "move")
      r.phase = 1;
    else if (f[2] == "up")
      r.phase = 2;
    else
      throw Bad{"a touch is down, move or up, not \"" + f[2] + "\""};
    r.v[0] = fnumber(f[3]);
    r.v[1] = fnumber(f[4]);
  } else if (w == "tilt") {
    r.kind = TapeRecord::Kind::Tilt;
    // "off" has to be matched before the field count, as a reading has three fields and this has
    // one. The record goes back with phase 0, which replay takes as no reading.
    if (f.size() == 2 && f[1] == "off") return r;
    fields(f, 3);
    r.phase = 1;
    for (int i = 0; i < 3; ++i) r.v[i] = fnumber(f[static_cast<std::size_t>(i) + 1]);
  } else if (w == "away") {
    fields(f, 1);
    r.kind = TapeRecord::Kind::Away;
    r.phase = flag(f[1]);
  } else if (w == "drive") {
    fields(f, 3);
    r.kind = TapeRecord::Kind::Drive;
    for (int i = 0; i < 3; ++i) r.v[i] = fnumber(f[static_cast<std::size_t>(i) + 1]);
  } else if (w == "walk") {
    fields(f, 2);
    r.kind = TapeRecord::Kind::Walk;
    r.v[0] = fnumber(f[1]);
    r.v[1] = fnumber(f[2]);
  } else if (w == "reset") {
    fields(f, 0);
    r.kind = TapeRecord::Kind::Reset;
  } else if (w == "press" || w == "hold") {
    // A path may hold spaces and so split into several fields, so only a minimum can be asked for.
    if (f.size() < 3) throw Bad{"\"" + w + "\" takes an index and a path"};
    r.kind = w == "press" ? TapeRecord::Kind::Press : TapeRecord::Kind::Hold;
    r.n = integer(f[1], 0, 1000000);
    // Peels off the word, then the index: "press 2 Menu/Play Again" becomes "2 Menu/Play Again",
    // then "Menu/Play Again".
    r.path = rest(rest(line, w), f[1]);
  } else {
    throw Bad{"\"" + w + "\" is not a record of this format"};
  }
  return r;
}

// The store's keys: a JSON object of 32-bit integers and texts, as the store holds them.
void checkStore(const std::string& text) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    throw Bad{"the store is not valid JSON"};
  }
  if (!j.is_object()) throw Bad{"the store is not a JSON object"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    // The type is tested before the range: 200 passes, while 200.0 parses as a floating-point
    // number and is refused, as are true, null and nested values. seedStore() relies on this when
    // it reads whatever is not a text as an int.
    const bool intOk = it->is_number_integer() && *it >= std::numeric_limits<std::int32_t>::min() &&
                       *it <= std::numeric_limits<std::int32_t>::max();
    if (!intOk && !it->is_string())
      throw Bad{"the store's \"" + it.key() + "\" is neither a 32-bit integer nor a text"};
  }
}

}  // namespace

// A file that does not exist, one that cannot be read and one that does not parse each give their
// own error; out is left as it was in all three cases.
bool InputTape::read(const std::filesystem::path& file, InputTape& out, std::string& error) {
  const sc::RegularFileRead r = sc::readRegularFile(file, kMaxTapeBytes);
  if (!r.exists) {
    error = file.string() + ": no such file";
    return false;
  }
  if (!r.error.empty()) {
    error = file.string() + ": " + r.error;
    return false;
  }
  return parse(r.text, file.string(), out, error);
}

// Fills a local tape and moves it to out only after the last check, so a failed parse leaves the
// caller's tape alone.
bool InputTape::parse(const std::string& text, const std::string& name, InputTape& out,
                      std::string& error) {
  // Every line is written with its '\n', so a last line without one was cut. Empty text passes
  // here and is refused after the loop.
  if (!text.empty() && text.back() != '\n') {
    error = name + ": ends part-way through a line (cut short?)";
    return false;
  }
  InputTape tape;
  std::size_t lineNo = 0;
  bool ended = false, sawMode = false, sawStore = false;
  std::size_t endFrames = 0;
  try {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t nl = text.find('\n', at);
      if (nl == std::string::npos) nl = text.size();
      std::string line = text.substr(at, nl - at);
      at = nl + 1;
      // Counted before any check, so errors number lines from 1.
      ++lineNo;
      // Lines ending in "\r\n" are read too.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) throw Bad{"an empty line"};
      if (ended) throw Bad{"a record after the end line"};
      const std::vector<std::string> f = split(line);
      const std::string& w = f[0];
      if (lineNo == 1) {
        if (w != kMagic) throw Bad{"not a recording of this game (no \"sirencity-input\" line)"};
        fields(f, 1);
        const long long v = integer(f[1], 0, 1000000);
        if (v != kVersion)
          throw Bad{"format version " + f[1] + "; this build reads version " +
                    std::to_string(kVersion)};
        continue;
      }
      // There is no separate state for the header: it lasts until the first frame line adds to
      // tape.frames.
      const bool header = tape.frames.empty();
      if (w == "frame") {
        fields(f, 1);
        const double dt = number(f[1]);
        if (!(dt > 0.0) || dt > 3600.0)
          throw Bad{"a frame's time must be above 0 s and at most an hour"};
        tape.frames.push_back({dt, {}});
      } else if (w == "end") {
        fields(f, 2);
        endFrames =
            static_cast<std::size_t>(integer(f[1], 0, std::numeric_limits<long long>::max()));
        if (!StateHash::parse(f[2], tape.endHash))
          throw Bad{"\"" + f[2] + "\" is not a state hash (sixteen hex digits)"};
        ended = true;
      } else if (w == "game" || w == "mode" || w == "network" || w == "ads" || w == "autoclose" ||
                 w == "store") {
        // The header words may come in any order, and a repeated one replaces the earlier value.
        if (!header) throw Bad{"\"" + w + "\" belongs in the header, before the first frame"};
        if (w == "game") {
          tape.game = rest(line, w);
        } else if (w == "mode") {
          fields(f, 1);
          if (f[1] != "window" && f[1] != "headless")
            throw Bad{"the mode is window or headless, not \"" + f[1] + "\""};
          tape.window = f[1] == "window";
          sawMode = true;
        } else if (w == "network") {
          fields(f, 1);
          if (f[1] != "on" && f[1] != "off") throw Bad{"the network is on or off"};
          tape.network = f[1] == "on";
        } else if (w == "ads") {
          fields(f, 1);
          if (f[1] != "simulated" && f[1] != "none") throw Bad{"the ads are simulated or none"};
          tape.ads = f[1];
        } else if (w == "autoclose") {
          fields(f, 1);
          tape.autoClose = flag(f[1]) == 1;
        } else {
          tape.store = rest(line, w);
          checkStore(tape.store);
          sawStore = true;
        }
      } else {
        // Parsed before the header check, so an unknown word is reported as unknown even there.
        // The check must still come before frames.back(), which needs a frame to exist.
        const TapeRecord r = record(f, line);
        if (header) throw Bad{"\"" + w + "\" before the first frame"};
        tape.frames.back().records.push_back(r);
      }
    }
    if (lineNo == 0) throw Bad{"empty"};
  } catch (const Bad& b) {
    error = name + (lineNo > 0 ? " line " + std::to_string(lineNo) : std::string()) + ": " + b.what;
    return false;
  }
  // Only mode and store are required; game, network, ads and autoclose keep InputTape's defaults
  // when their lines are absent.
  if (!sawMode || !sawStore) {
    error = name + ": the header has no " + std::string(sawMode ? "store" : "mode") + " line";
    return false;
  }
  if (!ended) {
    error = name + ": ends without its end line (cut short?)";
    return false;
  }
  // Catches frames lost or added in the middle, which still leave well-formed lines: "end 120"
  // after 119 frames is refused.
  if (endFrames != tape.frames.size()) {
    error = name + ": the end line counts " + std::to_string(endFrames) + " frames but " +
            std::to_string(tape.frames.size()) + " are recorded";
    return false;
  }
  out = std::move(tape);
  return true;
}

// game and store run to the end of their lines, so neither may contain a line break.
std::string InputTape::headerText() const {
  std::ostringstream o;
  o << kMagic << ' ' << kVersion << '\n';
  o << "game " << game << '\n';
  o << "mode " << (window ? "window" : "headless") << '\n';
  o << "network " << (network ? "on" : "off") << '\n';
  o << "ads " << ads << '\n';
  o << "autoclose " << (autoClose ? 1 : 0) << '\n';
  o << "store " << store << '\n';
  return o.str();
}

// The reverse of record(): a change to one kind's fields has to be made in both.
std::string InputTape::line(const TapeRecord& r) {
  switch (r.kind) {
    case TapeRecord::Kind::Key:
      return "key " + std::to_string(r.n) + " " + std::to_string(r.phase) + "\n";
    case TapeRecord::Kind::Pointer:
      return "pointer " + std::to_string(r.n) + " " + fnum(r.v[0]) + " " + fnum(r.v[1]) + "\n";
    case TapeRecord::Kind::Screen:
      return "screen " + std::to_string(r.n) + " " + std::to_string(static_cast<int>(r.v[0])) +
             "\n";
    case TapeRecord::Kind::Touch: {
      // phase is the index here, so a touch record must have 0, 1 or 2.
      static const char* kPhase[] = {"down", "move", "up"};
      return "touch " + std::to_string(r.n) + " " + kPhase[r.phase] + " " + fnum(r.v[0]) + " " +
             fnum(r.v[1]) + "\n";
    }
    case TapeRecord::Kind::FrameKey:
      return "framekey " + std::to_string(r.n) + " " + std::to_string(r.phase) + "\n";
    case TapeRecord::Kind::Away: return "away " + std::to_string(r.phase) + "\n";
    case TapeRecord::Kind::Tilt:
      if (!r.phase) return "tilt off\n";
      return "tilt " + fnum(r.v[0]) + " " + fnum(r.v[1]) + " " + fnum(r.v[2]) + "\n";
    case TapeRecord::Kind::Drive:
      return "drive " + fnum(r.v[0]) + " " + fnum(r.v[1]) + " " + fnum(r.v[2]) + "\n";
    case TapeRecord::Kind::Walk: return "walk " + fnum(r.v[0]) + " " + fnum(r.v[1]) + "\n";
    case TapeRecord::Kind::Reset: return "reset\n";
    case TapeRecord::Kind::Press: return "press " + std::to_string(r.n) + " " + r.path + "\n";
    case TapeRecord::Kind::Hold: return "hold " + std::to_string(r.n) + " " + r.path + "\n";
  }
  return {};
}

std::string InputTape::frameLine(double dt) { return "frame " + num(dt) + "\n"; }

std::string InputTape::endLine(std::size_t frames, std::uint64_t hash) {
  return "end " + std::to_string(frames) + " " + StateHash::text(hash) + "\n";
}

// Whatever is not held as a 32-bit integer is taken as a text, the two types checkStore() lets
// back in.
std::string InputTape::storeText(const sc::SettingsStore& store) {
  nlohmann::json j = nlohmann::json::object();
  for (const sc::SettingEntry& e : store.entries()) {
    if (const auto* i = std::get_if<std::int32_t>(&e.value))
      j[e.key] = *i;
    else
      j[e.key] = std::get<std::string>(e.value);
  }
  // Indent -1 keeps the object on one line, as the header needs, and line breaks inside texts come
  // out escaped. Bytes that are not valid UTF-8 are replaced instead of making dump() throw, so
  // such a text does not read back unchanged.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Sets the recorded keys one by one and clears nothing first. The default "{}" sets nothing.
void InputTape::seedStore(sc::SettingsStore& into) const {
  // Checked when the recording was read: an object of 32-bit integers and texts.
  const nlohmann::json j = nlohmann::json::parse(store);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it->is_string())
      into.setString(it.key(), it->get<std::string>());
    else
      into.setInt(it.key(), it->get<int>());
  }
}

}  // namespace app
