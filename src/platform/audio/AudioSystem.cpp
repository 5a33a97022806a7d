#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudio.h"

namespace sc {

AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_unique<MixerAudio>()) {
  Audio::use(mixer_.get());
}

AudioSystem::~AudioSystem() {
  if (&Audio::backend() == mixer_.get()) Audio::use(nullptr);
}

void AudioSystem::setPaused(bool paused) { mixer_->pauseAll(paused); }

void AudioSystem::endFrame() {
  for (AudioSource* s : world_.findComponents<AudioSource>())
    if (mixer_->playing(s->voice())) {
      mixer_->setVolume(s->voice(), s->mute ? 0.0f : s->volume);
      mixer_->setPitch(s->voice(), s->pitch);
    }
}

}  // namespace sc
