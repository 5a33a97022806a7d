/*
 * Checks that key bindings pass from one run of the game to the next through the preferences file.
 * Calling start() begins a run on the fixture's temporary folder, and destroying what it returns
 * ends that run. The bindings and the installed preferences are reached statically, so the tests
 * close one run before they start another.
 */
#include "app/ControlsStore.h"
#include "core/DesktopKeys.h"
#include "platform/input/Bindings.h"
#include "platform/services/Installed.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/SettingsStore.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class ControlsStoreTest : public ::testing::Test {
protected:
  ControlsStoreTest() {
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string t = (fs::temp_directory_path() / "sirencity-controls-XXXXXX").string();
    dir_ = mkdtemp(t.data());
    sc::Bindings::reset();
  }
  ~ControlsStoreTest() override {
    sc::Bindings::reset();
    fs::remove_all(dir_);
  }
  // A run of the game: the preferences file opened, the stored bindings used.
  std::unique_ptr<sc::Installed<sc::DesktopPrefs>> start() {
    auto held = std::make_unique<sc::Installed<sc::DesktopPrefs>>(
        sc::SettingsStore::open(dir_, sc::DesktopPrefs::kFileName));
    // Without this reset, a binding still in memory from the previous run could pass for one read
    // from the file.
    sc::Bindings::reset();
    app::useStoredControls();
    return held;
  }
  fs::path dir_;
};

TEST_F(ControlsStoreTest, a_rebind_is_in_the_file_at_once_and_the_next_run_reads_it_back) {
  {
    auto run = start();
    ASSERT_EQ(sc::Bindings::bind(sc::Action::Throttle, sc::BindSlot::Key, sc::Key::I), "");
  }
  EXPECT_NE(sctest::readText(dir_ / sc::DesktopPrefs::kFileName).find("throttle=i"),
            std::string::npos);
  {
    auto run = start();
    EXPECT_EQ(sc::Bindings::get(sc::Action::Throttle, sc::BindSlot::Key), sc::Key::I);
    sc::Bindings::resetToDefaults();
  }
  {
    auto run = start();
    EXPECT_EQ(sc::Bindings::get(sc::Action::Throttle, sc::BindSlot::Key), sc::Key::Up);
    // The defaults are stored as empty text, so Throttle is on Up again.
    EXPECT_EQ(game::desktop::controls.get(), "");
  }
}

TEST_F(ControlsStoreTest, a_damaged_stored_value_is_reported_and_the_rest_holds) {
  {
    auto run = start();
    // The unknown action sits between two good entries, so this also shows that reading goes on
    // after it.
    game::desktop::controls.set("throttle=i;warp=x;reset=t,none,pad back");
  }
  auto run = start();
  EXPECT_EQ(sc::Bindings::get(sc::Action::Throttle, sc::BindSlot::Key), sc::Key::I);
  EXPECT_EQ(sc::Bindings::get(sc::Action::Reset, sc::BindSlot::Pad), sc::Key::GamepadBack);
  EXPECT_NE(game::desktop::controls.get().find("warp"), std::string::npos)
      << "reading loses nothing: the stored text is only replaced by the next change";
}

}  // namespace
