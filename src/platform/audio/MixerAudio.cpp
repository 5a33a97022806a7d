#include "platform/audio/MixerAudio.h"

#include "platform/audio/ClipSynth.h"
#include "platform/audio/Resampler.h"
#include "platform/services/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace sc {
namespace {

constexpr int kChannels = 32;
constexpr int kMaxVolume = SDL_MIX_MAXVOLUME;

int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * kMaxVolume)); }

struct Sound {
  std::vector<std::int16_t> pcm;  // interleaved, in the device's channel count
};

// One channel as the audio thread reads it. Changed only with the device locked.
struct Channel {
  const Sound* sound = nullptr;  // null: free
  std::size_t frame = 0;         // the next frame of the clip
  bool loop = false;
  int volume = kMaxVolume;
  bool pitched = false;  // read from the clip at `pitch`, from its own position
  float pitch = 1.0f;
  double pitchPos = 0.0;
};

}  // namespace

struct MixerAudio::Impl {
  SDL_AudioDeviceID device = 0;
  int rate = 44100;
  int outChannels = 2;
  int master = kMaxVolume;
  std::map<std::string, Sound> sounds;  // by built-in name: one buffer per sound, never dropped
  std::array<Channel, kChannels> channels{};
  std::vector<std::uint64_t> owner = std::vector<std::uint64_t>(kChannels, 0);  // 0: a one-shot
  std::map<std::uint64_t, int> channelOf;
  std::vector<std::int16_t> scratch;  // one channel's samples for a callback, sized at open

  // Holds the audio thread off while the channels change.
  struct Lock {
    SDL_AudioDeviceID d;
    explicit Lock(SDL_AudioDeviceID id) : d(id) { SDL_LockAudioDevice(d); }
    ~Lock() { SDL_UnlockAudioDevice(d); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
  };

  static void callback(void* self, Uint8* stream, int len) {
    static_cast<Impl*>(self)->mix(stream, std::size_t(len));
  }

  // Every playing channel at its volume (and the listener's), added with clipping as SDL adds.
  void mix(Uint8* stream, std::size_t bytes) {
    std::memset(stream, 0, bytes);
    const std::size_t width = std::size_t(outChannels);
    const std::size_t maxFrames = scratch.size() / width;
    for (Channel& ch : channels) {
      std::size_t done = 0;
      const std::size_t total = bytes / (sizeof(std::int16_t) * width);
      while (ch.sound && done < total) {
        const std::size_t n = std::min(total - done, maxFrames);
        const std::size_t clipFrames = ch.sound->pcm.size() / width;
        fill(ch, clipFrames, n);
        const int volume = ch.volume * master / kMaxVolume;
        SDL_MixAudioFormat(stream + done * width * sizeof(std::int16_t),
                           reinterpret_cast<const Uint8*>(scratch.data()), AUDIO_S16SYS,
                           Uint32(n * width * sizeof(std::int16_t)), volume);
        done += n;
      }
    }
  }

  // n frames of the channel's clip into scratch; a clip that is not looped ends (and frees its
  // channel) at its last frame, silence after it.
  void fill(Channel& ch, std::size_t clipFrames, std::size_t n) {
    const std::size_t width = std::size_t(outChannels);
    const std::int16_t* pcm = ch.sound->pcm.data();
    if (ch.pitched) {
      Resampler::loop(pcm, clipFrames, outChannels, ch.pitchPos, ch.pitch, scratch.data(), n);
    }
    std::size_t i = 0;
    while (i < n) {
      if (ch.frame >= clipFrames) {
        if (!ch.loop || clipFrames == 0) {
          std::fill(scratch.begin() + std::ptrdiff_t(i * width),
                    scratch.begin() + std::ptrdiff_t(n * width), std::int16_t(0));
          ch.sound = nullptr;
          ch.pitched = false;
          return;
        }
        ch.frame = 0;
      }
      const std::size_t run = std::min(n - i, clipFrames - ch.frame);
      if (!ch.pitched)
        std::memcpy(scratch.data() + i * width, pcm + ch.frame * width,
                    run * width * sizeof(std::int16_t));
      ch.frame += run;
      i += run;
    }
  }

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
    return s;
  }

  // A channel with nothing playing (the device locked).
  int freeChannel() const {
    for (int ch = 0; ch < kChannels; ++ch)
      if (!channels[std::size_t(ch)].sound) return ch;
    return -1;
  }

  int start(const Sound& snd, bool loop, float volume, std::uint64_t voice) {
    const Lock lock(device);
    const int ch = freeChannel();
    if (ch < 0 || snd.pcm.empty()) return -1;
    if (std::uint64_t old = owner[std::size_t(ch)]; old != 0) channelOf.erase(old);
    channels[std::size_t(ch)] = Channel{&snd, 0, loop, mixVolume(volume), false, 1.0f, 0.0};
    owner[std::size_t(ch)] = voice;
    if (voice != 0) channelOf[voice] = ch;
    return ch;
  }

  int channelFor(std::uint64_t voice) const {
    auto it = channelOf.find(voice);
    if (it == channelOf.end() || owner[std::size_t(it->second)] != voice) return -1;
    return it->second;
  }
};

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("audio: no sound system (") + SDL_GetError() + "), playing silently");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Impl::callback;
  want.userdata = impl_.get();
  SDL_AudioSpec have{};
  // SDL converts any other sample format; rate and channel count are the device's.
  impl_->device = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (impl_->device == 0) {
    log(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (have.format != AUDIO_S16SYS || have.channels < 1) {
    log("audio: the device wants a sample format we do not make, playing silently");
    SDL_CloseAudioDevice(impl_->device);
    impl_->device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  impl_->rate = have.freq;
  impl_->outChannels = have.channels;
  impl_->scratch.resize(std::size_t(std::max<int>(have.samples, 256)) * have.channels);
  SDL_PauseAudioDevice(impl_->device, 0);
}

MixerAudio::~MixerAudio() {
  if (!impl_->device) return;
  SDL_CloseAudioDevice(impl_->device);  // the audio thread has stopped when this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open() const { return impl_->device != 0; }

void MixerAudio::pauseAll(bool paused) {
  if (impl_->device) SDL_PauseAudioDevice(impl_->device, paused ? 1 : 0);
}

void MixerAudio::play(std::uint64_t voice, const std::string& clip, bool loop, float volume) {
  if (!impl_->device) return;
  stop(voice);
  impl_->start(impl_->sound(clip), loop, volume, voice);
}

void MixerAudio::stop(std::uint64_t voice) {
  if (!impl_->device) return;
  const int ch = impl_->channelFor(voice);
  impl_->channelOf.erase(voice);
  if (ch < 0) return;
  const Impl::Lock lock(impl_->device);
  impl_->channels[std::size_t(ch)] = Channel{};
  impl_->owner[std::size_t(ch)] = 0;
}

void MixerAudio::playOneShot(const std::string& clip, float volume) {
  if (!impl_->device) return;
  impl_->start(impl_->sound(clip), false, volume, 0);
}

void MixerAudio::setVolume(std::uint64_t voice, float volume) {
  if (!impl_->device) return;
  if (const int ch = impl_->channelFor(voice); ch >= 0) {
    const Impl::Lock lock(impl_->device);
    impl_->channels[std::size_t(ch)].volume = mixVolume(volume);
  }
}

void MixerAudio::setPitch(std::uint64_t voice, float pitch) {
  if (!impl_->device || !std::isfinite(pitch)) return;
  const int ch = impl_->channelFor(voice);
  if (ch < 0) return;
  pitch = std::clamp(pitch, 0.25f, 4.0f);
  const Impl::Lock lock(impl_->device);
  Channel& c = impl_->channels[std::size_t(ch)];
  if (!c.sound) return;
  c.pitch = pitch;
  // Once resampled a voice stays so (at pitch 1 it reads the clip as it is); it starts from the
  // clip's beginning, as the engine loop does when it first revs.
  if (c.pitched || std::fabs(pitch - 1.0f) < 1e-3f) return;
  c.pitched = true;
  c.pitchPos = 0.0;
}

bool MixerAudio::playing(std::uint64_t voice) const {
  if (!impl_->device) return false;
  const int ch = impl_->channelFor(voice);
  if (ch < 0) return false;
  const Impl::Lock lock(impl_->device);
  return impl_->channels[std::size_t(ch)].sound != nullptr;
}

void MixerAudio::setListenerVolume(float volume) {
  if (!impl_->device) return;
  const Impl::Lock lock(impl_->device);
  impl_->master = mixVolume(volume);
}

double MixerAudio::clipLength(const std::string& clip) const { return ClipSynth::length(clip); }

}  // namespace sc
