/*
 * Plays one clip per source through the current backend, under a voice number made from the
 * component's handle. Play and Stop keep a wanted flag and a start time, from which isPlaying
 * answers without asking the backend whether the voice still sounds.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace sc {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("pitch", &AudioSource::pitch)
      .field("group", &AudioSource::group)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .op("PlayOneShot", &AudioSource::PlayClip);
}

void AudioSource::Play() {
  // Without a clip nothing changes, so a sound already playing goes on.
  if (!clip) return;
  wantPlaying_ = true;
  startedAt_ = world().clock().realTime();
  Audio::backend().play(voice(), clip.name, loop, outputVolume());
}

void AudioSource::Stop() {
  wantPlaying_ = false;
  Audio::backend().stop(voice());
}

void AudioSource::PlayOneShot(const AudioClip& c) {
  if (!c || !isActiveAndEnabled()) return;
  Audio::backend().playOneShot(c.name, outputVolume());
}

float AudioSource::outputVolume() const {
  if (mute) return 0.0f;
  return volume * Audio::groupGain(group == "music" ? AudioGroup::Music : AudioGroup::Effects);
}

std::uint64_t AudioSource::voice() const {
  // The generation sits above the index, so a reused index gets a new voice: index 5 with
  // generation 2 gives 2 * 2^32 + 5.
  return handle().index | (std::uint64_t(handle().generation) << 32);
}

bool AudioSource::isPlaying() const {
  if (!wantPlaying_) return false;
  if (loop) return true;
  const double len = Audio::backend().clipLength(clip.name);
  // Judged by real time since Play, so pausing the game does not stretch it; on the silent
  // backend, where every clip lasts 1 second, it turns false after that.
  return world().clock().realTime() - startedAt_ < len;
}

void AudioSource::onLoad() {
  if (group != "effects" && group != "music")
    log("audio: " + gameObject().name() + " names the group \"" + group +
        "\"; it follows the effects volume (the groups are effects and music)");
}

void AudioSource::onEnable() {
  // Like a radio left on: a source that plays on awake starts again each time it is enabled.
  if (playOnAwake) Play();
}

void AudioSource::onDisable() {
  if (wantPlaying_) Stop();
}

SC_REGISTER_COMPONENT(AudioSource)

}  // namespace sc
