#pragma once
// Sound for the window build: while this system exists, every audio source plays through
// SDL2_mixer. Made only in window mode (world.system<AudioSystem>()); headless runs keep the
// silent recording backend.
#include "platform/audio/AudioBackend.h"
#include "platform/scene/World.h"
#include "platform/services/Installed.h"

namespace sc {

class MixerAudio;

class AudioSystem : public WorldSystem {
public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // Holds every sound while the app is in the background.
  void setPaused(bool paused);
  // Volume and pitch changes made to playing sources (and the group gains) reach the mixer once
  // a frame.
  void endFrame() override;

private:
  World& world_;
  MixerAudio* mixer_;  // owned by Audio while installed_ holds it in place
  Installed<Audio> installed_;
};

}  // namespace sc
