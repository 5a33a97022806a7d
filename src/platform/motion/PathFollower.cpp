/*
 * Walks an object along a private copy of its path, taken by StartMoving. Each update spends a
 * distance budget of speed times frame time, and arrive() picks the next point whenever one is
 * reached. Position is written once after that, then the yaw is turned towards the last direction
 * walked.
 */
#include "platform/motion/PathFollower.h"

#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>

namespace sc {

void PathFollower::describe(TypeBuilder<PathFollower>& t) {
  t.field("points", &PathFollower::points);
  t.field("pathRoot", &PathFollower::pathRoot);
  t.field("speed", &PathFollower::speed);
  t.field("startIndex", &PathFollower::startIndex);
  t.field("reverse", &PathFollower::reverse);
  t.field("loop", &PathFollower::loop);
  t.field("faceDirection", &PathFollower::faceDirection);
  t.field("turnSpeed", &PathFollower::turnSpeed);
  t.field("onEnd", &PathFollower::onEnd);
  t.field("moving", &PathFollower::moving);
  t.field("currentIndex", &PathFollower::currentIndex);
  t.op("StartMoving", &PathFollower::StartMoving);
  t.op("Stop", &PathFollower::Stop);
  t.op("SetReverse", &PathFollower::SetReverse);
  t.op("SetStartIndex", &PathFollower::SetStartIndex);
}

void PathFollower::StartMoving() {
  path_.clear();
  if (GameObject* root = pathRoot.get()) {
    // World positions are copied here, so moving the children later does not bend a walk already
    // under way.
    for (Transform* c : root->transform().children()) path_.push_back(c->position());
  } else {
    path_ = points;
  }
  if (path_.empty()) {
    log("PathFollower: \"" + gameObject().name() + "\" has no path points");
    moving = false;
    return;
  }
  const int last = static_cast<int>(path_.size()) - 1;
  // With 5 points, a startIndex of -1 gives 0, or 4 in reverse, and 9 gives 4 either way.
  currentIndex = startIndex < 0 ? (reverse ? last : 0) : std::min(startIndex, last);
  moving = true;
}

void PathFollower::Stop() { moving = false; }

void PathFollower::arrive() {
  const int last = static_cast<int>(path_.size()) - 1;
  // reverse is read at each arrival, so changing it during a walk takes effect at the next point
  // reached.
  const int next = currentIndex + (reverse ? -1 : 1);
  if (next >= 0 && next <= last) {
    currentIndex = next;
    return;
  }
  // A single point has nowhere to go round to, so it ends the walk even with loop set.
  if (loop && last > 0) {
    currentIndex = reverse ? last : 0;
    return;
  }
  // Cleared before the binding is called, so an onEnd operation that starts the walk again is not
  // undone.
  moving = false;
  if (auto* target = dynamic_cast<Component*>(HandleTable::get(onEnd.target));
      target && !onEnd.op.empty())
    target->call(onEnd.op, onEnd.arg);
}

void PathFollower::onUpdate() {
  if (!moving || path_.empty()) return;
  if (currentIndex < 0 || currentIndex >= static_cast<int>(path_.size())) {
    moving = false;  // the path changed under us; StartMoving picks it up again
    return;
  }
  float budget = std::max(speed, 0.0f) * static_cast<float>(world().clock().deltaTime());
  glm::vec3 at = transform().position();
  glm::vec3 heading(0.0f);
  // A fast follower may pass several points in one frame; a lap without length ends the loop.
  for (int guard = 0; moving && budget > 0.0f && guard <= static_cast<int>(path_.size()); ++guard) {
    const glm::vec3 target = path_[currentIndex];
    const glm::vec3 d = target - at;
    const float dist = glm::length(d);
    // On a point already reached there is no direction to take, so the previous heading stays and
    // nothing is divided by zero.
    if (dist > 1e-6f) heading = d / dist;
    if (dist > budget) {
      at += d / dist * budget;
      budget = 0.0f;
      break;
    }
    at = target;
    // The rest carries over to the next stretch: with a budget of 5 and a point 3 away, 2 are left
    // to walk beyond it, so corners cost no speed.
    budget -= dist;
    arrive();
  }
  transform().setPosition(at);
  // A purely vertical move has no yaw, so the object keeps its rotation.
  if (faceDirection && glm::length(glm::vec2(heading.x, heading.z)) > 1e-4f) {
    const float wanted = std::atan2(heading.x, heading.z);
    float yaw = wanted;
    if (turnSpeed > 0) {
      const glm::vec3 f = transform().forward();
      const float current = std::atan2(f.x, f.z);
      const float most = glm::radians(turnSpeed) * static_cast<float>(world().clock().deltaTime());
      // remainder picks the shorter way round: from 170 to -170 degrees the difference of -340
      // becomes +20. At 360 degrees per second and a 0.02 s frame, 7.2 of those are turned.
      yaw = current +
            std::clamp(std::remainder(wanted - current, 2.0f * glm::pi<float>()), -most, most);
    }
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  }
}

SC_REGISTER_COMPONENT(PathFollower)

}  // namespace sc
