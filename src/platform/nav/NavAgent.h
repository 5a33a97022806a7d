#pragma once
// An object that finds its own way across the navigation mesh to a destination, steered by a
// Detour crowd (it keeps clear of other agents). It moves in fixed steps of scaled time, so it
// stands still while the time scale is 0, and it turns to face where it is going.
//
// A negative speed is kept as it was set (the game may add to it again), but the agent moves as
// if it were 0: it brakes to a stop at its acceleration and goes on once the speed is above 0.
// Moving the object's transform puts the agent down at the new place.
#include "platform/scene/Component.h"

namespace sc {

class NavMeshSystem;
struct AgentRec;

class NavAgent : public Component {
public:
  ~NavAgent() override;

  float speed = 3.5f;           // top speed, units per second
  float acceleration = 8.0f;    // units per second squared
  float angularSpeed = 120.0f;  // turning, degrees per second
  float radius = 0.5f;          // kept from other agents
  float height = 2.0f;
  float baseOffset = 0.0f;  // height of the object's origin above the mesh
  float stoppingDistance = 0.1f;
  bool updateRotation = true;
  bool isStopped = false;  // holds the agent without forgetting its destination
  glm::vec3 destination{0.0f};
  bool hasDestination = false;
  glm::vec3 velocity{0.0f};  // as the last step moved it

  static void describe(TypeBuilder<NavAgent>& t);

  void setDestination(glm::vec3 target);
  void resetPath();
  bool isOnNavMesh() const;
  bool hasArrived() const;
  // Straight-line distance left along the planned path (0 when there is none).
  float remainingDistance() const;

  void onEnable() override;
  void onDisable() override;

private:
  friend class NavMeshSystem;
  NavMeshSystem* nav_ = nullptr;
  AgentRec* rec_ = nullptr;
};

}  // namespace sc
