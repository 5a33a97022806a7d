/*
 * Plays the staged rescue as one coroutine that switches cameras, actors and the player's controls
 * between timed waits. The director and the other shared instances are looked up again after a
 * wait, because a pointer kept across it could outlive its object. The black image is on during
 * both camera changes, so the player does not see the cut.
 */
#include "world/RescueStrether.h"

#include "mission/GameManager.h"
#include "mission/UIManager.h"
#include "platform/services/Log.h"
#include "world/WorldLinks.h"
#include "world/policeRescuecontroller.h"

namespace game {
namespace {

// The director's objects, each looked up when its step runs: the director may be gone by then.
GameManager* director() { return GameManager::instance.get(); }

}  // namespace

void RescueStrether::describe(sc::TypeBuilder<RescueStrether>& t) {
  t.field("resuceSoldiers", &RescueStrether::resuceSoldiers)
      .field("cutSceneCam", &RescueStrether::cutSceneCam)
      .op("CutScenePickFunc", &RescueStrether::CutScenePickFunc)
      .op("BlackImageOnOff", &RescueStrether::BlackImageOnOff);
}

void RescueStrether::onStart() {
  if (!instance) instance = this;
}

// Overlapping runs would switch the same objects against each other; the activity point avoids
// that with its vanEnter flag.
void RescueStrether::CutScenePickFunc() { startSequence(BlackImageOnOff()); }

// Counted from the start, the black image is on from 0 to 1.5 + 1.5 = 3 seconds, from 5 to 6 and
// from 9 to 10. The cameras change at 1.5 and 9, control returns at 10 and traffic at 15.
sc::Sequence RescueStrether::BlackImageOnOff() {
  if (GameManager* gm = director()) {
    sc::setActive(gm->traffic, false);
    sc::setActive(gm->drvCanvas, false);
    sc::setActive(gm->blackimg, true);
  }
  sc::logDebug("Its Work");
  co_await sc::realSeconds(1.5);

  if (GameManager* gm = director()) sc::setActive(gm->truckCamera, false);
  sc::setActive(cutSceneCam, true);
  sc::setActive(resuceSoldiers, true);
  sc::logDebug("Its Work below");
  co_await sc::realSeconds(1.5);

  if (GameManager* gm = director()) sc::setActive(gm->blackimg, false);
  co_await sc::realSeconds(2.0);

  if (policeRescuecontroller* officers = policeRescuecontroller::instance.get())
    officers->walkNow();
  if (GameManager* gm = director()) sc::setActive(gm->blackimg, true);
  co_await sc::realSeconds(1.0);

  if (GameManager* gm = director()) sc::setActive(gm->blackimg, false);
  co_await sc::realSeconds(3.0);

  // The truck camera comes on before the staged one goes off, so the view is not left without a
  // camera.
  if (GameManager* gm = director()) {
    sc::setActive(gm->blackimg, true);
    sc::setActive(gm->truckCamera, true);
  }
  sc::setActive(cutSceneCam, false);
  sc::setActive(resuceSoldiers, false);
  co_await sc::realSeconds(1.0);

  if (GameManager* gm = director()) {
    sc::setActive(gm->blackimg, false);
    sc::setActive(gm->mapCam, true);
    sc::setActive(gm->drvCanvas, true);
  }
  if (UIManager* results = UIManager::instance.get()) sc::setActive(results->pausebutton, true);
  // The activity point held the vehicle still; from here it drives again.
  links::setKinematic(links::equippedTruck("RescueStrether"), false);
  // Gives the player five seconds of driving before traffic returns.
  co_await sc::realSeconds(5.0);

  if (GameManager* gm = director()) sc::setActive(gm->traffic, true);
}

SC_REGISTER_COMPONENT(RescueStrether)

}  // namespace game
