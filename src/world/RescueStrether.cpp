#include "world/RescueStrether.h"

#include "mission/GameManager.h"
#include "mission/UIManager.h"
#include "platform/services/Log.h"
#include "world/WorldLinks.h"
#include "world/policeRescuecontroller.h"

namespace game {
namespace {

using links::activate;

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

void RescueStrether::CutScenePickFunc() { startSequence(BlackImageOnOff()); }

sc::Sequence RescueStrether::BlackImageOnOff() {
  if (GameManager* gm = director()) {
    activate(gm->traffic, false);
    activate(gm->drvCanvas, false);
    activate(gm->blackimg, true);
  }
  sc::log("Its Work");
  co_await sc::realSeconds(1.5);

  if (GameManager* gm = director()) activate(gm->truckCamera, false);
  activate(cutSceneCam, true);
  activate(resuceSoldiers, true);
  sc::log("Its Work below");
  co_await sc::realSeconds(1.5);

  if (GameManager* gm = director()) activate(gm->blackimg, false);
  co_await sc::realSeconds(2.0);

  if (policeRescuecontroller* officers = policeRescuecontroller::instance.get())
    officers->walkNow();
  if (GameManager* gm = director()) activate(gm->blackimg, true);
  co_await sc::realSeconds(1.0);

  if (GameManager* gm = director()) activate(gm->blackimg, false);
  co_await sc::realSeconds(3.0);

  if (GameManager* gm = director()) {
    activate(gm->blackimg, true);
    activate(gm->truckCamera, true);
  }
  activate(cutSceneCam, false);
  activate(resuceSoldiers, false);
  co_await sc::realSeconds(1.0);

  if (GameManager* gm = director()) {
    activate(gm->blackimg, false);
    activate(gm->mapCam, true);
    activate(gm->drvCanvas, true);
  }
  if (UIManager* results = UIManager::instance.get()) activate(results->pausebutton, true);
  // The activity point held the vehicle still; from here it drives again.
  links::setKinematic(links::equippedTruck("RescueStrether"), false);
  co_await sc::realSeconds(5.0);

  if (GameManager* gm = director()) activate(gm->traffic, true);
}

SC_REGISTER_COMPONENT(RescueStrether)

}  // namespace game
