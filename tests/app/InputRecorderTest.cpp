#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/StateHash.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/WalkInput.h"
#include "platform/services/App.h"
#include "platform/ui/Widgets.h"
#include "support/Files.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {
namespace fs = std::filesystem;

// Something at the start of a frame that acts as an autoplay does: taps and driving input.
class Hand : public sc::WorldSystem {
public:
  std::map<std::uint64_t, std::function<void()>> at;
  sc::World* world = nullptr;
  void beginFrame() override {
    if (auto it = at.find(world->clock().frameCount()); it != at.end()) it->second();
  }
};

// What the game's hooks read each frame, written down after every input system has had its turn.
class Reader : public sc::WorldSystem {
public:
  std::vector<std::string> seen;
  sctest::Probe* probe = nullptr;
  void beginFrame() override {
    const sc::DriveState d = sc::DriveInput::get();
    const glm::vec2 w = sc::WalkInput::get();
    const glm::vec2 p = sc::Pointer::position();
    seen.push_back(std::to_string(sc::Input::key(sc::Key::Space)) +
                   std::to_string(sc::Input::keyDown(sc::Key::Space)) +
                   std::to_string(sc::Input::keyUp(sc::Key::Space)) + " r " +
                   std::to_string(sc::Input::key(sc::Key::R)) +
                   std::to_string(sc::Input::keyDown(sc::Key::R)) +
                   std::to_string(sc::Input::keyUp(sc::Key::R)) + " pointer " +
                   std::to_string(sc::Pointer::held()) + std::to_string(sc::Pointer::pressed()) +
                   " " + std::to_string(p.x) + "," + std::to_string(p.y) + " drive " +
                   std::to_string(d.throttle) + "," + std::to_string(d.steer) + "," +
                   std::to_string(d.brake) + " walk " + std::to_string(w.x) + "," +
                   std::to_string(w.y) + " bumps " + std::to_string(probe->counter));
  }
};

// A world with a button under a panel; its press bumps a probe, which also moves its object.
struct Game {
  Game() {
    sc::Input::reset();
    sc::Pointer::reset();
    sc::DriveInput::reset();
    sc::WalkInput::reset();
    sc::App::resetQuit();
    auto& panel = world.createObject("Panel");
    auto& go = world.createObject("Go", &panel);
    world.createObject("Go", &panel).addComponent<sc::Button>();  // a namesake before it
    button = &go.addComponent<sc::Button>();
    probe = &world.createObject("Board").addComponent<sctest::Probe>();
    button->onClick.push_back({probe->handle(), "Bump", {}});
    button->whileHeld.push_back({probe->handle(), "Add", sc::OpArg::of(10)});
    reader.probe = probe;
    early.probe = probe;
    // What a system ahead of the autoplay reads, in every frame.
    world.addSystem(&early);
    gameSide.world = &world;
    gameSide.at[7] = [] { sc::DriveInput::reset(); };
    // A press the UI input routes is its input's doing, made again from that input in a replay:
    // not a tap to record.
    ui.world = &world;
    ui.at[9] = [this] {
      const sc::Button::RoutedPresses routed;
      button->press();
    };
    world.addSystem(&ui);
  }
  ~Game() {
    world.removeSystem(&ui);
    world.removeSystem(&early);
    sc::Input::reset();
    sc::Pointer::reset();
    sc::DriveInput::reset();
    sc::WalkInput::reset();
    sc::App::resetQuit();
  }
  sctest::ScopedPrefs prefs;
  sc::World world;
  sc::Button* button = nullptr;
  sctest::Probe* probe = nullptr;
  Reader reader;
  Reader early;
  Hand gameSide;  // the game's own doings after the input systems
  Hand ui;        // the UI input, first of all
};

class InputRecorderTest : public sctest::TestWorld {
protected:
  InputRecorderTest() {
    std::string name = (fs::temp_directory_path() / "sirencity-record-XXXXXX").string();
    dir = ::mkdtemp(name.data());
  }
  ~InputRecorderTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(InputRecorderTest, a_replay_gives_the_frames_the_input_they_had_and_ends_at_the_same_hash) {
  const fs::path file = dir / "run.tape";
  std::vector<std::string> recorded, recordedEarly;
  std::uint64_t recordedHash = 0;
  {
    Game g;
    g.prefs.store().setInt("TotalCash", 300);
    Hand hand;
    hand.world = &g.world;
    // Taps made straight on the button, one of them twice in a frame; driving and walking.
    hand.at[2] = [&] { g.button->press(); };
    hand.at[4] = [&] {
      g.button->press();
      g.button->press();
      sc::DriveInput::set(0.75f, -0.25f, 0.0f);
    };
    hand.at[6] = [&] {
      sc::WalkInput::set({0.5f, 0.5f});
      g.button->hold();  // a turn button held, as the robot autoplay holds one
    };
    // The game itself zeroes the driving input later in frame 7 (gameSide); the hand writes
    // the same value again in frame 8, which the replay must put back though it did not change.
    hand.at[8] = [&] { sc::DriveInput::set(0.75f, -0.25f, 0.0f); };
    // A key the hand holds inside frames 5 to 7, as the robot autoplay holds Space: systems
    // ahead of it see it go down a frame later than those after it, and the replay keeps that.
    hand.at[5] = [] { sc::Input::setKey(sc::Key::R, true); };
    hand.at[7] = [] { sc::Input::setKey(sc::Key::R, false); };
    g.world.addSystem(&hand);
    app::InputRecorder rec(g.world, file);
    app::InputTape header;
    header.store = app::InputTape::storeText(g.prefs.store());
    ASSERT_EQ(rec.start(header), "");
    g.world.addSystem(&rec);
    g.world.addSystem(&g.gameSide);
    g.world.addSystem(&g.reader);
    const double dts[] = {0.02, 0.016, 0.033, 0.02, 0.05, 0.02, 0.02, 0.02, 0.02, 0.017};
    for (std::size_t i = 0; i < std::size(dts); ++i) {
      // The devices between frames, as a window's poll sets them: a key tapped within one
      // poll, a key held, the pointer pressed, dragged and let go.
      if (i == 1) {
        sc::Input::setKey(sc::Key::Space, true);
        sc::Input::setKey(sc::Key::Space, false);
      }
      if (i == 3) sc::Input::setKey(sc::Key::Space, true);
      if (i == 5) sc::Input::setKey(sc::Key::Space, false);
      if (i == 2) sc::Pointer::set(true, {100.5f, 200.25f});
      if (i == 3) sc::Pointer::setPosition({110.0f, 190.0f});
      if (i == 4) sc::Pointer::set(false, {110.0f, 190.0f});
      // The window left and came back, as its loop tells the recorder.
      if (i == 6) rec.away(true);
      if (i == 7) rec.away(false);
      rec.frameTime(dts[i]);
      g.world.step(dts[i]);
      g.probe->transform().setLocalPosition({static_cast<float>(g.probe->counter), 0, 0});
    }
    g.world.removeSystem(&g.reader);
    g.world.removeSystem(&g.gameSide);
    g.world.removeSystem(&rec);
    g.world.removeSystem(&hand);
    recordedHash = app::StateHash::of(g.world, g.prefs.store());
    ASSERT_EQ(rec.finish(recordedHash), "");
    recorded = g.reader.seen;
    recordedEarly = g.early.seen;
    EXPECT_EQ(g.probe->counter, 14);
  }

  app::InputTape tape;
  std::string error;
  ASSERT_TRUE(app::InputTape::read(file, tape, error)) << error;
  ASSERT_EQ(tape.frames.size(), 10u);
  EXPECT_EQ(tape.endHash, recordedHash);
  std::size_t presses = 0, holds = 0;
  for (const app::TapeFrame& f : tape.frames)
    for (const app::TapeRecord& r : f.records)
      if (r.kind == app::TapeRecord::Kind::Press || r.kind == app::TapeRecord::Kind::Hold) {
        ++(r.kind == app::TapeRecord::Kind::Press ? presses : holds);
        EXPECT_EQ(r.path, "Panel/Go");
        EXPECT_EQ(r.n, 1);  // the second active button at that path
      }
  EXPECT_EQ(presses, 3u);
  EXPECT_EQ(holds, 1u);

  Game g;
  tape.seedStore(g.prefs.store());
  app::InputReplay replay(g.world, tape);
  std::vector<std::string> away;
  replay.onAway = [&](bool a) {
    away.push_back(std::to_string(g.world.clock().frameCount()) + (a ? " away" : " back"));
  };
  g.world.addSystem(&replay);
  g.world.addSystem(&g.gameSide);
  g.world.addSystem(&g.reader);
  int frame = 0;
  while (!sc::App::quitRequested()) {
    ++frame;
    const double dt = replay.frameTime();
    g.world.step(dt);
    g.probe->transform().setLocalPosition({static_cast<float>(g.probe->counter), 0, 0});
    ASSERT_LE(frame, 10);
  }
  g.world.removeSystem(&g.reader);
  g.world.removeSystem(&g.gameSide);
  g.world.removeSystem(&replay);
  EXPECT_TRUE(replay.done());
  EXPECT_EQ(g.probe->counter, 14);
  EXPECT_EQ(replay.divergence(), "");
  // Told between frames 6 and 7, and 7 and 8, as the recorded window was.
  EXPECT_EQ(away, (std::vector<std::string>{"6 away", "7 back"}));
  EXPECT_EQ(g.reader.seen, recorded);
  EXPECT_EQ(g.early.seen, recordedEarly);
  EXPECT_NE(recorded, recordedEarly);
  EXPECT_EQ(g.prefs.store().getInt("TotalCash", 0), 300);
  EXPECT_EQ(app::StateHash::of(g.world, g.prefs.store()), recordedHash);
}

TEST_F(InputRecorderTest,
       a_tap_on_a_button_that_is_not_there_is_named_as_where_the_run_went_its_own_way) {
  app::InputTape tape;
  std::string error;
  ASSERT_TRUE(
      app::InputTape::parse("sirencity-input 1\nmode headless\nstore {}\nframe 0.02\n"
                            "frame 0.02\npress 0 Panel/Stop\nend 2 0000000000000000\n",
                            "t", tape, error))
      << error;
  Game g;
  app::InputReplay replay(g.world, tape);
  g.world.addSystem(&replay);
  while (!sc::App::quitRequested()) g.world.step(replay.frameTime());
  g.world.removeSystem(&replay);
  EXPECT_EQ(replay.divergence(), "frame 2 taps button 0 at Panel/Stop, which is not there");
}

TEST_F(InputRecorderTest, a_recording_that_cannot_be_created_says_so_in_one_line) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  struct Case {
    fs::path file;
    const char* message;
  } cases[] = {{dir / "no" / "such" / "folder" / "run.tape", "No such file or directory"},
               {dir / "fifo", "not a regular file"},
               {dir / "folder", "not a regular file"}};
  for (const Case& c : cases) {
    Game g;
    app::InputRecorder rec(g.world, c.file);
    const std::string err = rec.create();
    EXPECT_NE(err.find("cannot write the recording " + c.file.string()), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}

TEST_F(InputRecorderTest, a_run_that_never_finishes_keeps_the_recording_it_would_replace) {
  const fs::path file = dir / "run.tape";
  sctest::writeText(file, "the last recording\n");
  {
    Game g;
    app::InputRecorder rec(g.world, file);
    ASSERT_EQ(rec.start({}), "");
    g.world.addSystem(&rec);
    rec.frameTime(0.02);
    g.world.step(0.02);
    g.world.removeSystem(&rec);
    EXPECT_EQ(sctest::readText(file), "the last recording\n") << "replaced before the end";
  }
  EXPECT_EQ(sctest::readText(file), "the last recording\n");
  EXPECT_EQ(sctest::namesIn(dir), std::vector<std::string>{"run.tape"}) << "a temp file was left";
  {
    Game g;
    app::InputRecorder rec(g.world, file);
    ASSERT_EQ(rec.start({}), "");
    ASSERT_EQ(rec.finish(42), "");
  }
  app::InputTape tape;
  std::string error;
  EXPECT_TRUE(app::InputTape::read(file, tape, error)) << error;
  EXPECT_EQ(tape.endHash, 42u);
  EXPECT_EQ(sctest::namesIn(dir), std::vector<std::string>{"run.tape"});
}

}  // namespace
