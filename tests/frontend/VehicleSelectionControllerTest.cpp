/*
 * Opens a garage built from a list of prices and plays through browsing, buying, selecting and
 * earning cash in it. Actions go in by name through one operation, and the results are read from
 * the labels, the active objects, the recorded sounds and the store. Ownership, cash and the
 * equipped vehicle live in the store, which is how they carry over when the scene is loaded again.
 * Browsing also starts the timed filling of the three bars, so several tests depend on how much
 * time they let pass.
 */
#include "ads/RewardRecipient.h"
#include "app/GameSeams.h"
#include "core/SceneFlowWorld.h"
#include "frontend/VehicleSelectionController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace {

using game::VehicleSelectionController;
using nlohmann::json;

const char* kBoot = R"({ "objects": [
  { "name": "AdsManager", "survives": true, "components": [ { "type": "AdsManager" } ] } ] })";

// A garage of as many vehicles as prices. Every vehicle's speed bar aims at 0.6 and its handling
// bar at 1.0; the acceleration bar aims at 0.2, except vehicle 2's, which aims at 0.
std::string garageScene(const std::vector<int>& prices) {
  // These arrays run in parallel: index k stands for the same vehicle in all of them and in the
  // prices.
  json trucks = json::array(), objects = json::array();
  json speed = json::array(), accel = json::array(), handling = json::array();
  for (std::size_t k = 0; k < prices.size(); ++k) {
    const std::string name = "Truck" + std::to_string(k);
    objects.push_back({{"id", name}, {"name", name}, {"active", k == 0}});
    trucks.push_back(name);
    speed.push_back(0.6);
    accel.push_back(k == 2 ? 0.0 : 0.2);
    handling.push_back(1.0);
  }
  // The fill of 0.3 differs from the first step of 0.05, which makes it visible whether a fill has
  // begun.
  for (const char* n : {"Speed", "Acceleration", "Handling"})
    objects.push_back(
        {{"id", n}, {"name", n}, {"components", {{{"type", "Image"}, {"fillAmount", 0.3}}}}});
  for (const char* n : {"Locked", "Buy", "Select", "Next", "MainPanel", "Widgets", "PriceBox"})
    objects.push_back({{"id", n}, {"name", n}});
  // The scene starts the browse buttons as they are for vehicle 0.
  for (const char* n : {"AreSure", "NotEnough", "Previous"})
    objects.push_back({{"id", n}, {"name", n}, {"active", false}});
  for (const char* n : {"Price", "Cash", "Name", "Mark"})
    objects.push_back({{"id", n}, {"name", n}, {"components", {{{"type", "Text"}}}}});
  // Each source gets a clip name of its own, and that name is what the recorded sound lines are
  // matched against.
  const std::pair<const char*, const char*> sources[] = {
      {"Click", "click"}, {"Woosh", "whoosh"}, {"Fanfare", "fanfare"}};
  for (const auto& [n, clip] : sources)
    objects.push_back(
        {{"id", n}, {"name", n}, {"components", {{{"type", "AudioSource"}, {"clip", clip}}}}});
  // Neither effect plays on its own, so one that is playing was started by the controller.
  for (const char* n : {"Confetti", "Smoke"})
    objects.push_back({{"id", n},
                       {"name", n},
                       {"components", {{{"type", "ParticleEffect"}, {"playOnAwake", false}}}}});
  // Every field names an object by its id. CashToBuy takes the prices as given, so the tests set
  // them through the list alone.
  objects.push_back({{"id", "garage"},
                     {"name", "Garage"},
                     {"components",
                      {{{"type", "VehicleSelectionController"},
                        {"Trucks", trucks},
                        {"SpeedImage", "Speed"},
                        {"AccelerationImage", "Acceleration"},
                        {"HandlingImage", "Handling"},
                        {"SpeedValue", speed},
                        {"AccelerationValue", accel},
                        {"HandlingValue", handling},
                        {"LockedImage", "Locked"},
                        {"BuyBtn", "Buy"},
                        {"SelectBtn", "Select"},
                        {"AreSurePanel", "AreSure"},
                        {"NotEnoughCashPanel", "NotEnough"},
                        {"previousBtn", "Previous"},
                        {"NextBtn", "Next"},
                        {"main_menu", "MainPanel"},
                        {"uiObjectContainer", "Widgets"},
                        {"CashToBuy", prices},
                        {"TruckCashText", "Price"},
                        {"TotalCash", "Cash"},
                        {"VehicleName", "Name"},
                        {"PriceTag", "PriceBox"},
                        {"OwnedMark", "Mark"},
                        {"ClickSource", "Click"},
                        {"woosh", "Woosh"},
                        {"unlock", "Fanfare"},
                        {"confetti", "Confetti"},
                        {"smoke", "Smoke"}}}}});
  return json{{"objects", objects}}.dump();
}

// The tests write their cash and ownership before or after open, depending on whether the opening
// itself should see them.
class Garage : public sctest::SceneFlowWorld {
protected:
  // The default garage has five vehicles, the first of them free. A fresh store holds 200, just
  // enough for vehicle 1.
  void open(const std::vector<int>& prices = {0, 200, 1000, 2500, 4000}) {
    useScenes(
        {{"boot.json", 0, {"Boot"}, kBoot},
         {"menu.json", 1, {"Main menu", "MainMenu"}, garageScene(prices)},
         {"sel.json", 2, {"LevelSelection"}, R"({ "objects": [ { "name": "Selection" } ] })"}});
    startIn(1);
    frames(1);
  }
  VehicleSelectionController& garage() {
    return *object("Garage").getComponent<VehicleSelectionController>();
  }
  // Goes through the operation the buttons use, so an action can be sent even while its button is
  // hidden.
  void act(const char* name) { garage().call("BtnActions", sc::OpArg::of(name)); }
  std::string text(const char* name) { return object(name).getComponent<sc::Text>()->text; }
  float fill(const char* name) { return object(name).getComponent<sc::Image>()->fillAmount; }
  // Counts over the whole record, so tests that open more than once compare against an earlier
  // count.
  long played(const std::string& line) const {
    const auto s = soundsPlayed();
    return std::count(s.begin(), s.end(), line);
  }
  bool particles(const char* name) {
    return object(name).getComponent<sc::ParticleEffect>()->isPlaying();
  }

private:
  app::GameSeams seams_;  // as the session installs them: the reward reaches the live garage
};

TEST_F(Garage, fresh_store_shows_200_and_vehicle_0_owned_and_selectable) {
  open();
  EXPECT_EQ(text("Cash"), "200");
  EXPECT_EQ(text("Price"), "0");
  // The default is 0, so the 1 shows that opening the garage wrote the free vehicle down as owned.
  EXPECT_EQ(sc::Prefs::getInt("GunUnlcked0", 0), 1);
  EXPECT_TRUE(activeInHierarchy("Select"));
  EXPECT_FALSE(activeInHierarchy("Buy"));
  EXPECT_FALSE(activeInHierarchy("Locked"));
  EXPECT_EQ(VehicleSelectionController::instance.get(), &garage());
  EXPECT_EQ(fill("Speed"), 0.3f) << "the bars keep the scene's values until the first browse";
}

TEST_F(Garage, opens_on_vehicle_0_whatever_is_equipped) {
  // Vehicle 3 is marked as equipped, yet the garage must still open on the first one.
  sc::Prefs::setInt("Equiped", 3);
  open();
  EXPECT_TRUE(activeInHierarchy("Truck0"));
  EXPECT_EQ(text("Price"), "0");
}

// The garage says which vehicle is browsed and, for an owned one, Owned or Selected in place of
// its price (an owned vehicle never shows a price of 0).
TEST_F(Garage, the_browsed_vehicle_shows_its_name_and_owned_or_selected_instead_of_a_price) {
  sc::Prefs::setInt("TotalCash", 5000);
  open();
  struct Step {
    const char* action;  // "" to look at the garage as it opens
    const char* name;
    const char* mark;  // "" while the price shows
  };
  // Each step builds on the one before. Buy only asks for confirmation, so the price still shows;
  // yes makes the vehicle Owned and select makes it Selected. Going back to vehicle 0 then shows
  // Owned, because only one vehicle is selected at a time.
  const Step steps[] = {
      {"", "Truck0", "Selected"}, {"next", "Truck1", ""},           {"buy", "Truck1", ""},
      {"yes", "Truck1", "Owned"}, {"select", "Truck1", "Selected"}, {"previous", "Truck0", "Owned"},
  };
  for (const Step& st : steps) {
    // Selecting has a method of its own and does not go through the named actions.
    if (std::string(st.action) == "select")
      garage().aumbulanceselect();
    else if (*st.action)
      act(st.action);
    EXPECT_EQ(text("Name"), st.name) << st.action;
    EXPECT_EQ(text("Mark"), st.mark) << st.action;
    // An empty mark starts with the terminating zero, so the price box is expected exactly when
    // there is no mark.
    EXPECT_EQ(activeInHierarchy("PriceBox"), !*st.mark) << st.action;
  }
}

struct Purchase {
  const char* name;
  int price;
  int cash;
  // True when the price is at most the cash, so an equal price still counts.
  bool admitted;
  friend void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }
};

class Buying : public Garage, public ::testing::WithParamInterface<Purchase> {};

TEST_P(Buying, buy_admits_a_price_up_to_the_balance_and_yes_charges_it) {
  const Purchase& p = GetParam();
  sc::Prefs::setInt("TotalCash", p.cash);
  // The price under test belongs to vehicle 1, which one next reaches from the opening.
  open({0, p.price, 5000});
  act("next");
  EXPECT_TRUE(activeInHierarchy("Buy"));
  EXPECT_TRUE(activeInHierarchy("Locked"));
  EXPECT_FALSE(activeInHierarchy("Select"));
  EXPECT_EQ(text("Price"), std::to_string(p.price));
  act("buy");
  EXPECT_EQ(activeInHierarchy("AreSure"), p.admitted);
  EXPECT_EQ(activeInHierarchy("NotEnough"), !p.admitted);
  // A refused purchase ends here: back closes the notice and the cash must be untouched.
  if (!p.admitted) {
    act("back");
    EXPECT_FALSE(activeInHierarchy("NotEnough"));
    EXPECT_EQ(sc::Prefs::getInt("TotalCash", 200), p.cash);
    return;
  }
  act("yes");
  // The default of -1 makes a missing key fail. With 1200 in cash and a price of 1000, 200 must be
  // stored and shown.
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", -1), p.cash - p.price);
  EXPECT_EQ(text("Cash"), std::to_string(p.cash - p.price));
  EXPECT_EQ(sc::Prefs::getInt("GunUnlcked1", 0), 1);
  EXPECT_FALSE(activeInHierarchy("AreSure"));
  EXPECT_TRUE(activeInHierarchy("Select"));
  EXPECT_FALSE(activeInHierarchy("Buy"));
  EXPECT_FALSE(activeInHierarchy("Locked"));
}

// The pair 200 and 201 against a balance of 200 pins the limit from both sides.
INSTANTIATE_TEST_SUITE_P(Garage, Buying,
                         ::testing::Values(Purchase{"exactly_the_balance_leaves_0", 200, 200, true},
                                           Purchase{"below_the_balance", 150, 200, true},
                                           Purchase{"after_two_missions", 1000, 1200, true},
                                           Purchase{"one_above_the_balance", 201, 200, false},
                                           Purchase{"far_above", 5000, 1200, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Garage, no_closes_the_confirmation_without_charging) {
  open();
  act("next");
  act("buy");
  act("no");
  EXPECT_FALSE(activeInHierarchy("AreSure"));
  // The default equals the starting cash, so the check holds whether or not the key has been
  // written.
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 200), 200);
  EXPECT_EQ(sc::Prefs::getInt("GunUnlcked1", 0), 0);
}

TEST_F(Garage, a_bought_vehicle_shows_select_when_browsed_back_to_after_a_restart) {
  open();
  act("next");
  act("buy");
  act("yes");
  // Loading the scene again builds a new controller, which can know about the purchase only from
  // the store.
  sc::Scenes::load(1);
  frames(2);
  act("next");
  EXPECT_TRUE(activeInHierarchy("Select"));
  // Vehicle 2 was not bought, so Select has to go away here and return with the step back to
  // vehicle 1.
  act("next");
  EXPECT_FALSE(activeInHierarchy("Select"));
  act("previous");
  EXPECT_TRUE(activeInHierarchy("Select"));
}

TEST_F(Garage, browsing_to_the_ends_hides_their_buttons_and_a_press_past_an_end_does_nothing) {
  open();
  // Five vehicles make 4 the last index, so Next stays up to vehicle 3 and disappears at 4.
  for (int k = 1; k <= 4; ++k) {
    act("next");
    EXPECT_TRUE(activeInHierarchy("Truck" + std::to_string(k)));
    EXPECT_FALSE(activeInHierarchy("Truck" + std::to_string(k - 1)));
    EXPECT_TRUE(activeInHierarchy("Previous"));
    EXPECT_EQ(activeInHierarchy("Next"), k < 4);
  }
  // The button is hidden by now, so this sends the action itself. The index must stay at 4 and not
  // run past the list.
  act("next");
  EXPECT_TRUE(activeInHierarchy("Truck4"));
  for (int k = 3; k >= 0; --k) {
    act("previous");
    EXPECT_TRUE(activeInHierarchy("Truck" + std::to_string(k)));
    EXPECT_TRUE(activeInHierarchy("Next"));
    EXPECT_EQ(activeInHierarchy("Previous"), k > 0);
  }
  act("previous");
  EXPECT_TRUE(activeInHierarchy("Truck0"));
  EXPECT_EQ(text("Price"), "0");
}

TEST_F(Garage, a_garage_of_two_always_offers_the_way_back) {
  // With two vehicles there is none in the middle, so one step goes from the first end to the last
  // and both buttons have to switch at once.
  open({0, 500});
  act("next");
  EXPECT_FALSE(activeInHierarchy("Next"));
  EXPECT_TRUE(activeInHierarchy("Previous"));
  act("previous");
  EXPECT_TRUE(activeInHierarchy("Next"));
  EXPECT_FALSE(activeInHierarchy("Previous"));
}

TEST_F(Garage, sound_off_hides_smoke_and_whoosh_but_not_the_fanfare_and_confetti) {
  // The numbers serve twice, as the stored switch and as the count of whooshes expected from one
  // browse.
  for (int sound : {1, 0}) {
    sc::Prefs::setInt("Sound", sound);
    open();
    // The record keeps growing over both passes, so only the differences count.
    const long whooshes = played("play whoosh"), clicksBefore = played("play click");
    act("next");
    EXPECT_EQ(played("play whoosh") - whooshes, sound) << "Sound " << sound;
    EXPECT_EQ(particles("Smoke"), sound == 1) << "Sound " << sound;
    const long fanfares = played("play fanfare");
    act("previous");
    act("next");
    // Set after opening, so buy has to go by the stored balance of the moment and not by one
    // remembered from the start.
    sc::Prefs::setInt("TotalCash", 5000);
    act("buy");
    act("yes");
    EXPECT_EQ(played("play fanfare") - fanfares, 1) << "Sound " << sound;
    EXPECT_TRUE(particles("Confetti")) << "Sound " << sound;
    // Five actions have run since the count was taken. With sound on they add two clicks, with
    // sound off none.
    EXPECT_EQ(played("play click") - clicksBefore, sound == 1 ? 2 : 0) << "Sound " << sound;
    // Locks vehicle 1 again. Otherwise the second pass would find it owned and have nothing to
    // buy.
    sc::Prefs::store().setInt("GunUnlcked1", 0);
  }
}

// A target and the number of steps of 0.05 needed to reach it; 0.6 takes 12.
struct Fill {
  float target;
  int steps;
};

TEST_F(Garage, a_bar_rises_005_every_003_scaled_seconds_to_the_first_step_reaching_its_target) {
  // Speed aims at 0.6 (12 steps), acceleration at 0.2 (4), handling at 1.0 (20, a full bar).
  const std::pair<const char*, Fill> bars[] = {
      {"Speed", {0.6f, 12}}, {"Acceleration", {0.2f, 4}}, {"Handling", {1.0f, 20}}};
  open();
  act("next");
  // The browse takes the first step itself, before any time has passed, which is why the loop
  // below begins at step 2.
  for (const auto& [bar, f] : bars) EXPECT_FLOAT_EQ(fill(bar), 0.05f) << bar;
  // Runs four steps beyond the longest fill of 20, so a bar that went on past its target would be
  // caught. Acceleration has to stand at 0.2 from step 4 onwards.
  for (int step = 2; step <= 24; ++step) {
    runFor(0.03);
    for (const auto& [bar, f] : bars)
      EXPECT_NEAR(fill(bar), 0.05f * std::min(step, f.steps), 1e-4) << bar << " step " << step;
  }
}

TEST_F(Garage, a_zero_target_still_takes_one_step) {
  open();
  act("next");
  runFor(1.0);  // the first browse's bars are done
  // Vehicle 2 has the target 0. The bar stood at 0.2 and now reads 0.05, so a browse starts the
  // fill over from empty, and the first step is taken before the target is compared.
  act("next");
  // Long enough for ten steps, so the bar has truly stopped after the first.
  runFor(0.3);
  EXPECT_NEAR(fill("Acceleration"), 0.05f, 1e-4);
}

TEST_F(Garage, each_rewarded_grant_adds_exactly_300_and_shows_it) {
  open();
  // Asks for the recipient the way a grant from outside would find it, and the answer must be the
  // garage now open.
  game::RewardRecipient* recipient = sc::Seam<game::RewardRecipient>::current();
  ASSERT_EQ(recipient, &garage());
  recipient->CompleteMethod();
  EXPECT_EQ(text("Cash"), "500");
  recipient->CompleteMethod();
  // 200 at the start plus two grants of 300 make 800, both in the store and on the label.
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 0), 800);
  EXPECT_EQ(text("Cash"), "800");
}

TEST_F(Garage, a_watched_video_pays_through_the_ad_manager) {
  sc::SimulatedAdSettings ads;
  // The waits below are chosen to outlast these times: 0.5 seconds for a latency of 0.1, and 1.0
  // second for a video of 0.5.
  ads.latency = 0.1;
  ads.watch = 0.5;
  useAdNetwork(ads);
  open();
  runFor(0.5);
  garage().call("WatchVideo");
  // The flag is set as soon as the video is asked for, before any cash is paid.
  EXPECT_EQ(sc::Prefs::getInt("rewardvideo", 0), 1);
  EXPECT_EQ(adCalls().back(), "show rewarded");
  runFor(1.0);
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 0), 500);
  EXPECT_EQ(text("Cash"), "500");
}

TEST_F(Garage,
       select_during_a_fill_stores_the_vehicle_and_loads_the_level_selection_a_second_later) {
  open();
  act("next");
  act("buy");
  act("yes");
  // Moves away and back so that the bars are filling again when the vehicle is selected. The
  // choice must be vehicle 1, and the running fill must not hold up the scene change.
  act("next");
  act("previous");
  garage().call("aumbulanceselect");
  EXPECT_EQ(sc::Prefs::getInt("Equiped", -1), 1);
  // Stops just short of one second, when the garage is still the current scene. Three more frames
  // carry it past.
  runFor(0.96);
  EXPECT_EQ(sceneIndex(), 1);
  frames(3);
  EXPECT_EQ(sceneIndex(), 2);
}

TEST_F(Garage, backmm_returns_to_the_main_panel_and_ui_show_hide_switch_the_widgets) {
  open();
  // Hidden by hand first, so that its return can only come from the action.
  object("MainPanel").setActive(false);
  act("backmm");
  EXPECT_TRUE(activeInHierarchy("MainPanel"));
  EXPECT_FALSE(object("Garage").activeSelf());
  // The action switched the garage off, so it is turned on again before the next operations.
  object("Garage").setActive(true);
  garage().call("UIHide");
  EXPECT_FALSE(activeInHierarchy("Widgets"));
  garage().call("UIShow");
  EXPECT_TRUE(activeInHierarchy("Widgets"));
  // An action name the controller does not know must leave things as they are.
  act("unknown");
  EXPECT_TRUE(activeInHierarchy("Widgets"));
}

}  // namespace
