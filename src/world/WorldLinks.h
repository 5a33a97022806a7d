#pragma once
// Small shared steps of the mission zones and rescue actors: switching a referenced object,
// reaching the equipped vehicle through the director, and completing the mission through the
// results flow on "Canvas".
#include "platform/scene/Handle.h"

#include <string_view>

namespace sc {
class GameObject;
class World;
}  // namespace sc

namespace game::links {

// The director's Trucks entry at the stored "Equiped", or nullptr: no live director, or the
// stored index outside Trucks (one log line naming owner).
sc::GameObject* equippedTruck(std::string_view owner);

// Makes the vehicle's body kinematic (held where it is put) or dynamic again.
void setKinematic(sc::GameObject* vehicle, bool on);

// Calls GameComplete of the results flow on the active object named "Canvas", looked up now.
// Without one it writes a line naming owner, and nothing is completed.
void completeMission(sc::World& world, std::string_view owner);

}  // namespace game::links
