#include "app/Session.h"
#include "core/DesktopKeys.h"
#include "platform/audio/AudioBackend.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using sctest::readText;
using sctest::writeText;

class SessionStores : public ::testing::Test {
protected:
  SessionStores() {
    std::string name = (fs::temp_directory_path() / "sirencity-session-XXXXXX").string();
    root = ::mkdtemp(name.data());
    data = root / "data";
    config = root / "config";
  }
  ~SessionStores() override { fs::remove_all(root); }
  fs::path root, data, config;
};

// An older build kept the window mode and the ad service in the game's store: the first start
// reads them from there into the preferences, later starts read the preferences only.
TEST_F(SessionStores, the_two_moved_keys_are_read_from_the_old_store_once) {
  fs::create_directories(data);
  writeText(data / "settings.json",
            R"({"window_fullscreen": 1, "ad_service": "none", "TotalCash": 700, "Sound": 0})");
  {
    app::Session s;
    s.openStore(data, config);
    EXPECT_EQ(game::desktop::window_fullscreen.get(), 1);
    EXPECT_EQ(game::desktop::ad_service.get(), "none");
    EXPECT_EQ(sc::DesktopPrefs::store().file(), config / sc::DesktopPrefs::kFileName);
    // The game's own keys stay where they are.
    EXPECT_FALSE(sc::DesktopPrefs::hasKey("TotalCash"));
    EXPECT_FALSE(sc::DesktopPrefs::hasKey("Sound"));
    EXPECT_EQ(sc::Prefs::getInt("TotalCash"), 700);
    game::desktop::window_fullscreen.set(0);  // F11 back to a window
  }
  {
    app::Session s;
    s.openStore(data, config);
    EXPECT_EQ(game::desktop::window_fullscreen.get(), 0) << "the old store's 1 is not read again";
    EXPECT_EQ(sc::Prefs::getInt("window_fullscreen"), 1) << "the old value is left, not lost";
  }
  EXPECT_NE(readText(config / "preferences.json").find("\"window_fullscreen\": 0"),
            std::string::npos);
}

// The stored volumes reach the audio layer as the stores open, before any scene plays a sound.
TEST_F(SessionStores, opening_gives_the_audio_layer_the_stored_volumes) {
  struct Case {
    const char* file;
    float effects, music;
  };
  const Case cases[] = {
      {R"({"effects_volume": 30, "music_volume": 120})", 0.3f, 1.0f},
      {R"({"music_volume": -4})", 1.0f, 0.0f},
      {R"({"effects_volume": "loud"})", 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    fs::create_directories(config);
    writeText(config / "preferences.json", c.file);
    {
      app::Session s;
      s.openStore(data, config);
      EXPECT_FLOAT_EQ(sc::Audio::groupGain(sc::AudioGroup::Effects), c.effects) << c.file;
      EXPECT_FLOAT_EQ(sc::Audio::groupGain(sc::AudioGroup::Music), c.music) << c.file;
    }
    fs::remove_all(config);
  }
  sc::Audio::setGroupGain(sc::AudioGroup::Effects, 1.0f);
  sc::Audio::setGroupGain(sc::AudioGroup::Music, 1.0f);
}

// With --data-dir (one folder) and for the scenario runner's start(), both files sit together.
TEST_F(SessionStores, one_folder_holds_both_files_when_no_config_folder_is_given) {
  app::Session s;
  s.openStore(data);
  game::desktop::ad_service.set("none");
  sc::Prefs::setInt("TotalCash", 5);
  EXPECT_TRUE(fs::exists(data / "preferences.json"));
  EXPECT_TRUE(fs::exists(data / "settings.json"));
  EXPECT_FALSE(fs::exists(config));
}

}  // namespace
