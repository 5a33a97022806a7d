/*
 * Writes a run's input to a tape, with device states stored as changes. start() opens a temporary
 * file and takes the baseline. Then frameTime() notes the dt and the keys before a frame, and
 * beginFrame() inside it writes the frame line and its records. Button presses arrive through an
 * observer and wait in presses_ until then. finish() ends the tape and renames it into place.
 */
#include "app/InputRecorder.h"

#include "app/TapePaths.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/Touches.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/TiltInput.h"
#include "platform/motion/WalkInput.h"
#include "platform/ui/Widgets.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

InputRecorder::InputRecorder(sc::World& world, std::filesystem::path file)
    : world_(world), file_(std::move(file)), keys_(static_cast<std::size_t>(sc::Key::Count)) {
  sc::Button::setPressObserver([this](const sc::Button& b, bool held) {
    // Only taps from the input systems' turn at the frame's start; the game's own presses
    // later in the frame happen again by themselves in a replay.
    if (!world_.inFrame() || capturedFrame_ == world_.clock().frameCount()) return;
    TapeRecord r;
    r.kind = held ? TapeRecord::Kind::Hold : TapeRecord::Kind::Press;
    r.path = TapePaths::pathOf(b.gameObject());
    r.n = TapePaths::indexOf(world_, b);
    presses_.push_back(r);
  });
}

InputRecorder::~InputRecorder() {
  // The observer captured this, so it has to go before the object does.
  sc::Button::setPressObserver({});
  // A run that never finished leaves no half recording, and the file it would replace stands.
  if (out_) {
    std::fclose(out_);
    ::unlink(temp_.c_str());
  }
}

std::string InputRecorder::create() {
  if (out_) return {};
  const std::string where = "cannot write the recording " + file_.string();
  // Nothing but a file is replaced: a FIFO or a device in its place is refused.
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(file_, ec);
  if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
    return where + " (not a regular file)";
  // Written beside it and renamed over it at the end, so a run that fails to start or is cut
  // short keeps the recording that was there.
  temp_ = file_.string() + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
  // mkostemp fills in the X's in place, so temp_ then holds the real name that finish() renames
  // and the destructor unlinks.
  const int fd = ::mkostemp(temp_.data(), O_CLOEXEC);
  if (fd >= 0) {
    out_ = ::fdopen(fd, "w");
    if (!out_) {
      ::close(fd);
      ::unlink(temp_.c_str());
    }
  }
  if (!out_) return where + " (" + std::strerror(errno) + ")";
  return {};
}

std::string InputRecorder::start(const InputTape& header) {
  if (std::string err = create(); !err.empty()) return err;
  const std::string text = header.headerText();
  if (std::fputs(text.c_str(), out_) < 0) failed_ = true;
  // The baseline for devices(), which writes only what differs from it.
  for (std::size_t i = 0; i < keys_.size(); ++i) keys_[i] = sc::Input::key(static_cast<sc::Key>(i));
  pointerHeld_ = sc::Pointer::held();
  pointerAt_ = sc::Pointer::position();
  return {};
}

// A failed write is only remembered here; finish() reports it and drops the temporary file.
void InputRecorder::put(const TapeRecord& r) {
  if (!out_) return;
  const std::string text = InputTape::line(r);
  if (std::fputs(text.c_str(), out_) < 0) failed_ = true;
}

void InputRecorder::frameTime(double dt) {
  pendingDt_ = dt;
  between_.resize(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i)
    between_[i] = sc::Input::key(static_cast<sc::Key>(i));
  betweenSeen_ = true;
}

void InputRecorder::devices() {
  for (bool a : away_) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Away;
    r.phase = a ? 1 : 0;
    put(r);
  }
  away_.clear();
  // Keys: the calls that give this frame's held state and its edges, in order.
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const auto k = static_cast<sc::Key>(i);
    const bool held = sc::Input::key(k), down = sc::Input::keyDown(k), up = sc::Input::keyUp(k);
    // Separates changes made before the frame from those made inside it. With keys_ at 0: a
    // snapshot of 1 and held 1 gives Key 1; a snapshot of 0 and held 1 gives only FrameKey 1; a
    // snapshot of 1 and held 0 gives Key 1, then FrameKey 0. Without a snapshot, a change counts
    // as made before the frame.
    const bool before = betweenSeen_ ? bool(between_[i]) : held;
    std::vector<int> calls;
    if (before != held && !(down && up)) {
      // Changed inside the frame, by an input system ahead of this one (an autoplay).
      if (before != keys_[i]) calls = {before ? 1 : 0};
      TapeRecord r;
      r.kind = TapeRecord::Kind::FrameKey;
      r.n = static_cast<long long>(i);
      r.phase = held ? 1 : 0;
      // Queued, not written: beginFrame() puts these after the device records.
      frameKeys_.push_back(r);
    } else if (down && up)
      calls = held ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
    else if (held != keys_[i])
      calls = {held ? 1 : 0};
    for (int c : calls) {
      TapeRecord r;
      r.kind = TapeRecord::Kind::Key;
      r.n = static_cast<long long>(i);
      r.phase = c;
      put(r);
    }
    keys_[i] = held;
  }

  const glm::ivec2 screen = sc::Pointer::screenSize();
  if (screen != screen_) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Screen;
    r.n = screen.x;
    r.v[0] = static_cast<float>(screen.y);
    put(r);
    screen_ = screen;
  }

  const bool held = sc::Pointer::held(), down = sc::Pointer::pressed(),
             up = sc::Pointer::released();
  const glm::vec2 at = sc::Pointer::position();
  std::vector<int> calls;
  // A click that starts and ends within one frame leaves held at 0, so comparing states would miss
  // it; the edges give 1 then 0. A plain move writes one record that repeats the held state.
  if (down && up)
    calls = held ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
  else if (held != pointerHeld_ || at != pointerAt_)
    calls = {held ? 1 : 0};
  for (int c : calls) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Pointer;
    r.n = c;
    r.v[0] = at.x;
    r.v[1] = at.y;
    put(r);
  }
  pointerHeld_ = held;
  pointerAt_ = at;

  for (const sc::Touches::Contact& c : sc::Touches::contacts()) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Touch;
    r.n = c.id;
    r.v[0] = c.position.x;
    r.v[1] = c.position.y;
    // Phase 0 is down, 1 moved, 2 up. A contact pressed and released in one frame writes 0 then 2,
    // and its entry is erased so a reused id starts fresh.
    if (c.pressed) {
      r.phase = 0;
      put(r);
    } else if (auto it = touches_.find(c.id);
               c.held && it != touches_.end() && it->second != c.position) {
      r.phase = 1;
      put(r);
    }
    touches_[c.id] = c.position;
    if (c.released) {
      r.phase = 2;
      put(r);
      touches_.erase(c.id);
    }
  }

  const bool tilt = sc::TiltInput::available();
  const glm::vec3 reading = sc::TiltInput::reading();
  // While tilt is unavailable, a changing reading writes nothing.
  if (tilt != tilt_ || (tilt && reading != tiltReading_)) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Tilt;
    r.phase = tilt ? 1 : 0;
    for (int i = 0; i < 3; ++i) r.v[i] = reading[i];
    put(r);
    tilt_ = tilt;
    tiltReading_ = reading;
  }
}

void InputRecorder::beginFrame() {
  if (!out_) return;
  // A pending dt that is not positive is written as 0.02.
  const std::string frame = InputTape::frameLine(pendingDt_ > 0 ? pendingDt_ : 0.02);
  if (std::fputs(frame.c_str(), out_) < 0) failed_ = true;
  ++frames_;
  devices();

  for (const TapeRecord& k : frameKeys_) put(k);
  frameKeys_.clear();
  betweenSeen_ = false;
  // Taps and holds first: their bindings may set the driving input, which is then what the frame
  // reads.
  for (const TapeRecord& p : presses_) put(p);
  presses_.clear();
  // Closes this frame to the press observer, which collects again once the frame count moves on.
  capturedFrame_ = world_.clock().frameCount();

  const sc::DriveState d = sc::DriveInput::get();
  const float drive[3] = {d.throttle, d.steer, d.brake};
  // The first frame writes both inputs even when they are zero, so the tape starts from known
  // values. memcmp compares bits, so a change from 0.0 to -0.0 is also written.
  if (!inputsWritten_ || std::memcmp(drive, drive_, sizeof drive) != 0) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Drive;
    for (int i = 0; i < 3; ++i) r.v[i] = drive_[i] = drive[i];
    put(r);
  }
  const glm::vec2 walk = sc::WalkInput::get();
  if (!inputsWritten_ || walk != walk_) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Walk;
    r.v[0] = walk.x;
    r.v[1] = walk.y;
    put(r);
    walk_ = walk;
  }
  inputsWritten_ = true;
  if (sc::DriveInput::resetRequested()) {
    TapeRecord r;
    r.kind = TapeRecord::Kind::Reset;
    put(r);
  }
}

std::string InputRecorder::finish(std::uint64_t hash) {
  if (!out_) return {};
  const std::string end = InputTape::endLine(frames_, hash);
  if (std::fputs(end.c_str(), out_) < 0) failed_ = true;
  int err = 0;
  // The data is forced to disk before the rename, so the old recording is not replaced by one
  // whose contents are still unwritten.
  if (std::fflush(out_) != 0 || ::fsync(::fileno(out_)) != 0) err = errno;
  // Closed even after a failed flush, but the first error is the one kept.
  if (std::fclose(out_) != 0 && !err) err = errno;
  // Cleared so that the destructor neither closes the file again nor unlinks it, and a second
  // finish() does nothing.
  out_ = nullptr;
  if (!failed_ && !err && ::rename(temp_.c_str(), file_.c_str()) != 0) err = errno;
  if (failed_ || err) {
    ::unlink(temp_.c_str());
    // An earlier failed fputs left only the flag and no errno, so EIO stands in for it.
    return "the recording " + file_.string() + " could not be written whole (" +
           std::strerror(err ? err : EIO) + ")";
  }
  return {};
}

}  // namespace app
