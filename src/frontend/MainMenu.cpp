/*
 * Runs the main menu's start-up and its button handlers. The start settles time, volume and the
 * stored switches, then two static flags, which outlive the scene, decide whether the garage opens
 * and whether the black cover shows. Most handlers play a click and then show or hide a panel,
 * open a link or bring the ad box up or down. The two switch handlers write the stored key first
 * and then redraw from it, so the faces follow the store.
 */
#include "frontend/MainMenu.h"

#include "ads/AdsManager.h"
#include "core/ProgressKeys.h"
#include "core/StoreLinks.h"
#include "frontend/LinkSettings.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/services/Log.h"

#include <sstream>

namespace game {

namespace {
constexpr double kBlackCover = 0.4;  // scaled seconds the first start's black cover shows
constexpr double kBannerGap = 2.0;   // real seconds between the two banner requests
constexpr int kBannerRequests = 2;

// Element 1 shows while the switch is on, element 0 while it is off.
void showFaces(const std::vector<sc::Ref<sc::GameObject>>& faces, bool on) {
  if (faces.size() > 0) sc::setActive(faces[0], !on);
  if (faces.size() > 1) sc::setActive(faces[1], on);
}

// Streams the number instead of using std::to_string, so a scale of 1 logs as "1" and not
// "1.000000".
std::string numberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Null while no ads manager exists, so each caller tests it and the menu works without ads.
AdsManager* ads() { return AdsManager::instance.get(); }
}  // namespace

// BlackOff is registered although it is private, because the start schedules it by that name.
void MainMenu::describe(sc::TypeBuilder<MainMenu>& t) {
  t.field("Exitdialog", &MainMenu::Exitdialog)
      .field("VehicleSelectionPanel", &MainMenu::VehicleSelectionPanel)
      .field("settingPanel", &MainMenu::settingPanel)
      .field("controlsPanel", &MainMenu::controlsPanel)
      .field("mainMenuPanel", &MainMenu::mainMenuPanel)
      .field("blackAd", &MainMenu::blackAd)
      .field("splash_screen", &MainMenu::splash_screen)
      .field("audio", &MainMenu::audio)
      .field("As", &MainMenu::As)
      .field("source", &MainMenu::source)
      .field("Ac", &MainMenu::Ac)
      .field("SoundToggle", &MainMenu::SoundToggle)
      .field("MusicToggle", &MainMenu::MusicToggle)
      .field("bannercounter", &MainMenu::bannercounter)
      .op("Play", &MainMenu::Play)
      .op("Setting", &MainMenu::Setting)
      .op("OkSetting", &MainMenu::OkSetting)
      .op("OpenControls", &MainMenu::OpenControls)
      .op("CloseControls", &MainMenu::CloseControls)
      .op("SoundToggleFunction", &MainMenu::SoundToggleFunction)
      .op("MusicToggleFunction", &MainMenu::MusicToggleFunction)
      .op("Exit", &MainMenu::Exit)
      .op("No", &MainMenu::No)
      .op("Yes", &MainMenu::Yes)
      .op("Rateus", &MainMenu::Rateus)
      .op("Moregame", &MainMenu::Moregame)
      .op("PrivacyPolicy", &MainMenu::PrivacyPolicy)
      .op("Privacy", &MainMenu::Privacy)
      .op("SelectCar", &MainMenu::SelectCar)
      .op("SplashScreenoff", &MainMenu::SplashScreenoff)
      .op("BlackOff", &MainMenu::BlackOff)
      .op("ShowBanner", &MainMenu::ShowBanner);
}

void MainMenu::onStart() {
  // The gameplay scene's pause panel may have left the listener silent.
  sc::Audio::setListenerVolume(1.0f);
  // Logged before the reset below, so the line shows the scale the previous scene left behind.
  sc::log("TimeScale:" + numberText(sc::Time::timeScale()));
  if (keys::Music.get() == 0 && source) source->Stop();
  // Must come before the black cover is scheduled: its delay counts scaled seconds and would not
  // run out at a scale of 0.
  sc::Time::setTimeScale(1.0);
  if (isvechile) {
    sc::setActive(VehicleSelectionPanel, true);
    sc::setActive(mainMenuPanel, false);
    sc::setActive(splash_screen, false);
    // The flag is static and survives scene loads; left set, it would send each later menu start
    // to the garage as well.
    isvechile = false;
  }
  // Covers the app-open ad that the boot screen brings up with the first main menu.
  if (appOpenAdsCall) {
    sc::setActive(blackAd, true);
    invoke("BlackOff", kBlackCover);
    appOpenAdsCall = false;
  }
  CheckToggleMusic();
  CheckToggleSound();
  startSequence(ShowBanner());
  sc::Analytics::current().progressionEvent(sc::ProgressionStatus::Start, "MainMEnu_Start");
}

void MainMenu::playClickSound() {
  // The switch is read at each press, so a change in the settings takes effect with the next
  // click.
  if (keys::Sound.get() == 1 && As) As->PlayOneShot(Ac);
}

void MainMenu::Play() {
  playClickSound();
  sc::setActive(VehicleSelectionPanel, true);
  sc::setActive(mainMenuPanel, false);
}

void MainMenu::Setting() {
  playClickSound();
  sc::setActive(settingPanel, true);
  if (ads()) ads()->ShowMrecBanner();
}

void MainMenu::OkSetting() {
  playClickSound();
  sc::setActive(settingPanel, false);
  if (ads()) ads()->HideMrecBanner();
}

void MainMenu::OpenControls() {
  playClickSound();
  sc::setActive(controlsPanel, true);
  // The settings panel stays open underneath, which is why closing the controls brings the ad box
  // back instead of leaving it hidden.
  if (ads()) ads()->HideMrecBanner();
}

void MainMenu::CloseControls() {
  playClickSound();
  sc::setActive(controlsPanel, false);
  if (ads()) ads()->ShowMrecBanner();
}

void MainMenu::CheckToggleSound() { showFaces(SoundToggle, keys::Sound.get() == 1); }

// A value other than 1 counts as off. The whole music object goes inactive with the switch, not
// just the switch's face.
void MainMenu::CheckToggleMusic() {
  const bool on = keys::Music.get() == 1;
  showFaces(MusicToggle, on);
  sc::setActive(audio, on);
}

void MainMenu::SoundToggleFunction() {
  const int stored = toggleSwitch(keys::Sound);
  // Has to follow the toggle, since it reads the stored key again to choose the face.
  CheckToggleSound();
  sc::log(std::to_string(stored));
}

void MainMenu::MusicToggleFunction() {
  const int stored = toggleSwitch(keys::Music);
  CheckToggleMusic();
  sc::log(std::to_string(stored));
}

void MainMenu::Exit() {
  playClickSound();
  sc::setActive(Exitdialog, true);
  if (ads()) ads()->ShowMrecBanner();
}

void MainMenu::No() {
  playClickSound();
  sc::setActive(Exitdialog, false);
  if (ads()) ads()->HideMrecBanner();
}

void MainMenu::Yes() {
  playClickSound();
  sc::App::quit();
}

void MainMenu::Rateus() {
  playClickSound();
  openLink(StoreLinks::ownStorePage());
}

void MainMenu::Moregame() {
  playClickSound();
  openLink(LinkSettings::developerPage());
}

// Opens the maker's home page, whatever the name suggests; Privacy is the handler that opens the
// policy.
void MainMenu::PrivacyPolicy() {
  playClickSound();
  openLink(LinkSettings::homePage());
}

void MainMenu::Privacy() {
  playClickSound();
  openLink(LinkSettings::privacyPolicy());
}

// Stores the index as given, with no range check and no click, so the caller must pass a valid
// one.
void MainMenu::SelectCar(int index) { keys::Equiped.set(index); }

void MainMenu::SplashScreenoff() { sc::setActive(splash_screen, false); }

void MainMenu::BlackOff() { sc::setActive(blackAd, false); }

// The wait follows each pass: request at 0 seconds, request at 2, end at 4. Real seconds keep the
// gap independent of the time scale.
sc::Sequence MainMenu::ShowBanner() {
  for (int pass = 0; pass < kBannerRequests; ++pass) {
    // The counter belongs to the menu and not to the run: the first run takes it from 0 to 2, and
    // a further run then only waits. It also counts passes made while there is no ads manager.
    if (bannercounter <= 1) {
      if (ads()) ads()->ShowBanner();
      ++bannercounter;
    }
    co_await sc::realSeconds(kBannerGap);
  }
}

void MainMenu::openLink(std::string_view url) { StoreLinks::open(url); }

SC_REGISTER_COMPONENT(MainMenu)

}  // namespace game
