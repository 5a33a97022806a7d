#pragma once
// The window build's sound: SDL2_mixer channels playing clips synthesised in code. A machine
// without a sound device gets one log line and plays nothing, like the silent backend.
#include "platform/audio/AudioBackend.h"

#include <memory>

namespace sc {

class MixerAudio : public AudioBackend {
public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // False when no device could be opened.
  bool open() const;
  // The app went to the background (true) or came back: every channel holds or resumes.
  void pauseAll(bool paused);

  void play(std::uint64_t voice, const std::string& clip, bool loop, float volume) override;
  void stop(std::uint64_t voice) override;
  void playOneShot(const std::string& clip, float volume) override;
  void setVolume(std::uint64_t voice, float volume) override;
  // Resamples the voice's clip on the audio thread while its pitch is not 1.
  void setPitch(std::uint64_t voice, float pitch) override;
  bool playing(std::uint64_t voice) const override;
  void setListenerVolume(float volume) override;
  double clipLength(const std::string& clip) const override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sc
