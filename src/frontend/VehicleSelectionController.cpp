/*
 * Runs the garage screen: button names arrive at BtnActions, browsing moves one index, and the
 * widgets are redrawn from that index and the stored progress keys. The keys hold ownership, cash
 * and the equipped vehicle, so a change is written to them before the display methods run. The
 * stat bars fill in sequences that go on after the method that started them has returned.
 * Selecting a vehicle stores its index and loads the next scene after a delay.
 */
#include "frontend/VehicleSelectionController.h"

#include "ads/AdsManager.h"
#include "core/ProgressKeys.h"
#include "core/SaturatedSum.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
constexpr int kRewardedCash = 300;
constexpr float kFillStep = 0.05f;    // fill added per step
constexpr double kFillWait = 0.03;    // scaled seconds between steps
// Tied to kFillStep: 20 steps of 0.05 add up to 1, so a smaller step needs a larger count.
constexpr int kFillSteps = 20;        // a full bar
constexpr float kFillSlack = 1e-4f;   // twelve steps of 0.05 reach 0.6 despite rounding
constexpr double kSelectDelay = 1.0;  // scaled seconds from select to the level selection

// The garage's own cash key is read with 200, the starting cash.
int balance() { return keys::TotalCash.get(); }

}  // namespace

void VehicleSelectionController::describe(sc::TypeBuilder<VehicleSelectionController>& t) {
  using V = VehicleSelectionController;
  t.field("Trucks", &V::Trucks)
      .field("SpeedImage", &V::SpeedImage)
      .field("AccelerationImage", &V::AccelerationImage)
      .field("HandlingImage", &V::HandlingImage)
      .field("SpeedValue", &V::SpeedValue)
      .field("AccelerationValue", &V::AccelerationValue)
      .field("HandlingValue", &V::HandlingValue)
      .field("LockedImage", &V::LockedImage)
      .field("BuyBtn", &V::BuyBtn)
      .field("SelectBtn", &V::SelectBtn)
      .field("AreSurePanel", &V::AreSurePanel)
      .field("NotEnoughCashPanel", &V::NotEnoughCashPanel)
      .field("previousBtn", &V::previousBtn)
      .field("NextBtn", &V::NextBtn)
      .field("main_menu", &V::main_menu)
      .field("uiObjectContainer", &V::uiObjectContainer)
      .field("CashToBuy", &V::CashToBuy)
      .field("TruckCashText", &V::TruckCashText)
      .field("TotalCash", &V::TotalCash)
      .field("VehicleName", &V::VehicleName)
      .field("PriceTag", &V::PriceTag)
      .field("OwnedMark", &V::OwnedMark)
      .field("ClickSource", &V::ClickSource)
      .field("woosh", &V::woosh)
      .field("unlock", &V::unlock)
      .field("confetti", &V::confetti)
      .field("smoke", &V::smoke)
      .field("pointer", &V::pointer)
      .op("BtnActions", &V::BtnActions)
      .op("aumbulanceselect", &V::aumbulanceselect)
      .op("WatchVideo", &V::WatchVideo)
      .op("CompleteMethod", &V::CompleteMethod)
      .op("UpdateCashText", &V::UpdateCashText)
      .op("UIShow", &V::UIShow)
      .op("UIHide", &V::UIHide);
}

void VehicleSelectionController::onStart() {
  // Comes before showNameAndMark, which reads ownership: on a fresh store vehicle 0 would
  // otherwise show its price tag.
  keys::markOwned(0);
  instance = this;
  UpdateCashText();
  if (TruckCashText) TruckCashText->text = std::to_string(price());
  // The garage always opens on vehicle 0, which is always owned.
  sc::setActive(BuyBtn, false);
  sc::setActive(LockedImage, false);
  sc::setActive(SelectBtn, true);
  showNameAndMark();
}

// An index past Trucks or an empty slot clears the name. With Equiped at 1, an owned vehicle 2
// reads "Owned" and an owned vehicle 1 "Selected"; one that is not owned gets an empty mark and
// its price tag.
void VehicleSelectionController::showNameAndMark() {
  if (VehicleName)
    VehicleName->text = pointer < static_cast<int>(Trucks.size()) && Trucks[pointer]
                            ? Trucks[pointer]->name()
                            : std::string();
  const bool owned = keys::isOwned(pointer);
  sc::setActive(PriceTag, !owned);
  if (OwnedMark)
    OwnedMark->text = !owned                           ? std::string()
                      : keys::Equiped.get() == pointer ? std::string("Selected")
                                                       : std::string("Owned");
}

// A vehicle without an entry in CashToBuy costs 0 rather than reading past the list.
int VehicleSelectionController::price() const {
  if (pointer < 0 || pointer >= static_cast<int>(CashToBuy.size())) return 0;
  return CashToBuy[pointer];
}

void VehicleSelectionController::BtnActions(std::string name) {
  if (name == "next") {
    browse(+1);
  } else if (name == "previous") {
    browse(-1);
  } else if (name == "buy") {
    PlayClick();
    // A balance equal to the price is enough: 500 against 500 opens the confirmation, 499 the
    // other panel.
    sc::setActive(balance() >= price() ? AreSurePanel : NotEnoughCashPanel, true);
  } else if (name == "back") {
    PlayClick();
    sc::setActive(NotEnoughCashPanel, false);
  } else if (name == "backmm") {
    PlayClick();
    sc::setActive(main_menu, true);
    gameObject().setActive(false);
  } else if (name == "yes") {
    // The confirmation opens only when "buy" found the balance enough: no second test here.
    PlayClick();
    // Cash and ownership are both stored before showNameAndMark runs, because it reads the stored
    // ownership. A balance of 700 and a price of 500 leave 200.
    keys::TotalCash.set(saturatedSum(balance(), -price()));
    UpdateCashText();
    keys::markOwned(pointer);
    sc::setActive(AreSurePanel, false);
    if (unlock) unlock->Play();
    if (confetti) confetti->Play();
    sc::setActive(BuyBtn, false);
    sc::setActive(LockedImage, false);
    sc::setActive(SelectBtn, true);
    showNameAndMark();
  } else if (name == "no") {
    PlayClick();
    sc::setActive(AreSurePanel, false);
  }
}

// With three vehicles last is 2: a step of +1 from 1 lands on 2, hides NextBtn and shows
// previousBtn. With no vehicles last is -1, so either step returns before Trucks is indexed.
void VehicleSelectionController::browse(int step) {
  const int last = static_cast<int>(Trucks.size()) - 1;
  const int to = pointer + step;
  // The end buttons are hidden at the ends; a press that still arrives there does nothing.
  if (to < 0 || to > last) return;
  PlayWhoosh();
  sc::setActive(Trucks[pointer], false);
  pointer = to;
  sc::setActive(Trucks[pointer], true);
  // Both browse buttons follow the position, so a garage of two never hides both.
  sc::setActive(NextBtn, pointer < last);
  sc::setActive(previousBtn, pointer > 0);
  refresh();
}

void VehicleSelectionController::refresh() {
  if (TruckCashText) TruckCashText->text = std::to_string(price());
  const bool owned = keys::isOwned(pointer);
  sc::setActive(BuyBtn, !owned);
  sc::setActive(LockedImage, !owned);
  sc::setActive(SelectBtn, owned);
  showNameAndMark();
  // A stat list shorter than Trucks gives 0 for the vehicles it lacks.
  const auto target = [this](const std::vector<float>& values) {
    return pointer < static_cast<int>(values.size()) ? values[pointer] : 0.0f;
  };
  startSequence(DataFillCar(SpeedImage, target(SpeedValue)));
  startSequence(DataFillCar(AccelerationImage, target(AccelerationValue)));
  startSequence(DataFillCar(HandlingImage, target(HandlingValue)));
}

// Both arguments are taken by value, so the suspended sequence keeps its own copies. A target of
// 0.6 is met after twelve steps, about 0.36 scaled seconds; a target above 1 ends at the twentieth
// step instead.
sc::Sequence VehicleSelectionController::DataFillCar(sc::Ref<sc::Image> image, float target) {
  if (!image) co_return;
  image->setFillAmount(0.0f);
  for (int steps = 0;;) {
    image->setFillAmount(image->fillAmount + kFillStep);
    co_await sc::seconds(kFillWait);
    // The image is tested again because it may have gone during the wait.
    if (!image || image->fillAmount >= target - kFillSlack) co_return;
    if (++steps >= kFillSteps) co_return;
  }
}

// Equiped is stored first so that the mark drawn next already reads "Selected". Ownership is not
// tested here: the method expects an owned vehicle, the only kind for which SelectBtn is shown.
void VehicleSelectionController::aumbulanceselect() {
  keys::Equiped.set(pointer);
  showNameAndMark();
  PlayClick();
  startSequence(loadlevelseletion());
}

sc::Sequence VehicleSelectionController::loadlevelseletion() {
  co_await sc::seconds(kSelectDelay);
  sc::Scenes::load("LevelSelection");
}

// Nothing is paid here; the cash is added in CompleteMethod.
void VehicleSelectionController::WatchVideo() {
  keys::rewardvideo.set(1);
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedAd();
}

void VehicleSelectionController::CompleteMethod() {
  keys::TotalCash.set(saturatedSum(balance(), kRewardedCash));
  UpdateCashText();
}

void VehicleSelectionController::UpdateCashText() {
  if (TotalCash) TotalCash->text = std::to_string(balance());
}

void VehicleSelectionController::UIShow() { sc::setActive(uiObjectContainer, true); }
void VehicleSelectionController::UIHide() { sc::setActive(uiObjectContainer, false); }

void VehicleSelectionController::PlayClick() {
  if (keys::Sound.get() == 1 && ClickSource) ClickSource->Play();
}

// The Sound switch governs the smoke as well as the whoosh.
void VehicleSelectionController::PlayWhoosh() {
  if (keys::Sound.get() != 1) return;
  if (woosh) woosh->Play();
  if (smoke) smoke->Play();
}

SC_REGISTER_COMPONENT(VehicleSelectionController)

}  // namespace game
