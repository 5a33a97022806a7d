/*
 * Plays clips through the real mixer on a dummy audio driver and checks which voices are sounding.
 * Voices are addressed by numbers the caller picks, and a mixer has to be opened before it plays.
 * The last test goes through the audio system instead, which puts a real backend in place for as
 * long as its world lives.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudio.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// SDL's dummy driver plays into nothing at real-time pace, so no sound card is needed.
class MixerAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to be set before a mixer opens. The final 0 keeps a driver that the environment already
    // names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sc::Log::setEcho(false);
  }
};

TEST_F(MixerAudioTest, each_source_voice_plays_and_stops_on_its_own) {
  sc::MixerAudio mixer;
  ASSERT_TRUE(mixer.open());
  mixer.play(7, "SirenSound", true, 1.0f);
  mixer.play(8, "EngineLoop", true, 0.5f);
  mixer.playOneShot("click", 1.0f);
  EXPECT_TRUE(mixer.playing(7));
  EXPECT_TRUE(mixer.playing(8));
  EXPECT_FALSE(mixer.playing(9));
  mixer.stop(7);
  EXPECT_FALSE(mixer.playing(7));
  EXPECT_TRUE(mixer.playing(8));
  mixer.play(8, "siren", true, 1.0f);  // playing again replaces, it does not stack
  // One stop must silence the voice; had the second play stacked on the first, one of the two
  // would still be sounding.
  mixer.stop(8);
  EXPECT_FALSE(mixer.playing(8));
  EXPECT_DOUBLE_EQ(mixer.clipLength("SirenSound"), 2.0);
}

TEST_F(MixerAudioTest, a_pitched_engine_keeps_playing_through_pitch_changes) {
  sc::MixerAudio mixer;
  ASSERT_TRUE(mixer.open());
  mixer.play(5, "engine", true, 1.0f);
  // Goes above and below normal speed and back to 1.0, so changes in both directions are covered.
  for (float p : {1.0f, 1.6f, 0.8f, 2.0f, 1.0f}) {
    mixer.setPitch(5, p);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));  // let the audio thread run it
    EXPECT_TRUE(mixer.playing(5)) << "pitch " << p;
  }
  mixer.stop(5);
  mixer.play(6, "siren", true, 1.0f);  // the channel comes free and starts at its own pitch
  mixer.setPitch(6, 1.2f);
  EXPECT_TRUE(mixer.playing(6));
}

TEST_F(MixerAudioTest, a_clip_that_is_not_looped_ends_by_itself) {
  sc::MixerAudio mixer;
  ASSERT_TRUE(mixer.open());
  mixer.play(3, "click", false, 1.0f);
  EXPECT_TRUE(mixer.playing(3));
  // The click lasts 0.06 s, so three seconds are ample; the limit keeps a clip that never ends
  // from hanging the test.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (mixer.playing(3) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(mixer.playing(3));
}

TEST_F(MixerAudioTest, the_audio_system_plays_sources_while_it_exists) {
  {
    sc::World world;
    world.system<sc::AudioSystem>();
    // Compares addresses: had the system left the silent backend in place, the checks below would
    // not reach the mixer.
    ASSERT_NE(&sc::Audio::backend(), &sc::Audio::silent());
    auto& src = world.createObject("SirenSource").addComponent<sc::AudioSource>();
    src.clip = {"siren"};
    src.loop = true;
    src.Play();
    EXPECT_TRUE(sc::Audio::backend().playing(src.voice()));
    src.Stop();
    EXPECT_FALSE(sc::Audio::backend().playing(src.voice()));
  }
  // The world and its system are gone at the end of the block, and the silent backend must be back
  // so that nothing points at the destroyed one.
  EXPECT_EQ(&sc::Audio::backend(), &sc::Audio::silent());
}

}  // namespace
