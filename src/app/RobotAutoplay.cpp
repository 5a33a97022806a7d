/*
 * Plays one robot level by itself, from the boot splash to the completion panel, and judges the
 * result from the stored cash and unlocked level. Once per frame beginFrame notes a scene change,
 * checks the time limit, taps through the menus and, in the level, either settles the outcome or
 * hands over to driving, aiming or walking, depending on what is active. Driving and walking share
 * one planned way with its progress marks, which is planned again when the mover or the bay
 * changes. Movement goes out through process-wide input state, so the destructor has to let it go.
 * With keys, new driving and walking input is mostly held back to one decision per period.
 */
#include "app/RobotAutoplay.h"

#include "app/WalkStick.h"
#include "core/SaturatedSum.h"
#include "frontend/RobotProgress.h"
#include "mission/UIManager.h"
#include "platform/input/Input.h"
#include "platform/motion/CharacterController.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/Joystick.h"
#include "platform/motion/VehicleController.h"
#include "platform/motion/WalkInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "world/movecar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

// The road through the menus to a robot level.
const TapStep kRoad[] = {
    {"AdPanel", "Close", -1, nullptr, true},  // a full-screen ad covers everything else
    {"LoadingSecne", "TabToContinue", -1, nullptr, false},
    {"MainMenu", "SplashScreenoff", -1, nullptr, false},
    {"MainMenu", "Play", -1, nullptr, false},
    {"VehicleSelectionController", "aumbulanceselect", -1, nullptr, false},
    {"RobotLevelSelection", "Open", -1, nullptr, false},
    {"RobotLevelSelection", "RobotLevelButton", 0, nullptr, false},
    {"RobotLevelLoader", "TabToContinue", -1, nullptr, false},
};

constexpr double kPhaseLimit = 120.0;  // real seconds any phase may take
constexpr double kKeyPeriod = 0.15;    // keys: real seconds between decisions
constexpr float kAimTolerance = 3.0f;  // degrees the water may be off the fire
constexpr float kPi = 3.14159265358979f;

// Drops the height: the result's y is the world's z.
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
// Zero along +z and growing towards +x, so (1, 0) gives a quarter turn. The arguments are in x, z
// order for that reason.
float yawOf(glm::vec2 d) { return std::atan2(d.x, d.y); }
// Brings an angle into -pi to pi, so a difference of 350 degrees becomes -10 and the shorter way
// round is taken.
float wrap(float a) { return std::remainder(a, 2.0f * kPi); }

// The walker or vehicle's own body, so the planner does not see it as in the way.
const sc::Rigidbody* bodyOf(sc::GameObject& o) { return o.getComponent<sc::Rigidbody>(); }

// The whole yard with room round the two ends of the way.
void sampleAround(YardPlanner& planner, sc::World& world, glm::vec2 a, glm::vec2 b,
                  const sc::Rigidbody* ignore) {
  // glm's min and max work per component, so the order of the ends does not matter: (10, 5) and
  // (0, 20) give the box from (-40, -35) to (50, 60). Without a physics world the sampling is
  // skipped.
  if (sc::PhysicsWorld* physics = world.findSystem<sc::PhysicsWorld>())
    planner.sample(*physics, glm::min(a, b) - glm::vec2(40.0f), glm::max(a, b) + glm::vec2(40.0f),
                   0.5f, 0.5f, ignore);
}

// The sign is dropped, as the text tells how far off the aim is and not to which side.
std::string degrees(float radians) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::abs(radians) * 180.0f / kPi);
  return text;
}

}  // namespace

RobotAutoplay::RobotAutoplay(sc::World& world, int level, bool keys)
    : AutoplayRun(world), level_(level), keys_(keys), taps_(world) {
  // Read before anything is played, since checkOutcome compares the store with these. The
  // defaults, 200 and 1, must match the ones it uses.
  cashBefore_ = sc::Prefs::getInt("TotalCash", 200);
  unlockBefore_ = sc::Prefs::getInt(game::RobotProgress::robotunlocklevelno.name, 1);
  enter("boot splash");
}

// The input outlives this object, so a pedal, stick or key still held would go on acting after the
// run.
RobotAutoplay::~RobotAutoplay() {
  sc::DriveInput::reset();
  sc::WalkInput::reset();
  spray(false);
}

// Sends the key only on a change, so it can be called each frame, and letting go does nothing
// unless this run pressed it.
void RobotAutoplay::spray(bool on) {
  if (on == spraying_) return;
  spraying_ = on;
  sc::Input::setKey(sc::Key::Space, on);
}

namespace {

// The pair the switch volume swaps in a level: what it hides, then what it shows.
std::pair<const sc::GameObject*, const sc::GameObject*> pairOf(const game::movecar& m, int level) {
  // A level not named here gives two nulls, which both users of the pair take as nothing to watch.
  switch (level) {
    case 1: return {m.Truck11.get(), m.Truck12.get()};
    case 2: return {m.Truck21.get(), m.Truck22.get()};
    case 4: return {m.Truck41.get(), m.Truck42.get()};
    case 10: return {m.Truck101.get(), m.Truck102.get()};
    default: return {nullptr, nullptr};
  }
}

}  // namespace

// Recognises the swap by its effect, the first object hidden and the second shown, and remembers
// it for switchProblem at the end.
void RobotAutoplay::watchSwitch() {
  if (switched_) return;
  for (game::movecar* m : world_.findComponents<game::movecar>()) {
    const auto [before, after] = pairOf(*m, level_);
    if (before && after && !before->activeSelf() && after->activeSelf()) {
      switched_ = true;
      // The swap is entered as a phase to put it on the timeline, then the old phase is restored,
      // because inYard reads the phase's text.
      const std::string was = phase();
      enter("the switch volume swapped \"" + before->name() + "\" for \"" + after->name() + "\"");
      enter(was);
    }
  }
}

// Gives an empty text when there is nothing to report. Meant for the end of the level, as before
// the swap it reports a pair that is merely still waiting.
std::string RobotAutoplay::switchProblem() const {
  for (game::movecar* m : world_.findComponents<game::movecar>()) {
    const auto [before, after] = pairOf(*m, level_);
    if ((before || after) && !switched_)
      return "the switch volume \"" + m->gameObject().name() + "\" never swapped its pair";
  }
  return "";
}

// With keys, a true answer uses up the decision and starts the next 0.15 s, so callers ask last,
// right before setting the input. At 60 frames per second that is a new decision about every nine
// frames. A negative last time means none was made yet.
bool RobotAutoplay::decide() {
  if (!keys_) return true;
  const double now = world_.clock().realTime();
  if (lastDecision_ >= 0 && now - lastDecision_ < kKeyPeriod) return false;
  lastDecision_ = now;
  return true;
}

// The scene change comes first so that the taps start afresh before they look at the new scene.
// The outcome is asked for before inYard, so no more input is given once the completion panel is
// up.
void RobotAutoplay::beginFrame() {
  if (finished()) return;
  const std::string scene = world_.system<sc::SceneManager>().currentName();
  if (scene != scene_) {
    scene_ = scene;
    taps_.newScene();
    if (scene == "Main menu") enter("main menu");
    if (scene == "LevelSelection") enter("level selection");
    if (scene == "RobotLevels") enter("robot level " + std::to_string(level_) + " loaded");
  }
  if (overran(kPhaseLimit)) return;
  taps_.look();
  taps_.tapNext(kRoad, level_);
  if (scene == "RobotLevels") watchSwitch();
  if (scene == "RobotLevels" && !checkOutcome()) inYard();
}

// The order of the tags is their priority: an active object with the first tag wins over one with
// a later tag. Inactive bays are passed over, and null means none is lit.
sc::GameObject* RobotAutoplay::litBay(std::initializer_list<const char*> tags) const {
  for (const char* tag : tags)
    for (sc::GameObject* o : world_.findAllWithTag(tag))
      if (o->activeInHierarchy()) return o;
  return nullptr;
}

// Picks what to do from what is active now: a vehicle comes before the water robot's turn buttons,
// and those before a walker. Each branch stills the controls it does not use, so input from the
// previous stage does not linger.
void RobotAutoplay::inYard() {
  sc::VehicleController* car = nullptr;
  for (sc::VehicleController* v : world_.findComponents<sc::VehicleController>())
    if (v->isActiveAndEnabled()) car = v;
  if (car) {
    sc::WalkInput::set(glm::vec2(0.0f));
    // A lit park2 is taken before park6. With neither lit the vehicle is held on the brake.
    if (sc::GameObject* bay = litBay({"park2", "park6"}))
      drive(*car, *bay);
    else if (decide())
      sc::DriveInput::set(0, 0, 1);
    return;
  }
  parking_ = false;
  sc::DriveInput::set(0, 0, 0);
  // Either turn button showing is the sign that the water robot is the one to control.
  const sc::GameObject* left = world_.find("Leftbtn");
  const sc::GameObject* right = world_.find("Rightbtn");
  if ((left && left->activeInHierarchy()) || (right && right->activeInHierarchy())) {
    sc::WalkInput::set(glm::vec2(0.0f));
    aiming_ = true;
    aim();
    return;
  }
  // Counts the end of a spell of aiming once, on the first frame after it; a later spell then says
  // "again" in its phases.
  if (aiming_) ++aims_;
  aiming_ = false;
  spray(false);
  sc::CharacterController* walker = nullptr;
  for (sc::CharacterController* c : world_.findComponents<sc::CharacterController>())
    if (c->isActiveAndEnabled()) walker = c;
  const sc::Joystick* stick = world_.findComponent<sc::Joystick>();
  sc::GameObject* bay = litBay({"park1", "park3", "park4", "park5", "park6"});
  if (walker && stick && bay) {
    walk(*walker, *bay);
    return;
  }
  sc::WalkInput::set(glm::vec2(0.0f));
  // Nothing to control yet: the phase set at loading gives way to staging once, and a phase from
  // later in the level is kept.
  if (phase().find("loaded") != std::string::npos) enter("level staging");
}

// The same tag stands for different goals in different levels, so levels 6 and 7 are told apart
// here. Whatever is not named, such as park6, or park5 outside level 7, is the carry to the
// ambulance.
std::string RobotAutoplay::walkPhase(const sc::GameObject& bay, bool second) const {
  const std::string who = second ? "the second robot" : "the robot";
  if (bay.compareTag("park1")) return who + " walking to the truck";
  if (bay.compareTag("park3"))
    return who + (level_ == 6 ? " walking up to the podium" : " walking to the fire");
  if (bay.compareTag("park4"))
    return who + (level_ == 7 ? " walking to the second fire" : " walking to the patient");
  if (bay.compareTag("park5") && level_ == 7) return who + " walking to the patient";
  return who + " carrying the patient to the ambulance";
}

// Follows a planned way to the bay point by point, and plans again when the bay or the walker is a
// different one or the way has been cleared.
void RobotAutoplay::walk(sc::CharacterController& walker, sc::GameObject& bay) {
  sc::GameObject& self = walker.gameObject();
  enter(walkPhase(bay, self.name() != "Idle"));
  const double now = world_.clock().realTime();
  const glm::vec2 at = flat(self.transform().position());
  const glm::vec2 goal = flat(bay.transform().position());
  if (wayFor_ != bay.handle() || wayOf_ != self.handle() || way_.empty()) {
    sampleAround(planner_, world_, at, goal, bodyOf(self));
    // The extra 0.15 leaves some room between the walker's body and what it passes.
    way_ = planner_.walkPath(at, goal, walker.radius + 0.15f);
    if (way_.empty()) {  // nothing found: straight for it, and say so
      enter(phase() + " (no way found, straight on)");
      way_ = {goal};
    }
    next_ = 0;
    wayFor_ = bay.handle();
    wayOf_ = self.handle();
    progressAt_ = at;
    progressSince_ = now;
  }
  while (next_ + 1 < way_.size() && glm::length(way_[next_] - at) < 0.7f) ++next_;
  // Progress means getting more than 0.5 m from the last mark, which moves the mark and restarts
  // the clock. Walking on the spot or pushing at a wall for over 2 s does not.
  if (glm::length(at - progressAt_) > 0.5f) {
    progressAt_ = at;
    progressSince_ = now;
  } else if (now - progressSince_ > 2.0) {
    way_.clear();  // held up: plan again from here
    return;
  }
  if (!decide()) return;
  // Without a camera the view is taken to be along +z.
  glm::vec3 look(0, 0, 1);
  if (const sc::GameObject* cam = walker.camera.get()) look = cam->transform().forward();
  sc::WalkInput::set(walkStick(look, way_[next_] - at, keys_));
}

// Steers along a planned way towards a point some distance ahead, with a speed that falls in turns
// and near the end. The stages run in order: standing in the bay, planning, backing off,
// following; each of the early returns leaves the rest for a later frame.
void RobotAutoplay::drive(sc::VehicleController& car, sc::GameObject& bay) {
  sc::GameObject& self = car.gameObject();
  const bool truckBay = bay.compareTag("park2");
  const double now = world_.clock().realTime();
  const glm::vec2 at = flat(self.transform().position());
  const float heading = yawOf(flat(self.transform().forward()));
  // car.speed is in km/h: 18 gives 5 m/s.
  const float speed = car.speed / 3.6f;  // m/s along the car

  // The bar under the truck fills while it stands in the bay: hold it there.
  if (truckBay) {
    const sc::GameObject* bar = world_.find("ParkingSlider");
    const sc::Slider* slider = bar ? bar->getComponent<sc::Slider>() : nullptr;
    if (slider && slider->value() > 0.0f) {
      parking_ = true;
      enter("parking in the bay");
      sc::DriveInput::set(0, 0, 1);
      return;
    }
  }
  enter(truckBay ? "driving the truck to the bay" : "driving the ambulance to the hospital bay");

  // The wheels' positions give the size: z runs along the car and x across it.
  float front = 0.0f, rear = 0.0f, side = 0.0f;
  for (const glm::vec3& w : car.wheelPositions) {
    front = std::max(front, w.z);
    rear = std::min(rear, w.z);
    side = std::max(side, std::abs(w.x));
  }
  // A wheelbase of 1 m or less is taken as missing data and replaced, as it scales both the
  // turning circle and the steering.
  const float wheelbase = front - rear > 1.0f ? front - rear : 2.6f;
  if (wayFor_ != bay.handle() || wayOf_ != self.handle() || way_.empty()) {
    VehicleShape shape;
    shape.halfWidth = side > 0 ? side + 0.2f : 1.1f;
    shape.halfLength = front > 0 ? std::max(front, -rear) + 1.0f : 2.6f;
    // Planned wider than full lock: at driving speed the wheels turn less.
    shape.turnRadius = 1.35f * wheelbase / std::tan(glm::radians(car.maxSteerAngle));
    const glm::vec2 bayAt = flat(bay.transform().position());
    sampleAround(planner_, world_, at, bayAt, bodyOf(self));
    if (truckBay) {
      // Into the bay along its length, from far enough out to be straight on the way in.
      glm::vec2 in = flat(bay.transform().forward());
      in = glm::length(in) > 1e-4f ? glm::normalize(in) : glm::vec2(0, 1);
      // The planned part ends 10 m short of the bay's centre, facing in.
      const glm::vec2 mouth = bayAt - in * 10.0f;
      way_ = planner_.drivePath(at, heading, mouth, yawOf(in), shape);
      if (way_.empty()) {
        enter(phase() + " (no way found, straight on)");
        way_ = {mouth};
      }
      // One point per metre from the mouth. The last is at 12 m, 2 m past the centre, so the truck
      // still has a point ahead of it when it reaches the middle.
      for (float d = 1.0f; d <= 12.5f; d += 1.0f) way_.push_back(mouth + in * d);
    } else {
      way_ = planner_.drivePath(at, heading, bayAt, -100.0f, shape);
      if (way_.empty()) enter(phase() + " (no way found, straight on)");
      // Added whether or not a way was found, so the way is never empty when it is followed below.
      way_.push_back(bayAt);
    }
    next_ = 0;
    wayFor_ = bay.handle();
    wayOf_ = self.handle();
    progressAt_ = at;
    progressSince_ = now;
  }

  if (now < reverseUntil_) {
    if (decide()) sc::DriveInput::set(-1, -lastSteer_, 0);
    return;
  }
  if (reverseUntil_ > 0) {  // backed off: plan again from here
    reverseUntil_ = -1.0;
    way_.clear();
    return;
  }
  // The nearest way point ahead, then the point a speed-dependent distance further on.
  std::size_t best = next_;
  // Searches forward from the current point and at most 12 points on, so the car never turns back
  // to a passed point or jumps to a later stretch that happens to run close by.
  for (std::size_t i = next_; i < std::min(way_.size(), next_ + 12); ++i)
    if (glm::length(way_[i] - at) < glm::length(way_[best] - at)) best = i;
  next_ = best;
  // Standing still gives 3.5 m, 5 m/s gives 6 m, and from about 6.7 m/s it stays at 7 m. A longer
  // reach at speed keeps the steering calm.
  const float lookAhead = std::clamp(3.0f + 0.6f * std::abs(speed), 3.5f, 7.0f);
  std::size_t aimAt = next_;
  while (aimAt + 1 < way_.size() && glm::length(way_[aimAt] - at) < lookAhead) ++aimAt;
  const glm::vec2 target = way_[aimAt];
  // The distance still to go: straight to the target, then along the rest of the way.
  float left = glm::length(target - at);
  for (std::size_t i = aimAt; i + 1 < way_.size(); ++i) left += glm::length(way_[i + 1] - way_[i]);

  const float alpha = wrap(yawOf(target - at) - heading);
  // The steering lock narrows with speed, so the same wheel angle needs a larger share of it when
  // driving fast.
  const float share = std::clamp(std::abs(car.speed) / std::max(car.topSpeed, 1.0f), 0.0f, 1.0f);
  const float lock = glm::radians(glm::mix(car.maxSteerAngle, car.highSpeedSteerAngle, share));
  // Pure pursuit: the wheel angle whose arc passes through the target. With a wheelbase of 2.6 m,
  // a target 5 m off and 0.3 rad to the side it is about 0.30 rad, or 17 degrees; at a lock of 35
  // degrees that is a steer of 0.49.
  const float wanted =
      std::atan(2.0f * wheelbase * std::sin(alpha) / std::max(glm::length(target - at), 1.0f));
  float steer = std::clamp(wanted / std::max(lock, 0.05f), -1.0f, 1.0f);

  // Slow for the turns and the stop; a walking pace into a bay.
  float want = std::min(6.0f, std::sqrt(2.0f * 1.0f * left) + 0.3f);
  // The lowest limit wins. The stopping curve assumes slowing at 1 m/s^2, so 8 m to go allows 4.3
  // m/s, and its extra 0.3 keeps the car creeping to the end instead of stalling short.
  if (std::abs(steer) > 0.5f || std::abs(alpha) > 0.6f) want = std::min(want, 3.0f);
  if (left < 5.0f) want = std::min(want, truckBay ? 1.6f : 2.5f);
  float throttle = 0.0f, brake = 0.0f;
  // 0.5 m/s too slow gives a throttle of 0.55, and 1.25 or more gives full. Up to 0.7 m/s too fast
  // the car just rolls, which keeps it from switching between pedals; 1 m/s too fast brakes at
  // half.
  const float error = want - speed;
  if (error > 0)
    throttle = std::clamp(0.25f + 0.6f * error, 0.0f, 1.0f);
  else if (error < -0.7f)
    brake = std::clamp(-0.5f * error, 0.0f, 1.0f);

  // Pushing and going nowhere: back off a little, the wheels the other way.
  if (std::abs(speed) > 0.4f || throttle == 0.0f) {
    // The clock runs only while the throttle is wanted and the car hardly moves, so waiting or
    // braking does not count as stuck.
    progressSince_ = now;
  } else if (now - progressSince_ > 2.5) {
    reverseUntil_ = now + 1.6;
    // Set to the end of the backing, so that time is not counted as being stuck again.
    progressSince_ = now + 1.6;
    return;
  }
  if (!decide()) return;
  // All or nothing: the wider dead bands keep small errors from becoming full presses. A steer of
  // 0.15 becomes straight ahead, 0.3 full lock.
  if (keys_) {
    throttle = error > 0.25f ? 1.0f : 0.0f;
    brake = error < -0.7f ? 1.0f : 0.0f;
    steer = std::abs(steer) < 0.2f ? 0.0f : (steer > 0 ? 1.0f : -1.0f);
  }
  // Kept after the rounding for keys, so that backing off turns the wheels opposite to what was
  // really applied.
  lastSteer_ = steer;
  sc::DriveInput::set(throttle, steer, brake);
}

// Finds the nearest burning fire, keeps the water on and holds the turn button towards it until
// the aim is within tolerance.
void RobotAutoplay::aim() {
  const sc::GameObject* water = world_.find("Robotwater");
  if (!water) return;
  const glm::vec2 at = flat(water->transform().position());
  // The nearest fire still burning.
  const sc::GameObject* fire = nullptr;
  for (sc::ParticleEffect* p : world_.findComponents<sc::ParticleEffect>())
    if (p->effect == "fire" && p->gameObject().activeInHierarchy() &&
        (!fire || glm::length(flat(p->transform().position()) - at) <
                      glm::length(flat(fire->transform().position()) - at)))
      fire = &p->gameObject();
  if (!fire) {
    spray(false);
    enter("the water robot out, nothing burning in reach");
    return;
  }
  // The water flows while the fire control is held: Space, as a keyboard player holds it.
  spray(true);
  // The phase names the fire's parent where it has one, as the object that is burning.
  const sc::GameObject* what = fire->parent() ? fire->parent() : fire;
  // Positive when the fire lies towards growing yaw, which is the right-hand button's side.
  const float off = wrap(yawOf(flat(fire->transform().position()) - at) -
                         yawOf(flat(water->transform().forward())));
  const std::string ordinal = aims_ > 0 ? " again" : "";
  // Returns before a turn button is held, so the aim rests here while the water goes on.
  if (std::abs(off) * 180.0f / kPi <= kAimTolerance) {
    enter("the water on \"" + what->name() + "\"" + ordinal + " (" + degrees(off) + " deg off)");
    return;
  }
  enter("aiming the water robot at \"" + what->name() + "\"" + ordinal);
  // Held as a finger holds it: the turn button that way, once it has been showing a moment.
  sc::GameObject* side = world_.find(off > 0 ? "Rightbtn" : "Leftbtn");
  sc::Button* button = side ? side->getComponent<sc::Button>() : nullptr;
  if (button && button->interactable && taps_.shownFor(*button) >= AutoplayTaps::kPause)
    button->hold();
}

// False while the completion panel is not up, so play goes on; true once the run has been
// finished, well or badly.
bool RobotAutoplay::checkOutcome() {
  game::UIManager* ui = game::UIManager::instance.get();
  if (!ui || !ui->gamecompletepenel || !ui->gamecompletepenel->activeInHierarchy()) return false;
  enter("level complete");
  spray(false);
  // Judged first: a level that pays out still fails if its switch pair was not seen to swap.
  if (const std::string problem = switchProblem(); !problem.empty()) {
    finish(1, "failed: " + problem + " on the way through the level");
    return true;
  }
  const int cash = sc::Prefs::getInt("TotalCash", 200);
  const int unlock = sc::Prefs::getInt(game::RobotProgress::robotunlocklevelno.name, 1);
  // Cash must have risen by exactly 500, so 200 must become 700; the saturated sum also covers a
  // balance near the top of its range.
  const bool paid = cash == game::saturatedSum(cashBefore_, 500);
  // Finishing level 3 must leave at least 4 open, and the last level has no next one to ask for. A
  // level already passed before this run need not open anything new.
  const bool unlocked =
      unlock >= std::min(game::RobotProgress::kLevels, level_ + 1) || unlockBefore_ > level_;
  // A run whose progress never reached the disk has not completed anything the player keeps.
  if (paid && unlocked && sc::Prefs::store().writesLost())
    finish(1, "failed: completed and paid, but the progress was not saved (see the store lines)");
  else if (paid && unlocked)
    finish(0, "done: cash " + std::to_string(cashBefore_) + " -> " + std::to_string(cash) +
                  ", robot levels open up to " + std::to_string(unlock));
  else
    finish(1, "failed: the completion panel is up but the store holds cash " +
                  std::to_string(cash) + " and robot levels open up to " + std::to_string(unlock));
  return true;
}

}  // namespace app
