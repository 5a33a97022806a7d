// The two volume sliders' gains: what a source hands the backend for its group, muted or not,
// as it starts and as one-shots play.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

#include <cmath>
#include <limits>

namespace {

// Works on the silent backend, which remembers the volume it was handed for a voice and for the
// last one-shot.
class AudioGroupTest : public sctest::TestWorld {
protected:
  // The gains are static and outlive the world, so a value left here would change the volumes
  // heard by later tests.
  ~AudioGroupTest() override {
    sc::Audio::setGroupGain(sc::AudioGroup::Effects, 1.0f);
    sc::Audio::setGroupGain(sc::AudioGroup::Music, 1.0f);
  }
  // Uses the group name as the object's name too, so log lines about the source show the same word
  // in both places.
  sc::AudioSource& source(const char* group, float volume, bool mute = false) {
    // Filled in while inactive, as a scene load fills fields before the first hooks.
    sc::GameObject& o = world.createObject(group);
    o.setActive(false);
    auto& s = o.addComponent<sc::AudioSource>();
    s.group = group;
    s.volume = volume;
    s.mute = mute;
    s.clip = sc::AudioClip{"music"};
    o.setActive(true);
    return s;
  }
};

TEST_F(AudioGroupTest, a_source_plays_at_its_volume_times_its_groups_gain) {
  struct Case {
    const char* group;
    float volume;
    bool mute;
    float effects, music;
    float heard;
  };
  // Heard is volume times the gain of the source's own group: 0.6 * 0.5 = 0.3 for music, 0.6 *
  // 0.25 = 0.15 for effects. A gain of 0 on the other group changes nothing, and mute gives 0
  // whatever the gains are.
  const Case cases[] = {
      {"music", 0.6f, false, 1.0f, 0.5f, 0.3f},    {"effects", 0.6f, false, 0.25f, 1.0f, 0.15f},
      {"music", 0.6f, false, 0.0f, 1.0f, 0.6f},    {"effects", 1.0f, false, 1.0f, 0.0f, 1.0f},
      {"music", 0.8f, true, 1.0f, 1.0f, 0.0f},     {"effects", 0.5f, false, 0.0f, 0.0f, 0.0f},
      {"mystery", 0.5f, false, 0.5f, 0.0f, 0.25f},  // an unknown group follows the effects
  };
  for (const Case& c : cases) {
    sc::Audio::setGroupGain(sc::AudioGroup::Effects, c.effects);
    sc::Audio::setGroupGain(sc::AudioGroup::Music, c.music);
    sc::AudioSource& s = source(c.group, c.volume, c.mute);
    frames(1);
    s.Play();
    EXPECT_FLOAT_EQ(sc::Audio::silent().volumeOf(s.voice()), c.heard) << c.group;
    // One-shots must get the same product as the looping voice, mute included.
    s.PlayOneShot(sc::AudioClip{"click"});
    EXPECT_FLOAT_EQ(sc::Audio::silent().lastOneShotVolume(), c.heard) << c.group;
    s.Stop();
  }
}

TEST_F(AudioGroupTest, gains_are_held_to_0_to_1_and_a_nan_is_ignored) {
  struct Case {
    float set, kept;
  };
  // The order of the cases matters: the NaN case expects 0.4 because that is what the case before
  // it stored.
  for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.4f}}) {
    sc::Audio::setGroupGain(sc::AudioGroup::Music, c.set);
    EXPECT_FLOAT_EQ(sc::Audio::groupGain(sc::AudioGroup::Music), c.kept) << c.set;
  }
  EXPECT_FLOAT_EQ(sc::Audio::groupGain(sc::AudioGroup::Effects), 1.0f) << "the other group";
}

TEST_F(AudioGroupTest, an_unknown_group_is_named_in_one_log_line) {
  source("musc", 1.0f);
  frames(1);
  EXPECT_TRUE(
      logged("audio: musc names the group \"musc\"; it follows the effects volume (the "
             "groups are effects and music)"));
}

}  // namespace
