/*
 * Steps a mission world frame by frame and checks what the player would see and hear: the cut
 * scene and its hand-over, the typed news brief, the typed objective line and the objective panel.
 * Each test builds its scene, advances simulated time with runFor() or frames(), and reads the
 * result through small fixture helpers. Two clocks matter: the hand-over follows scaled game time,
 * so a time scale of 0 holds it back, while typing and the banner passes follow real time and go
 * on.
 */
#include "MissionRig.h"
#include "mission/ObjectivePanelController.h"
#include "mission/TextTyper1.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Reflection.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace {

using mtest::MissionRig;

class CutSceneTest : public MissionRig {
protected:
  // The news typer on a label of the breaking-news overlay, active from the start.
  game::TextTyper1& typer() {
    // Made inactive and switched on only after the clip and the headline label are set, so the
    // typer's first enable already finds what it writes to and plays.
    sc::GameObject& o = make("NewsBrief", false, &obj("BreakingNews"));
    o.addComponent<sc::Text>();
    auto& typing = o.addComponent<sc::AudioSource>();
    typing.clip = {"typing"};
    typing.loop = true;
    auto& t = o.addComponent<game::TextTyper1>();
    t.headline = &label("Headline", &obj("BreakingNews"));
    o.setActive(true);
    return t;
  }
  std::string brief() { return obj("NewsBrief").getComponent<sc::Text>()->text; }
  std::string headline() { return obj("Headline").getComponent<sc::Text>()->text; }
  // Looks at Truck0 alone, so it suits only tests that build with the default vehicle.
  bool held() { return obj("Truck0").getComponent<sc::Rigidbody>()->isKinematic; }
  std::string objective() { return director->ObjText->text; }
  long count(const std::string& line) const {
    return std::count(logLines().begin(), logLines().end(), line);
  }
  // The hand-over's visible state, in one string for a compact expectation.
  std::string view() {
    // The expected strings repeat the order of this list, trailing space included, so a name added
    // here must be added to them too.
    std::string s;
    for (const char* n : {"Truck0", "CutScene4", "Props4", "BrainCam", "TimePenel", "MapCam",
                          "BreakingNews", "PauseButton", "Building1", "Building3"})
      s += std::string(n) + (active(n) ? "+ " : "- ");
    return s;
  }
};

TEST_F(CutSceneTest, mission_four_hands_over_at_eight_seconds_and_shows_building3_two_later) {
  build(4);
  const std::string before = view();
  EXPECT_EQ(before,
            "Truck0+ CutScene4+ Props4- BrainCam- TimePenel- MapCam- BreakingNews+ PauseButton- "
            "Building1+ Building3- ");
  // A frame lasts 0.02 s, so 7.96 s stops two frames short of the hand-over and the next 0.04 s
  // lands on it.
  runFor(7.96);
  EXPECT_FALSE(active("MapCam"));
  runFor(0.04);
  EXPECT_NEAR(world.clock().time(), 8.0, 1e-6);
  EXPECT_EQ(view(),
            "Truck0+ CutScene4- Props4+ BrainCam- TimePenel+ MapCam+ BreakingNews- PauseButton+ "
            "Building1- Building3- ");
  EXPECT_FALSE(obj("Building1").getComponent<sc::Animator>()->enabled());
  EXPECT_FALSE(obj("Building2").getComponent<sc::Animator>()->enabled());
  EXPECT_TRUE(active("Building2"));
  EXPECT_TRUE(siren->isPlaying());
  // The same margin around 10 s: 8 + 1.96 is too early, 8 + 2 brings Building3 and its log line
  // together.
  runFor(1.96);
  EXPECT_FALSE(active("Building3"));
  EXPECT_FALSE(logged("game shuru"));
  runFor(0.04);
  EXPECT_TRUE(active("Building3"));
  EXPECT_TRUE(logged("game shuru"));
}

TEST_F(CutSceneTest, the_siren_starts_at_the_hand_over_even_with_sound_off) {
  sc::Prefs::setInt("Sound", 0);
  build(15);
  runFor(7.02);
  EXPECT_TRUE(siren->isPlaying());
}

TEST_F(CutSceneTest, a_pause_stretches_the_cut_scene_while_the_brief_keeps_typing) {
  build(4);
  typer();
  runFor(0.2);
  world.clock().setTimeScale(0);
  const std::size_t typedAtPause = brief().size();
  runFor(0.3);
  EXPECT_GT(brief().size(), typedAtPause) << "real-time typing goes on while paused";
  // Twenty seconds are far more than the 8 s cut scene, so it would have ended here if it ran on
  // real time.
  runFor(20.0);
  EXPECT_FALSE(active("MapCam"));
  world.clock().setTimeScale(1);
  // Only scaled time counts: 0.2 s before the pause and 7.76 s after it make 7.96 s, just short of
  // 8. The next 0.06 s ends at 8.02 s, within the tolerance below.
  runFor(7.76);
  EXPECT_FALSE(active("MapCam"));
  runFor(0.06);
  EXPECT_TRUE(active("MapCam"));
  EXPECT_NEAR(world.clock().time(), 8.0, 0.03);
}

TEST_F(CutSceneTest, the_banner_sequence_logs_three_passes_two_real_seconds_apart) {
  build(15);
  // By 9.02 s, two seconds after the 7 s cut scene, one pass is logged. The next 4 s run at time
  // scale 0 and still bring two more, so the waits are in real time; ten further seconds add none.
  runFor(9.02);
  EXPECT_EQ(count("loop bahr"), 1);
  EXPECT_EQ(count("loop ander"), 1);
  world.clock().setTimeScale(0);
  runFor(4.0);
  EXPECT_EQ(count("loop bahr"), 3);
  EXPECT_EQ(count("loop ander"), 3);
  runFor(10.0);
  EXPECT_EQ(count("loop bahr"), 3);
}

TEST_F(CutSceneTest, the_typer_shows_the_headline_and_types_the_brief_with_its_sound) {
  build(8);
  typer();
  EXPECT_EQ(headline(), "Earth Quake of mangnitude 6.7");
  EXPECT_EQ(brief(), "C");
  EXPECT_TRUE(obj("NewsBrief").getComponent<sc::AudioSource>()->isPlaying());
  // A wait lasts at least one frame: at 50 frames a second, one character per frame.
  runFor(1.4);
  EXPECT_EQ(brief(), "City Struck by Magnitude 6.7 Earthquake, Many Casualties Reported");
  EXPECT_FALSE(obj("NewsBrief").getComponent<sc::AudioSource>()->isPlaying());
}

TEST_F(CutSceneTest, the_typer_types_anew_on_each_enable_and_keeps_its_texts_outside_the_missions) {
  build(13);
  game::TextTyper1& t = typer();
  // The brief's 51 characters just fit: one on enable and one in each of the 50 frames of this
  // second.
  runFor(1.0);
  EXPECT_EQ(brief(), "A man jumps from the building in a suicide attempt.");
  t.gameObject().setActive(false);
  // For a level outside the missions the typer picks no new texts, so the next enable starts again
  // on those of mission 13.
  sc::Prefs::setInt("levelno", 99);
  t.gameObject().setActive(true);
  EXPECT_EQ(headline(), "Man Jumps from Building, Suicide Attempt");
  EXPECT_EQ(brief(), "A");
  runFor(0.1);
  t.gameObject().setActive(false);  // cut short: the text stays as far as it got
  const std::string partial = brief();
  runFor(1.0);
  EXPECT_EQ(brief(), partial);
  // 51 is the full length of the brief, so a shorter text shows that the disable came in the
  // middle of the typing.
  EXPECT_LT(partial.size(), 51u);
}

TEST_F(CutSceneTest, a_typer_with_no_brief_ever_set_types_nothing_and_stays_silent) {
  build(0);
  typer();
  runFor(0.5);
  EXPECT_EQ(brief(), "");
  EXPECT_FALSE(obj("NewsBrief").getComponent<sc::AudioSource>()->isPlaying());
}

// --- objective typing ------------------------------------------------------------------------

TEST_F(CutSceneTest, an_objective_is_typed_in_real_time_while_the_vehicle_is_held) {
  build(3);
  begin();
  world.clock().setTimeScale(0);
  director->Objective2("Go!");
  EXPECT_EQ(objective(), "G");
  EXPECT_TRUE(held());
  // G appears at the call, o at frame 3 and ! at frame 6, which is 0.12 s. The vehicle is let go
  // one wait later, at frame 9, hence the further 0.06 s.
  runFor(0.12);
  EXPECT_EQ(objective(), "Go!");
  EXPECT_TRUE(held());
  runFor(0.06);
  EXPECT_FALSE(held());
}

TEST_F(CutSceneTest, an_empty_objective_clears_the_line_and_releases_the_vehicle_at_once) {
  build(3);
  begin();
  director->ObjText->text = "old";
  director->Objective2("");
  EXPECT_EQ(objective(), "");
  EXPECT_FALSE(held());
}

TEST_F(CutSceneTest, two_objective_typings_interleave_and_the_first_to_end_releases_the_vehicle) {
  build(3);
  begin();
  // Counted in frames from this call: a at 0, x at 1 when the second call clears the line, b at 3,
  // y at 4. Both typings append to the one line, which gives xby. The first ends at frame 6, the
  // second at 7.
  director->Objective2("ab");
  frames(1);
  director->Objective2("xy");
  EXPECT_EQ(objective(), "x");
  frames(3);
  EXPECT_EQ(objective(), "xby");
  EXPECT_TRUE(held());
  frames(2);  // the first typing waits out its last character and lets go
  EXPECT_FALSE(held());
  frames(1);
  EXPECT_EQ(objective(), "xby");
}

TEST_F(CutSceneTest, typing_keeps_multibyte_characters_whole) {
  build(3);
  begin();
  director->Objective2("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(objective(), "\xC3\xA9");
  runFor(0.2);
  EXPECT_EQ(objective(), "\xC3\xA9t\xC3\xA9");
}

// The two typers of a mission, each as it types today: the objective line one character every
// 0.05 real seconds (three frames of 0.02) in silence with the vehicle held, the news brief one
// character every 0.01 real seconds (each frame) over its looping typing sound.
struct TypingCase {
  const char* name;
  bool news;  // the news typer, else the director's objective line
  std::string text;
  // Joined in order these must give text, because the final check compares the shown line with
  // text itself.
  std::vector<std::string> characters;  // what each step adds
  int framesPerCharacter;
  std::vector<std::string> sounds;  // what the typing plays, start to end
  friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

class MissionTyping : public CutSceneTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(MissionTyping, types_whole_characters_at_its_own_pace_with_its_own_sound) {
  const TypingCase& c = GetParam();
  build(3);
  begin();
  world.clock().setTimeScale(0);  // real-time waits: both type on while the game is paused
  // These watch the objective line and the held vehicle; the news case swaps in the brief and its
  // sound, so one loop below serves both typers.
  std::function<std::string()> shown = [this] { return objective(); };
  std::function<bool()> typing = [this] { return held(); };
  std::size_t mark = soundMark();
  if (c.news) {
    game::TextTyper1& t = typer();
    t.gameObject().setActive(false);
    sc::Prefs::setInt("levelno", 99);  // outside the missions: the typer keeps its brief
    const sc::ObjectResolver none = [](const std::string&) { return nullptr; };
    // An empty return means that the value was accepted. A plain text refers to no object, so the
    // resolver may find nothing.
    ASSERT_EQ(sc::setField(t, *t.type().field("message"), c.text, none), "");
    shown = [this] { return brief(); };
    auto* sound = obj("NewsBrief").getComponent<sc::AudioSource>();
    typing = [sound] { return sound->isPlaying(); };
    // Taken again after the setup, so the sounds of the typer's first enable and its stop are not
    // counted for the case.
    mark = soundMark();
    t.gameObject().setActive(true);
  } else {
    director->Objective2(c.text);
  }
  std::string expected;
  for (std::size_t i = 0; i < c.characters.size(); ++i) {
    expected += c.characters[i];
    for (int f = 0; f < c.framesPerCharacter; ++f) {
      // Checked before the frame is stepped, so the first character must be there as soon as
      // typing starts. For Go! at three frames each, G holds for frames 0 to 2, o for 3 to 5 and !
      // for 6 to 8; at 9 the typing must be over.
      ASSERT_EQ(shown(), expected) << "character " << i << ", frame " << f;
      ASSERT_TRUE(typing()) << "character " << i << ", frame " << f;
      frames(1);
    }
  }
  EXPECT_EQ(shown(), c.text);
  EXPECT_FALSE(typing()) << "over one wait after the last character";
  const auto& played = sc::Audio::silent().played();
  EXPECT_EQ(std::vector<std::string>(played.begin() + static_cast<long>(mark), played.end()),
            c.sounds);
}

// Mixes characters of one to four UTF-8 bytes: 11 characters in 18 bytes. The literal is split
// after the first escape because the letter a would otherwise be read as one more hex digit of it.
const std::string kAccented =
    "\xC3\x87"
    "a br\xC3\xBBle \xE2\x9C\x93\xF0\x9F\x9A\x91";
const std::vector<std::string> kAccentedCharacters = {
    "\xC3\x87", "a", " ", "b", "r", "\xC3\xBB", "l", "e", " ", "\xE2\x9C\x93", "\xF0\x9F\x9A\x91"};

INSTANTIATE_TEST_SUITE_P(
    Typers, MissionTyping,
    ::testing::Values(
        TypingCase{"objective", false, "Go!", {"G", "o", "!"}, 3, {}},
        TypingCase{"objective_multibyte", false, kAccented, kAccentedCharacters, 3, {}},
        TypingCase{
            "news", true, "Fire!", {"F", "i", "r", "e", "!"}, 1, {"loop typing", "stop typing"}},
        TypingCase{"news_multibyte",
                   true,
                   kAccented,
                   kAccentedCharacters,
                   1,
                   {"loop typing", "stop typing"}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- objective panel ------------------------------------------------------------------------

class ObjectivePanel : public CutSceneTest {
protected:
  // Wired while inactive, so enabling finds both objects in place. OKButton starts visible to let
  // a test see the first frame hide it.
  game::ObjectivePanelController& panel() {
    sc::GameObject& o = make("ObjectivePanel", false);
    auto& p = o.addComponent<game::ObjectivePanelController>();
    p.ObjPanel = make("ObjPanel", false);
    p.OKButton = make("OKButton", true);
    o.setActive(true);
    return p;
  }
};

TEST_F(ObjectivePanel, enable_registers_and_the_first_frame_hides_ok) {
  build(3);
  auto& p = panel();
  EXPECT_EQ(game::ObjectivePanelController::instance.get(), &p);
  begin();
  EXPECT_FALSE(active("OKButton"));
}

TEST_F(ObjectivePanel, a_message_shows_on_the_objective_line_then_pauses_and_offers_ok) {
  build(3);
  auto& p = panel();
  begin();
  p.ShowObjectivePanel("Reach the hospital");
  EXPECT_TRUE(active("ObjPanel"));
  EXPECT_TRUE(logged("objective panel"));
  EXPECT_EQ(objective(), "Reach the hospital");
  // The pause must fall between 1.9 s and 2.1 s after the message; until then the game runs on
  // with OK hidden.
  runFor(1.9);
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_FALSE(active("OKButton"));
  runFor(0.2);
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  EXPECT_TRUE(active("OKButton"));
  const std::size_t mark = soundMark();
  p.OK();
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_TRUE(playedSince(mark, "oneshot click"));
  EXPECT_FALSE(active("ObjPanel"));
  EXPECT_FALSE(active("OKButton"));
}

TEST_F(ObjectivePanel, ok_always_resumes_even_without_a_director) {
  auto& p = panel();
  begin();
  // Stopped by hand, and OK() pressed without waiting for the panel's own pause: it must set the
  // scale to 1 in either case.
  world.clock().setTimeScale(0);
  p.ShowObjectivePanel("x");
  p.OK();
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_FALSE(active("ObjPanel"));
}

}  // namespace
