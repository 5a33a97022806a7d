#pragma once
// --replay FILE: plays a recording back. Before each frame the loop asks it for the frame's time
// and it puts the devices back as they were (keys, pointer, fingers, tilt); at the start of the
// frame, after the other input systems, it makes the recorded taps and holds and sets the driving
// and walking input as they were. After the last recorded frame it quits. A tap whose button is
// not there means the run went another way than the recording: it is noted, and the run goes on.
#include "app/InputTape.h"
#include "platform/scene/World.h"

#include <functional>
#include <string>

namespace app {

class InputReplay : public sc::WorldSystem {
public:
  InputReplay(sc::World& world, InputTape tape);

  const InputTape& tape() const { return tape_; }
  // Puts the next frame's devices back and returns its time; call between frames.
  double frameTime();
  void beginFrame() override;
  void endFrame() override;

  // Told when the recording says the window went away (true) or came back.
  std::function<void(bool)> onAway;

  bool done() const { return next_ >= tape_.frames.size(); }
  std::size_t framesPlayed() const { return next_; }
  // Where the run first went its own way ("" while it follows the recording).
  const std::string& divergence() const { return divergence_; }

private:
  sc::World& world_;
  InputTape tape_;
  std::size_t next_ = 0;  // the frame running, or next to run
  float drive_[3] = {};
  glm::vec2 walk_{0.0f};
  std::string divergence_;
};

}  // namespace app
