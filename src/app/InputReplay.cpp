/*
 * Feeds a parsed tape into the shared input state, passing twice over the records of one frame:
 * frameTime() applies what the devices did, beginFrame() what the input systems did. Both read the
 * frame at next_, which only endFrame() moves on, so a frame needs frameTime(), beginFrame() and
 * endFrame() in that order. After the last frame done() holds and none of them changes input any
 * more.
 */
#include "app/InputReplay.h"

#include "app/TapePaths.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/Touches.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/TiltInput.h"
#include "platform/motion/WalkInput.h"
#include "platform/services/App.h"
#include "platform/ui/Widgets.h"

namespace app {

InputReplay::InputReplay(sc::World& world, InputTape tape) : world_(world), tape_(std::move(tape)) {
  // Nothing recorded: nothing to run.
  if (tape_.frames.empty()) sc::App::quit();
}

double InputReplay::frameTime() {
  // Asked after the last frame, or of an empty tape, this gives a plain 0.02 s step.
  if (done()) return 0.02;
  const TapeFrame& f = tape_.frames[next_];
  for (const TapeRecord& r : f.records) {
    switch (r.kind) {
      case TapeRecord::Kind::Key: sc::Input::setKey(static_cast<sc::Key>(r.n), r.phase == 1); break;
      case TapeRecord::Kind::Pointer: sc::Pointer::set(r.n == 1, {r.v[0], r.v[1]}); break;
      case TapeRecord::Kind::Screen:
        // A screen record has its width in n and its height in v[0].
        sc::Pointer::setScreenSize({static_cast<int>(r.n), static_cast<int>(r.v[0])});
        break;
      case TapeRecord::Kind::Touch:
        if (r.phase == 0) sc::Touches::down(r.n, {r.v[0], r.v[1]});
        if (r.phase == 1) sc::Touches::move(r.n, {r.v[0], r.v[1]});
        if (r.phase == 2) sc::Touches::up(r.n, {r.v[0], r.v[1]});
        break;
      case TapeRecord::Kind::Tilt:
        if (r.phase)
          sc::TiltInput::set({r.v[0], r.v[1], r.v[2]});
        else
          sc::TiltInput::clear();
        break;
      case TapeRecord::Kind::Away:
        if (onAway) onAway(r.phase == 1);
        break;
      // The kinds left out here belong to beginFrame().
      default: break;
    }
  }
  return f.dt;
}

void InputReplay::beginFrame() {
  if (done()) return;
  const TapeFrame& f = tape_.frames[next_];
  for (const TapeRecord& r : f.records) {
    if (r.kind == TapeRecord::Kind::FrameKey)
      sc::Input::setKey(static_cast<sc::Key>(r.n), r.phase == 1);
    if (r.kind == TapeRecord::Kind::Press || r.kind == TapeRecord::Kind::Hold) {
      const bool tap = r.kind == TapeRecord::Kind::Press;
      // Only the first miss is kept; next_ counts from 0, so 4 is reported as frame 5.
      if (sc::Button* b = TapePaths::find(world_, r.path, r.n))
        tap ? b->press() : b->hold();
      else if (divergence_.empty())
        divergence_ = "frame " + std::to_string(next_ + 1) + (tap ? " taps" : " holds") +
                      " button " + std::to_string(r.n) + " at " + r.path + ", which is not there";
    }
    // drive_ and walk_ outlive the frame, so a frame without such a record repeats the last
    // values.
    if (r.kind == TapeRecord::Kind::Drive)
      for (int i = 0; i < 3; ++i) drive_[i] = r.v[i];
    if (r.kind == TapeRecord::Kind::Walk) walk_ = {r.v[0], r.v[1]};
  }
  // Every frame, so whatever the game set since is overruled as it was in the recorded run.
  sc::DriveInput::set(drive_[0], drive_[1], drive_[2]);
  sc::WalkInput::set(walk_);
  // A second pass, so the reset comes after the frame's driving values wherever its record stands.
  for (const TapeRecord& r : f.records)
    if (r.kind == TapeRecord::Kind::Reset) sc::DriveInput::requestReset();
}

void InputReplay::endFrame() {
  if (done()) return;
  if (++next_ == tape_.frames.size()) sc::App::quit();
}

}  // namespace app
