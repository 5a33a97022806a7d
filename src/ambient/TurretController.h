#pragma once
// A rocket turret prop: while the primary pointer button (or Space, see FireControl) is held
// it launches a copy of the rocket template every time more than `delay` seconds of game time
// have passed, from spawn points 0 to 15 in turn, and pushes each copy along world -x. After each
// shot it logs the next spawn index (1 to 16). Copies are not tracked; they live until something
// removes them.
//
// Each copy is placed at its spawn point with the template's own rotation and made active,
// so a template kept hidden in the scene still fires visible rockets. With fewer than 16 spawn
// points the cycle wraps over the ones there are (index modulo their count); a removed spawn
// point, an empty list or a missing template skips the shot's rocket (the count and log go on)
// and logs one line the first time.
#include "platform/scene/Component.h"

#include <vector>

namespace sc {
class Rigidbody;
}

namespace game {

class TurretController : public sc::Component {
public:
  sc::Ref<sc::Rigidbody> rocket;                     // the template each shot copies
  std::vector<sc::Ref<sc::GameObject>> rocketSpawn;  // used in turn, 0 to 15
  float rocketSpeed = 0.0f;                          // scale of each rocket's push
  float delay = 1.0f;                                // seconds between shots

  static void describe(sc::TypeBuilder<TurretController>& t);
  void onUpdate() override;

private:
  float nextFire = 0.0f;  // seconds since the last shot
  int rocketIndex = 0;    // spawn point of the next shot
  bool warned_ = false;

  void Shoot();
  sc::GameObject* spawnPoint(int index) const;
};

}  // namespace game
