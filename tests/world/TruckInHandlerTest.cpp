/*
 * Enters a boarding zone by calling its trigger hook with tagged colliders, then steps time and
 * watches the fade image, the walker, the vans, the siren and its buttons. The fixture makes the
 * fade image before the zone that points at it, then runs a frame so the zone starts. The zone's
 * own object going inactive marks the end of the sequence. The stored "Sound" value decides
 * whether the siren is left sounding, and one test reaches a zone through the director and the
 * static instance instead.
 */
#include "ZoneRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "world/TruckInHandler.h"

#include <optional>
#include <vector>

namespace {

// The alpha of 0.8 makes the reset to 0 at boarding visible, and three different colour channels
// would show a mix-up between them.
constexpr sc::Color kFade{0.1f, 0.2f, 0.3f, 0.8f};

class TruckInHandlerTest : public wtest::ZoneRig {
protected:
  // The name prefixes the walker and the vans, so several zones can stand in one scene. The fade
  // and siren pointers are copied here, so fade must be set beforehand. No frame is run, which
  // lets a test change fields before the zone's first frame.
  game::TruckInHandler& zone(const std::string& name = "BoardingZone") {
    sc::GameObject& o = make(name);
    o.addComponent<sc::MeshRenderer>();
    auto& z = o.addComponent<game::TruckInHandler>();
    z.CharacterObjs = {make(name + "Walker")};
    z.TruckObjs = {make(name + "Van1", false), make(name + "Van2", false)};
    z.FadeInFadeOutImage = fade;
    z.SirenSource = siren;
    return z;
  }
  // Each test calls this itself, since GoogleTest's own hook is spelled SetUp. The siren buttons
  // start opposite to how a sounding siren leaves them, so the change shows.
  void setUp() {
    play(3, 0);
    fade = &make("Fade", false).addComponent<sc::Image>();
    fade->color = kFade;
    // The siren buttons as they stand before the vehicle is boarded.
    obj("SirenOnButton").setActive(false);
    obj("SirenOffButton").setActive(true);
    boarding = &zone();
    frames(1);
  }
  float alpha() const { return fade->color.a; }
  bool zoneDone() { return !obj("BoardingZone").activeSelf(); }

  sc::Image* fade = nullptr;
  game::TruckInHandler* boarding = nullptr;
};

TEST_F(TruckInHandlerTest,
       boarding_fades_out_swaps_to_the_vehicle_fades_back_and_starts_the_siren) {
  setUp();
  // These checks run before another frame, so showing the image and clearing its alpha must happen
  // within the call itself.
  boarding->onTriggerEnter(tagged("Player"));
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_EQ(alpha(), 0.0f);

  std::vector<float> trace;
  int swapFrame = 0;
  // The cap of 400 frames, well over the 150 expected, ends the loop if the zone never finishes,
  // and the assertion after it then fails.
  while (!zoneDone() && trace.size() < 400) {
    frames(1);
    trace.push_back(alpha());
    EXPECT_EQ(fade->color.r, kFade.r);  // the fade touches alpha only
    EXPECT_EQ(fade->color.g, kFade.g);
    EXPECT_EQ(fade->color.b, kFade.b);
    // swapFrame counts from 1, with 0 meaning not swapped yet, so the sample of the swap frame is
    // trace[swapFrame - 1].
    if (!swapFrame && !active("BoardingZoneWalker")) {
      swapFrame = static_cast<int>(trace.size());
      EXPECT_EQ(alpha(), 1.0f);
      EXPECT_TRUE(active("BoardingZoneVan1"));
      EXPECT_TRUE(active("BoardingZoneVan2"));
      EXPECT_FALSE(obj("BoardingZone").getComponent<sc::MeshRenderer>()->enabled());
    }
  }
  ASSERT_TRUE(zoneDone());
  // About a second in, a second held on the full fade, about a second back: three in all.
  EXPECT_NEAR(swapFrame, 50, 2);
  EXPECT_NEAR(static_cast<int>(trace.size()), 150, 4);
  for (int i = 1; i < swapFrame; ++i) EXPECT_GE(trace[i], trace[i - 1]);
  // Skips the 50 frames of the hold and 2 of slack: with the swap at frame 50, the first
  // comparison is trace[102] against trace[101].
  for (std::size_t i = swapFrame + 52; i < trace.size(); ++i) EXPECT_LE(trace[i], trace[i - 1]);

  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_TRUE(active("SirenOnButton"));
  EXPECT_FALSE(active("SirenOffButton"));
  EXPECT_TRUE(active("PauseButton"));
}

struct SoundCase {
  std::optional<int> sound;  // nullopt: no stored value
  bool sounds;
};

class SirenTable : public TruckInHandlerTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(SirenTable, the_sound_switch_decides_whether_the_siren_sounds_at_the_end) {
  const SoundCase c = GetParam();
  setUp();
  // Stored after the zone's first frame, so the zone has to read the switch later than its start.
  if (c.sound) sc::Prefs::setInt("Sound", *c.sound);
  siren->Play();  // a siren left sounding is stopped when sound is off
  boarding->onTriggerEnter(tagged("Player"));
  runFor(4);
  ASSERT_TRUE(zoneDone());
  EXPECT_EQ(siren->isPlaying(), c.sounds);
  EXPECT_EQ(active("SirenOnButton"), c.sounds);
  EXPECT_EQ(active("SirenOffButton"), !c.sounds);
}

// Only 0 silences it: a missing key reads 1, and any other value counts as on.
INSTANTIATE_TEST_SUITE_P(Switch, SirenTable,
                         testing::Values(SoundCase{1, true}, SoundCase{0, false},
                                         SoundCase{2, true}, SoundCase{std::nullopt, true}));

TEST_F(TruckInHandlerTest, only_an_object_tagged_player_starts_the_fade) {
  setUp();
  for (const char* tag : {"Main", "park2", "Untagged"}) boarding->onTriggerEnter(tagged(tag));
  // Longer than a whole fade, so one started by a wrong tag would have ended and hidden the zone
  // by now.
  runFor(4);
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_TRUE(active("BoardingZoneWalker"));
  EXPECT_FALSE(active("BoardingZoneVan1"));
  EXPECT_FALSE(zoneDone());
}

TEST_F(TruckInHandlerTest, a_second_entry_starts_a_second_fade_over_the_first) {
  setUp();
  sc::Collider& player = tagged("Player");
  boarding->onTriggerEnter(player);
  runFor(1.5);  // the first fade holds the full fade
  ASSERT_EQ(alpha(), 1.0f);
  boarding->onTriggerEnter(player);
  EXPECT_EQ(alpha(), 0.0f);
  // This is 1.75 s into the first fade, still within its hold, so an alpha near 0.25 can only come
  // from the second.
  runFor(0.25);
  EXPECT_NEAR(alpha(), 0.25f, 0.05f);  // the second fade is on its way in

  runFor(4);
  EXPECT_TRUE(zoneDone());
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_FALSE(active("BoardingZoneWalker"));
  EXPECT_TRUE(active("BoardingZoneVan1"));
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_TRUE(active("PauseButton"));
}

TEST_F(TruckInHandlerTest, the_director_brings_out_the_vehicles_of_the_zone_that_started_last) {
  play(3, 0);
  fade = &make("Fade", false).addComponent<sc::Image>();
  zone("FirstZone");
  // Lets the first zone start before the second exists, which fixes the order in which they claim
  // the instance.
  frames(1);
  game::TruckInHandler& second = zone("SecondZone");
  frames(1);
  EXPECT_EQ(game::TruckInHandler::instance.get(), &second);

  director->enableAmbulance();
  EXPECT_TRUE(active("SecondZoneVan1"));
  EXPECT_TRUE(active("SecondZoneVan2"));
  EXPECT_FALSE(active("FirstZoneVan1"));
}

TEST_F(TruckInHandlerTest, left_empty_it_sounds_the_active_siren_the_siren_buttons_switch) {
  setUp();
  // A parked vehicle's siren, inactive and made first, is not the one boarded.
  auto& parked = make("SirenSource", false).addComponent<sc::AudioSource>();
  boarding->SirenSource = nullptr;
  for (const int sound : {0, 1}) {
    sc::Prefs::setInt("Sound", sound);
    game::TruckInHandler& z = zone("Zone" + std::to_string(sound));
    z.SirenSource = nullptr;
    frames(1);
    // With sound off the siren must be playing beforehand to show that the zone stops it. The pass
    // with sound on then begins with it silent and shows that the zone starts it.
    if (sound == 0) siren->Play();
    z.onTriggerEnter(tagged("Player"));
    runFor(4);
    ASSERT_FALSE(obj("Zone" + std::to_string(sound)).activeSelf());
    EXPECT_EQ(siren->isPlaying(), sound == 1) << sound;
    EXPECT_FALSE(parked.isPlaying()) << sound;
  }
  director->SiranSoundOn();  // the buttons stop what the zone started
  EXPECT_FALSE(siren->isPlaying());
}

}  // namespace
