#pragma once
// A simple particle effect: fire, smoke, rain, sparks, confetti or a water jet.
#include "platform/scene/Component.h"

namespace sc {

class ParticleEffect : public Component {
public:
  std::string effect = "smoke";  // "fire", "smoke", "rain", "sparks", "confetti", "water"
  Color color;
  float rate = 30.0f;     // particles per second
  float lifetime = 2.0f;  // seconds
  float speed = 2.0f;     // units per second
  float size = 0.3f;
  glm::vec3 area{1.0f, 0.0f, 1.0f};  // emitter box
  bool playOnAwake = true;
  bool looping = true;

  static void describe(TypeBuilder<ParticleEffect>& t);

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  double playedAt() const { return playedAt_; }

  void onEnable() override;

private:
  bool playing_ = false;
  double playedAt_ = -1.0;
};

// Turns an animator's state on and off; keyframed moves are played by the render layer.
class Animator : public Component {
public:
  std::string clip;  // "bob", "spin", "pulse", "slide", "fade", or empty
  float speed = 1.0f;
  glm::vec3 amount{0.0f, 0.25f, 0.0f};
  // "fade": the opacity the UI under this object is drawn with, 0..1, set every frame.
  float alpha = 1.0f;

  static void describe(TypeBuilder<Animator>& t);
  void onLateUpdate() override;

private:
  double time_ = 0.0;
  glm::vec3 basePosition_{0.0f};
  glm::vec3 baseScale_{1.0f};
  bool captured_ = false;
};

}  // namespace sc
