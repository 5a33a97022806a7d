#pragma once
// The garage, a panel of the main-menu scene: browse the emergency vehicles with their price and
// speed, acceleration and handling bars, buy one with cash after a confirmation, earn cash with a
// rewarded video, and equip an owned one, which stores it and moves on to the level selection.
// Vehicles are indexed from 0 in garage order; vehicle 0 is free. Lives as long as the scene.
#include "ads/RewardRecipient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>
#include <vector>

namespace sc {
class AudioSource;
class Image;
class ParticleEffect;
class Text;
}  // namespace sc

namespace game {

class VehicleSelectionController : public sc::Component, public RewardRecipient {
public:
  // Per-vehicle arrays have one entry per vehicle, in garage order, as many as Trucks.
  std::vector<sc::Ref<sc::GameObject>> Trucks;  // the models; only the browsed one is active
  sc::Ref<sc::Image> SpeedImage;                // the stat bars (fill amount)
  sc::Ref<sc::Image> AccelerationImage;
  sc::Ref<sc::Image> HandlingImage;
  std::vector<float> SpeedValue;  // bar targets, 0..1
  std::vector<float> AccelerationValue;
  std::vector<float> HandlingValue;
  sc::Ref<sc::GameObject> LockedImage;         // over a vehicle that is not owned
  sc::Ref<sc::GameObject> BuyBtn;              // shown for a vehicle that is not owned
  sc::Ref<sc::GameObject> SelectBtn;           // shown for an owned vehicle
  sc::Ref<sc::GameObject> AreSurePanel;        // purchase confirmation, inactive at start
  sc::Ref<sc::GameObject> NotEnoughCashPanel;  // inactive at start
  sc::Ref<sc::GameObject> previousBtn;
  sc::Ref<sc::GameObject> NextBtn;
  sc::Ref<sc::GameObject> main_menu;          // the main menu's panel, for "backmm"
  sc::Ref<sc::GameObject> uiObjectContainer;  // garage widgets that UIShow and UIHide switch
  std::vector<int> CashToBuy;                 // prices
  sc::Ref<sc::Text> TruckCashText;            // the browsed vehicle's price
  sc::Ref<sc::Text> TotalCash;                // the balance
  // Optional: the browsed vehicle's name (its model object's name), the box around its price,
  // hidden for an owned vehicle, and the mark shown instead ("Owned", or "Selected" for the
  // equipped one).
  sc::Ref<sc::Text> VehicleName;
  sc::Ref<sc::GameObject> PriceTag;
  sc::Ref<sc::Text> OwnedMark;
  sc::Ref<sc::AudioSource> ClickSource;
  sc::Ref<sc::AudioSource> woosh;
  sc::Ref<sc::AudioSource> unlock;  // the purchase fanfare
  sc::Ref<sc::ParticleEffect> confetti;
  sc::Ref<sc::ParticleEffect> smoke;

  // The garage that a watched rewarded video pays, set on its first frame.
  static inline sc::Ref<VehicleSelectionController> instance;

  static void describe(sc::TypeBuilder<VehicleSelectionController>& t);

  void onStart() override;

  void BtnActions(std::string name);
  void aumbulanceselect();
  void WatchVideo();
  void CompleteMethod() override;
  void UpdateCashText();
  void UIShow();
  void UIHide();

private:
  int pointer = 0;  // the browsed vehicle

  int price() const;
  void browse(int step);
  void refresh();
  void showNameAndMark();
  void PlayClick();
  void PlayWhoosh();
  sc::Sequence DataFillCar(sc::Ref<sc::Image> image, float target);
  sc::Sequence loadlevelseletion();
};

}  // namespace game
