/*
 * Toggles the objective panel and its OK button, and hands the message to the director, whose
 * sequence does the waiting and pausing. Without a director the panel still opens, but no message,
 * pause or OK button follows from here.
 */
#include "mission/ObjectivePanelController.h"

#include "mission/GameManager.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

void ObjectivePanelController::describe(sc::TypeBuilder<ObjectivePanelController>& t) {
  t.field("ObjPanel", &ObjectivePanelController::ObjPanel)
      .field("OKButton", &ObjectivePanelController::OKButton)
      .op("ShowObjectivePanel", &ObjectivePanelController::ShowObjectivePanel)
      .op("OK", &ObjectivePanelController::OK);
}

void ObjectivePanelController::onEnable() { instance = this; }

void ObjectivePanelController::onStart() { sc::setActive(OKButton, false); }

void ObjectivePanelController::ShowObjectivePanel(std::string message) {
  sc::setActive(ObjPanel, true);
  sc::logDebug("objective panel");
  // The message reaches the player through the director's objective line; its wait then
  // pauses the game and shows OK.
  if (GameManager* director = GameManager::instance.get())
    director->startSequence(director->MessageWait(std::move(message)));
}

void ObjectivePanelController::OK() {
  // Undoes the director's pause before anything else, so play resumes even when no director is
  // left to sound the click.
  sc::Time::setTimeScale(1);
  if (GameManager* director = GameManager::instance.get()) director->PlayClick();
  sc::setActive(ObjPanel, false);
  sc::setActive(OKButton, false);
}

SC_REGISTER_COMPONENT(ObjectivePanelController)

}  // namespace game
