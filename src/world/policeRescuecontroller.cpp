/*
 * Steers one path follower through a staged walk: forward when enabled, back after SitNow, and
 * back once more on walkNow. SitNow records the point reached in lastindex, and both later walks
 * start from lastindex - 1, so it has to run before them.
 */
#include "world/policeRescuecontroller.h"

#include "core/CurrentLevel.h"
#include "core/SaturatedSum.h"
#include "platform/motion/PathFollower.h"
#include "platform/services/Log.h"
#include "world/WorldLinks.h"

namespace game {
namespace {

constexpr const char* kOwner = "policeRescuecontroller";

}  // namespace

void policeRescuecontroller::describe(sc::TypeBuilder<policeRescuecontroller>& t) {
  t.field("ActiveNow", &policeRescuecontroller::ActiveNow)
      .field("roadpa", &policeRescuecontroller::roadpa)
      .field("starturpa", &policeRescuecontroller::starturpa)
      .field("sp", &policeRescuecontroller::sp)
      .field("levelno", &policeRescuecontroller::levelno)
      .field("fadeinout", &policeRescuecontroller::fadeinout)
      .field("lastindex", &policeRescuecontroller::lastindex)
      .op("MoveNow", &policeRescuecontroller::MoveNow)
      .op("walkNow", &policeRescuecontroller::walkNow)
      .op("SitNow", &policeRescuecontroller::SitNow)
      .op("Reverse", &policeRescuecontroller::Reverse)
      .op("ReverseWalk", &policeRescuecontroller::ReverseWalk);
}

sc::PathFollower* policeRescuecontroller::follower() const { return sp.get(); }

void policeRescuecontroller::onEnable() {
  if (sc::PathFollower* f = follower()) f->StartMoving();
}

void policeRescuecontroller::onStart() {
  instance = this;
  // Kept one below the stored level; walkNow adds the 1 again. Stored level 3 is held as 2 and
  // looked up as 3.
  levelno = saturatedSum(CurrentLevel::get(), -1);
}

void policeRescuecontroller::MoveNow(bool) {
  if (!ActiveNow) return;
  sc::logDebug("MoveNow");
  sc::logDebug("IF  Work");
  if (sc::PathFollower* f = follower()) f->StartMoving();
}

void policeRescuecontroller::SitNow() {
  sc::PathFollower* f = follower();
  if (f) {
    // Read before the direction changes. An officer at point 5 starts back from point 4.
    lastindex = f->currentPoint();
    f->SetReverse(true);
  }
  // The delayed call goes by name, so a rename of Reverse must also reach this string and the op
  // in describe.
  invoke("Reverse", kReverseDelay);
  sc::logDebug("SitNow");
}

void policeRescuecontroller::Reverse() {
  startSequence(ReverseWalk());
  if (sc::PathFollower* f = follower()) {
    f->SetStartIndex(lastindex - 1);
    f->StartMoving();
  }
  sc::logDebug("Reverse");
}

sc::Sequence policeRescuecontroller::ReverseWalk() {
  sc::setActive(fadeinout, true);
  // front() on an empty vector is undefined, hence the check.
  if (!starturpa.empty()) sc::setActive(starturpa.front(), true);
  // Real time lets the fade end even at time scale 0, unlike the scaled delay before Reverse.
  co_await sc::realSeconds(kFadeTime);
  sc::setActive(fadeinout, false);
}

void policeRescuecontroller::walkNow() {
  if (sc::PathFollower* f = follower()) {
    f->setEnabled(true);
    f->SetStartIndex(lastindex - 1);
    f->SetReverse(true);
    f->StartMoving();
  }
  // The level taken on the first frame, not the one stored now.
  const int stored = saturatedSum(levelno, 1);
  // Each list is looked up on its own, so a missing entry in one does not hold back the other.
  if (auto* start = CurrentLevel::entryFor(starturpa, stored, kOwner, "starturpa"))
    sc::setActive(*start, true);
  if (auto* road = CurrentLevel::entryFor(roadpa, stored, kOwner, "roadpa"))
    sc::setActive(*road, false);
}

SC_REGISTER_COMPONENT(policeRescuecontroller)

}  // namespace game
