#pragma once
// A recording of a session's input, frame by frame: what --record writes and --replay reads.
// Text, one record a line, fields split by single spaces:
//
//   sirencity-input 1                 the format and its version (the first line, always)
//   game 0.9.0                        the version that recorded it (a replay of another warns)
//   mode headless|window              how it ran (a window's UI input is rebuilt for a replay)
//   network on|off                    reachability as the session saw it
//   ads simulated|none                the ad service
//   autoclose 0|1                     whether full-screen ads closed themselves
//   store {"TotalCash":200,...}       the settings store at the start, one JSON object
//   frame DT                          a frame of DT real seconds; the records below are its own
//   key N 0|1                         key number N (sc::Key) went up or down, in order
//   pointer 0|1 X Y                   the primary pointer (up or down) at window pixels X Y
//   screen W H                        the pointer's screen size
//   touch ID down|move|up X Y         another finger
//   tilt X Y Z | tilt off             the accelerometer's reading, or none
//   away 0|1                          the window went away (1: focus lost) or came back (0)
//   framekey N 0|1                    key N went up or down inside the frame (an autoplay's)
//   drive THROTTLE STEER BRAKE        the driving input as the frame's hooks read it
//   walk X Y                          the walking input likewise
//   reset                             the vehicle reset was asked for
//   press N PATH                      a tap made straight on the N-th active button at PATH
//   hold N PATH                       a frame of holding that button, made straight on it
//   end FRAMES HASH                   the last line: the frame count and the state hash at the end
//
// Records before the first frame are the header; within a frame, key, pointer, screen, touch,
// tilt and away are the devices (put back before the frame runs) and framekey, drive, walk,
// reset, press and hold what the frame's input systems did (put back after them, so a key the
// robot autoplay holds inside a frame has its edge in that frame as it had). Numbers are written
// so they read back to the same bits. Key numbers are sc::Key's order: a change to it is a new
// version.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sc {
class SettingsStore;
}

namespace app {

struct TapeRecord {
  enum class Kind {
    Key,
    Pointer,
    Screen,
    Touch,
    Tilt,
    Away,
    FrameKey,
    Drive,
    Walk,
    Reset,
    Press,
    Hold
  };
  Kind kind = Kind::Key;
  long long n = 0;  // key number, pointer held, touch id, button index, screen width
  int phase = 0;  // touch: 0 down, 1 move, 2 up; key: 0 up, 1 down; tilt: 0 off, 1 a reading; away
  float v[3] = {};   // positions, readings, drive values; screen height in v[0]
  std::string path;  // press, hold
  bool device() const { return kind <= Kind::Away; }
};

struct TapeFrame {
  double dt = 0.0;
  std::vector<TapeRecord> records;
};

struct InputTape {
  static constexpr const char* kMagic = "sirencity-input";
  static constexpr int kVersion = 1;

  std::string game;
  bool window = false;
  bool network = true;
  std::string ads = "simulated";
  bool autoClose = true;
  std::string store = "{}";  // a JSON object of the store's keys
  std::vector<TapeFrame> frames;
  std::uint64_t endHash = 0;

  // Reads a recording; false and one line in error ("FILE line N: what") when it is not one.
  static bool read(const std::filesystem::path& file, InputTape& out, std::string& error);
  // The same from text (name is what the error calls it).
  static bool parse(const std::string& text, const std::string& name, InputTape& out,
                    std::string& error);

  // The header's lines and one record's line, as read() takes them (each ends in '\n').
  std::string headerText() const;
  static std::string line(const TapeRecord& r);
  static std::string frameLine(double dt);
  static std::string endLine(std::size_t frames, std::uint64_t hash);

  // The store's keys as the header's one JSON object, and back into a store.
  static std::string storeText(const sc::SettingsStore& store);
  void seedStore(sc::SettingsStore& into) const;
};

}  // namespace app
