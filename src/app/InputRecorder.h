#pragma once
// --record FILE: writes a session's input frame by frame (the format is in InputTape.h). Added
// to the world after every other input (the window's UI input, an autoplay), it notes at the
// start of each frame what the devices did and what the driving and walking input ended up as,
// and the taps and holds made straight on buttons since the frame began. The loop tells it each
// frame's time before the frame runs; finish() writes the end line with the state hash.
#include "app/InputTape.h"
#include "platform/scene/World.h"

#include <glm/glm.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace app {

class InputRecorder : public sc::WorldSystem {
public:
  InputRecorder(sc::World& world, std::filesystem::path file);
  ~InputRecorder() override;

  // Creates the file (before anything starts, so a bad name is refused at once), as a temp file
  // beside it that finish() renames into place; "" or one line saying why it could not.
  std::string create();
  // Writes the header (creating the file if need be); "" or why it could not.
  std::string start(const InputTape& header);
  // The time the next frame runs on.
  void frameTime(double dt);
  // The window went away (true) or came back before the next frame.
  void away(bool away) { away_.push_back(away); }
  void beginFrame() override;
  // Writes the end line and puts the file in place; "" or what went wrong while writing.
  std::string finish(std::uint64_t hash);
  std::size_t frames() const { return frames_; }

private:
  void put(const TapeRecord& r);
  void devices();

  sc::World& world_;
  std::filesystem::path file_;
  std::string temp_;  // written here, renamed to file_ by finish()
  std::FILE* out_ = nullptr;
  bool failed_ = false;
  double pendingDt_ = 0.0;
  std::size_t frames_ = 0;
  std::uint64_t capturedFrame_ = ~std::uint64_t(0);
  std::vector<bool> away_;           // changes since the last frame, in order
  std::vector<TapeRecord> presses_;  // taps and holds seen since the frame began

  // What the records written so far leave the devices and inputs at.
  std::vector<bool> keys_;
  std::vector<bool> between_;  // the keys as the loop saw them before the frame
  bool betweenSeen_ = false;
  std::vector<TapeRecord> frameKeys_;  // keys an input system changed inside the frame
  bool pointerHeld_ = false;
  glm::vec2 pointerAt_{0.0f};
  glm::ivec2 screen_{0};
  bool tilt_ = false;
  glm::vec3 tiltReading_{0.0f};
  std::map<long long, glm::vec2> touches_;
  bool inputsWritten_ = false;
  float drive_[3] = {};
  glm::vec2 walk_{0.0f};
};

}  // namespace app
