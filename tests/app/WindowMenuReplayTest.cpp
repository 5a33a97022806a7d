// A window's recording replayed headless runs the window's menu input: the keyboard's focus
// draws its ring into the world and presses with Confirm, so the replay must do both as the
// window did, and must not tap the focused button a second time from the recording.
#include "app/GameShortcuts.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/StateHash.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/scene/GameObject.h"
#include "platform/services/App.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <unistd.h>

#include <filesystem>

namespace {
namespace fs = std::filesystem;

// A dialog's two buttons: its ok (where the focus starts) and another.
class ReplayDialog : public sc::Component {
public:
  int oks = 0, others = 0;
  static void describe(sc::TypeBuilder<ReplayDialog>& t) {
    t.op("OK", &ReplayDialog::OK).op("Other", &ReplayDialog::Other);
  }
  void OK() { ++oks; }
  void Other() { ++others; }
};
SC_REGISTER_COMPONENT(ReplayDialog)

// A 1920x1080 window's dialog: [Other] on the left, [OK] on the right, and the window's menu
// input in front of whatever the test adds.
struct WindowDialog {
  WindowDialog() {
    reset();
    sc::Pointer::setScreenSize({1920, 1080});
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<sc::Canvas>();
    dialog = &world.createObject("Dialog").addComponent<ReplayDialog>();
    button(canvas, "Other", {500, 300});
    button(canvas, "OK", {1400, 300});
    app::addWindowMenuInput(world);
  }
  ~WindowDialog() { reset(); }
  static void reset() {
    sc::Input::reset();
    sc::Pointer::reset();
    sc::Bindings::reset();
    sc::App::resetQuit();
  }
  void button(sc::GameObject& canvas, const std::string& op, glm::vec2 centre) {
    sc::GameObject& o = world.createObject(op, &canvas);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = centre;
    r.size = {300, 120};
    o.addComponent<sc::Image>();
    o.addComponent<sc::Button>().onClick.push_back({dialog->handle(), op, {}});
  }
  bool ringShown() {
    for (const sc::GameObject* o : world.objects())
      if (o->name() == "Focus Ring") return o->activeInHierarchy();
    return false;
  }
  sctest::ScopedPrefs prefs;
  sc::World world;
  ReplayDialog* dialog = nullptr;
};

class WindowMenuReplayTest : public sctest::TestWorld {
protected:
  WindowMenuReplayTest() {
    std::string name = (fs::temp_directory_path() / "sirencity-menureplay-XXXXXX").string();
    dir = ::mkdtemp(name.data());
  }
  ~WindowMenuReplayTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(WindowMenuReplayTest, the_focus_ring_and_its_confirm_press_replay_as_the_window_had_them) {
  const fs::path file = dir / "window.tape";
  std::uint64_t recordedHash = 0;
  {
    WindowDialog w;
    app::InputRecorder rec(w.world, file);
    app::InputTape header;
    header.window = true;
    ASSERT_EQ(rec.start(header), "");
    w.world.addSystem(&rec);
    // Left moves the focus from the ok to the other button, Enter presses it: keys the window's
    // poll sets between frames.
    const struct {
      int frame;
      sc::Key key;
      bool down;
    } keys[] = {{2, sc::Key::Left, true},
                {3, sc::Key::Left, false},
                {5, sc::Key::Enter, true},
                {6, sc::Key::Enter, false}};
    for (int i = 0; i < 8; ++i) {
      for (const auto& k : keys)
        if (k.frame == i) sc::Input::setKey(k.key, k.down);
      rec.frameTime(0.02);
      w.world.step(0.02);
    }
    w.world.removeSystem(&rec);
    ASSERT_TRUE(w.ringShown());
    ASSERT_EQ(w.dialog->others, 1);
    ASSERT_EQ(w.dialog->oks, 0);
    recordedHash = app::StateHash::of(w.world, w.prefs.store());
    ASSERT_EQ(rec.finish(recordedHash), "");
  }

  app::InputTape tape;
  std::string error;
  ASSERT_TRUE(app::InputTape::read(file, tape, error)) << error;
  for (const app::TapeFrame& f : tape.frames)
    for (const app::TapeRecord& r : f.records)
      EXPECT_NE(r.kind, app::TapeRecord::Kind::Press)
          << "the focus's press is the keys' doing, made again from them: " << r.path;

  // Played back with the window's menu input in front, as the headless replay of a window's
  // recording makes it.
  WindowDialog w;
  app::InputReplay replay(w.world, tape);
  w.world.addSystem(&replay);
  for (int frame = 1; !sc::App::quitRequested(); ++frame) {
    w.world.step(replay.frameTime());
    ASSERT_LE(frame, 8);
  }
  w.world.removeSystem(&replay);
  EXPECT_TRUE(replay.done());
  EXPECT_EQ(w.dialog->others, 1) << "pressed once, as in the window";
  EXPECT_EQ(w.dialog->oks, 0);
  EXPECT_TRUE(w.ringShown());
  EXPECT_EQ(app::StateHash::of(w.world, w.prefs.store()), recordedHash);
}

}  // namespace
