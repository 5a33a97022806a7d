#pragma once
// The main menu: the hub of the front end. Its first frame restores normal time and volume,
// opens on the garage when the level selection's back button sent the player here, covers the
// first start's app-open ad, applies the stored sound and music switches, asks twice for the
// banner and reports the start to analytics. Lives as long as the main-menu scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string_view>
#include <vector>

namespace sc {
class AudioSource;
}

namespace game {

class MainMenu : public sc::Component {
public:
  sc::Ref<sc::GameObject> Exitdialog;             // inactive at start
  sc::Ref<sc::GameObject> VehicleSelectionPanel;  // the garage panel
  sc::Ref<sc::GameObject> settingPanel;           // inactive at start
  sc::Ref<sc::GameObject> controlsPanel;          // over the settings, inactive at start
  sc::Ref<sc::GameObject> mainMenuPanel;
  sc::Ref<sc::GameObject> blackAd;        // the black cover of the first start
  sc::Ref<sc::GameObject> splash_screen;  // the menu's own splash overlay, active at start
  sc::Ref<sc::GameObject> audio;          // the music object, active while music is on
  sc::Ref<sc::AudioSource> As;            // plays the click
  sc::Ref<sc::AudioSource> source;        // the music
  sc::AudioClip Ac;                       // the click
  // The switches' faces: element 1 shows while the switch is on, element 0 while it is off.
  std::vector<sc::Ref<sc::GameObject>> SoundToggle;
  std::vector<sc::Ref<sc::GameObject>> MusicToggle;

  // Open the next main-menu start on the garage panel (set by the level selection's back).
  static inline bool isvechile = false;
  // True until the first main-menu start of the process has shown the black cover.
  static inline bool appOpenAdsCall = true;

  static void describe(sc::TypeBuilder<MainMenu>& t);

  void onStart() override;

  void Play();
  void Setting();
  void OkSetting();
  // The controls page over the settings; the settings' ad box makes way for its table.
  void OpenControls();
  void CloseControls();
  void SoundToggleFunction();
  void MusicToggleFunction();
  void Exit();
  void No();
  void Yes();
  void Rateus();
  void Moregame();
  void PrivacyPolicy();
  void Privacy();
  void SelectCar(int index);
  void SplashScreenoff();

private:
  int bannercounter = 0;  // banner requests this menu has made

  void playClickSound();
  void CheckToggleSound();
  void CheckToggleMusic();
  void BlackOff();
  sc::Sequence ShowBanner();
  void openLink(std::string_view url);
};

}  // namespace game
