/*
 * Logs sounds in memory for the silent backend, and routes sc::Audio to the installed backend or,
 * when there is none, to the silent one. Listener volume and group gains live in globals, so they
 * survive a change of backend. install passes the listener volume on, while group gains are only
 * kept here for sources to read.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sc {

void SilentAudio::play(std::uint64_t voice, const std::string& clip, bool loop, float volume) {
  // Keeps at most one entry per voice; replaying a voice that is still listed therefore logs its
  // stop before the new play.
  stop(voice);
  voices_.push_back({voice, clip, volume});
  played_.push_back((loop ? "loop " : "play ") + clip);
}

void SilentAudio::stop(std::uint64_t voice) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  played_.push_back("stop " + it->clip);
  voices_.erase(it);
}

void SilentAudio::playOneShot(const std::string& clip, float volume) {
  // One-shots take no voice, so stop and playing know nothing of them.
  played_.push_back("oneshot " + clip);
  lastOneShotVolume_ = volume;
}

void SilentAudio::setVolume(std::uint64_t voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

float SilentAudio::volumeOf(std::uint64_t voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return v.volume;
  return -1.0f;
}

bool SilentAudio::playing(std::uint64_t voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

namespace {
std::unique_ptr<AudioBackend> g_backend;
float g_listenerVolume = 1.0f;
float g_groupGains[2] = {1.0f, 1.0f};
}  // namespace

SilentAudio& Audio::silent() {
  static SilentAudio s;
  return s;
}

AudioBackend& Audio::backend() { return g_backend ? *g_backend : silent(); }

std::unique_ptr<AudioBackend> Audio::install(std::unique_ptr<AudioBackend> backend) {
  std::unique_ptr<AudioBackend> previous = std::exchange(g_backend, std::move(backend));
  Audio::backend().setListenerVolume(g_listenerVolume);
  return previous;
}

float Audio::listenerVolume() { return g_listenerVolume; }

void Audio::setListenerVolume(float volume) {
  g_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  backend().setListenerVolume(g_listenerVolume);
}

}  // namespace sc

namespace sc {

// The comparison picks the slot: false is 0 for Effects, true is 1 for Music.
float Audio::groupGain(AudioGroup group) { return g_groupGains[group == AudioGroup::Music]; }

void Audio::setGroupGain(AudioGroup group, float gain) {
  // std::clamp would let NaN through, so the old gain stays.
  if (std::isnan(gain)) return;
  g_groupGains[group == AudioGroup::Music] = std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace sc
