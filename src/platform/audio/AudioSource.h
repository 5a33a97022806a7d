#pragma once
// A sound emitter on a scene object: one clip it plays or loops, plus one-shots on top.
#include "platform/scene/Component.h"

namespace sc {

class AudioSource : public Component {
public:
  AudioClip clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  // Speed and tone of a looping clip: 1 as made (the engine sound sets it from the car's speed).
  float pitch = 1.0f;
  // Which volume slider it follows: "effects" (the default) or "music".
  std::string group = "effects";

  static void describe(TypeBuilder<AudioSource>& t);

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& c);
  // Scene-bindable form of PlayOneShot, by clip name.
  void PlayClip(std::string name) { PlayOneShot(AudioClip{std::move(name)}); }
  bool isPlaying() const;
  // Real time at which the last Play started (for sources that end by themselves).
  double startedAt() const { return startedAt_; }
  // What the mixer is given: nothing while muted, else its volume times its group's gain.
  float outputVolume() const;
  // The backend voice this source plays on (one per source, stable for its lifetime).
  std::uint64_t voice() const;

  void onLoad() override;
  void onEnable() override;
  void onDisable() override;

private:
  double startedAt_ = -1.0;
  bool wantPlaying_ = false;
};

}  // namespace sc
