#include "platform/audio/MixerAudio.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/Resampler.h"
#include "platform/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sc {
namespace {

// SDL_mixer is opened when the first mixer is made, not linked: linked, it and the synthesisers
// and decoders it links (some 5 MB resident) were loaded by every run, headless ones included,
// that never plays a sound. Each call below is a pointer of the same name, found by the
// unqualified calls in this namespace before the library's own declarations.
// clang-format off
#define SC_MIXER_CALLS(X)                                                                   \
  X(Mix_OpenAudio) X(Mix_QuerySpec) X(Mix_CloseAudio) X(Mix_AllocateChannels)               \
  X(Mix_HaltChannel) X(Mix_FreeChunk) X(Mix_Pause) X(Mix_Resume) X(Mix_Volume)              \
  X(Mix_PlayChannel) X(Mix_Playing) X(Mix_QuickLoad_RAW) X(Mix_RegisterEffect)              \
  X(Mix_UnregisterEffect) X(Mix_MasterVolume)
// clang-format on
#define SC_MIXER_POINTER(name) decltype(&::name) name = nullptr;
SC_MIXER_CALLS(SC_MIXER_POINTER)
#undef SC_MIXER_POINTER

// Loads the library once for the process (it is never unloaded: its audio thread may outlive
// a mixer). Empty when every call was found, else why not.
std::string loadMixer() {
  static const std::string why = [] {
    void* lib = nullptr;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
      if ((lib = SDL_LoadObject(name))) break;
    if (!lib) return std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
    std::string missing;
#define SC_MIXER_FIND(name)                                              \
  name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(lib, #name)); \
  if (!name) missing += std::string(missing.empty() ? "" : ", ") + #name;
    SC_MIXER_CALLS(SC_MIXER_FIND)
#undef SC_MIXER_FIND
    return missing.empty() ? std::string() : "SDL_mixer lacks " + missing;
  }();
  return why;
}

constexpr int kChannels = 32;

int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// What a channel's pitch effect reads on the audio thread. One per channel, living as long as
// the mixer, so the audio thread never sees a freed one.
struct PitchState {
  std::atomic<float> pitch{1.0f};
  const std::int16_t* pcm = nullptr;
  std::size_t frames = 0;
  int channels = 2;
  double pos = 0.0;
};

// Replaces the channel's samples with its clip read at the current pitch.
void pitchEffect(int, void* stream, int len, void* udata) {
  auto& st = *static_cast<PitchState*>(udata);
  const std::size_t outFrames =
      std::size_t(len) / (sizeof(std::int16_t) * std::size_t(st.channels));
  Resampler::loop(st.pcm, st.frames, st.channels, st.pos, st.pitch.load(std::memory_order_relaxed),
                  static_cast<std::int16_t*>(stream), outFrames);
}

}  // namespace

struct MixerAudio::Impl {
  struct Sound {
    std::vector<std::int16_t> pcm;  // interleaved, in the device's channel count
    Mix_Chunk* chunk = nullptr;
  };

  bool open = false;
  int rate = 44100;
  int outChannels = 2;
  std::map<std::string, Sound> sounds;  // by built-in name: one buffer per sound
  std::vector<std::uint64_t> owner = std::vector<std::uint64_t>(kChannels, 0);  // 0: a one-shot
  std::map<std::uint64_t, int> channelOf;
  std::array<PitchState, kChannels> pitch;
  std::array<const Sound*, kChannels> soundOn{};
  std::array<bool, kChannels> pitched{};

  Sound& sound(const std::string& clip) {
    const std::string name = ClipSynth::canonicalName(clip);
    auto it = sounds.find(name);
    if (it != sounds.end()) return it->second;
    Sound& s = sounds[name];
    const ClipSynth::Clip c = ClipSynth::make(name, rate);
    s.pcm.resize(c.samples.size() * std::size_t(outChannels));
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      const auto v = std::int16_t(std::lround(std::clamp(c.samples[i], -1.0f, 1.0f) * 32767.0f));
      for (int ch = 0; ch < outChannels; ++ch)
        s.pcm[i * std::size_t(outChannels) + std::size_t(ch)] = v;
    }
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()),
                                Uint32(s.pcm.size() * sizeof(std::int16_t)));
    return s;
  }

  // A channel with nothing playing, so its volume can be set before the sound starts.
  int freeChannel() const {
    for (int ch = 0; ch < kChannels; ++ch)
      if (!Mix_Playing(ch)) return ch;
    return -1;
  }

  int start(const Sound& snd, bool loop, float volume, std::uint64_t voice) {
    const int ch = freeChannel();
    if (ch < 0 || !snd.chunk) return -1;
    if (std::uint64_t old = owner[std::size_t(ch)]; old != 0) channelOf.erase(old);
    unpitch(ch);
    soundOn[std::size_t(ch)] = &snd;
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, snd.chunk, loop ? -1 : 0) < 0) return -1;
    owner[std::size_t(ch)] = voice;
    if (voice != 0) channelOf[voice] = ch;
    return ch;
  }

  // SDL_mixer drops a channel's effects when it stops; unregistering again is harmless.
  void unpitch(int ch) {
    if (!pitched[std::size_t(ch)]) return;
    Mix_UnregisterEffect(ch, pitchEffect);
    pitched[std::size_t(ch)] = false;
  }

  int channelFor(std::uint64_t voice) const {
    auto it = channelOf.find(voice);
    if (it == channelOf.end() || owner[std::size_t(it->second)] != voice) return -1;
    return it->second;
  }
};

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) {
  if (const std::string why = loadMixer(); !why.empty()) {
    log("audio: " + why + ", playing silently");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("audio: no sound system (") + SDL_GetError() + "), playing silently");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1) {
    log("audio: the device wants a sample format we do not make, playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  impl_->rate = freq;
  impl_->outChannels = channels;
  Mix_AllocateChannels(kChannels);
  impl_->open = true;
}

MixerAudio::~MixerAudio() {
  if (!impl_->open) return;
  Mix_HaltChannel(-1);
  for (auto& [name, s] : impl_->sounds) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open() const { return impl_->open; }

void MixerAudio::pauseAll(bool paused) {
  if (!impl_->open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void MixerAudio::play(std::uint64_t voice, const std::string& clip, bool loop, float volume) {
  if (!impl_->open) return;
  stop(voice);
  impl_->start(impl_->sound(clip), loop, volume, voice);
}

void MixerAudio::stop(std::uint64_t voice) {
  if (!impl_->open) return;
  const int ch = impl_->channelFor(voice);
  impl_->channelOf.erase(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  impl_->unpitch(ch);
  impl_->owner[std::size_t(ch)] = 0;
}

void MixerAudio::playOneShot(const std::string& clip, float volume) {
  if (!impl_->open) return;
  impl_->start(impl_->sound(clip), false, volume, 0);
}

void MixerAudio::setVolume(std::uint64_t voice, float volume) {
  if (!impl_->open) return;
  if (const int ch = impl_->channelFor(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void MixerAudio::setPitch(std::uint64_t voice, float pitch) {
  if (!impl_->open || !std::isfinite(pitch)) return;
  const int ch = impl_->channelFor(voice);
  if (ch < 0) return;
  const auto i = std::size_t(ch);
  pitch = std::clamp(pitch, 0.25f, 4.0f);
  PitchState& st = impl_->pitch[i];
  st.pitch.store(pitch, std::memory_order_relaxed);
  if (impl_->pitched[i] || std::fabs(pitch - 1.0f) < 1e-3f || !impl_->soundOn[i]) return;
  // Set up while the effect is not registered, so the audio thread sees it whole.
  st.pcm = impl_->soundOn[i]->pcm.data();
  st.channels = impl_->outChannels;
  st.frames = impl_->soundOn[i]->pcm.size() / std::size_t(impl_->outChannels);
  st.pos = 0.0;
  impl_->pitched[i] = Mix_RegisterEffect(ch, pitchEffect, nullptr, &st) != 0;
}

bool MixerAudio::playing(std::uint64_t voice) const {
  if (!impl_->open) return false;
  const int ch = impl_->channelFor(voice);
  return ch >= 0 && Mix_Playing(ch);
}

void MixerAudio::setListenerVolume(float volume) {
  if (impl_->open) Mix_MasterVolume(mixVolume(volume));
}

double MixerAudio::clipLength(const std::string& clip) const { return ClipSynth::length(clip); }

}  // namespace sc
