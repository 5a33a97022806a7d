/*
 * Puts a MixerAudio in place as the audio backend while the system lives and, once a frame, hands
 * it the volume and pitch of the sources that are playing.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudio.h"

namespace sc {

namespace {
std::unique_ptr<AudioBackend> made(MixerAudio*& mixer) {
  auto m = std::make_unique<MixerAudio>();
  mixer = m.get();
  return m;
}
}  // namespace

// mixer_ is declared before installed_, so it is nulled first and made() then fills it in.
AudioSystem::AudioSystem(World& world) : world_(world), mixer_(nullptr), installed_(made(mixer_)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setPaused(bool paused) { mixer_->pauseAll(paused); }

void AudioSystem::endFrame() {
  for (AudioSource* s : world_.findComponents<AudioSource>())
    if (mixer_->playing(s->voice())) {
      mixer_->setVolume(s->voice(), s->outputVolume());
      mixer_->setPitch(s->voice(), s->pitch);
    }
}

}  // namespace sc
