#pragma once
// Moves its object along a path of points at a steady speed, turning to face the way it walks
// (about the up axis only). The points are pathRoot's children in hierarchy order when pathRoot
// is set, else the world positions in points; they are read when it starts moving.
//
// StartMoving heads from wherever the object stands to point startIndex, then on point by point:
// up the list, or down it when reverse is set. A start index below 0 means the first point of
// that direction (point 0 forwards, the last point in reverse); one past the end means the last
// point. At the last point of its direction it stops there, with currentIndex on that point,
// and runs the onEnd binding; with loop set it goes round again instead. currentIndex is the
// point it is heading for (or stopped at), -1 before it first starts.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace sc {

class PathFollower : public Component {
public:
  std::vector<glm::vec3> points;
  Ref<GameObject> pathRoot;
  float speed = 2.0f;  // units per second; 0 or less stands still
  int startIndex = 0;
  bool reverse = false;
  bool loop = false;
  bool faceDirection = true;
  float turnSpeed = 360.0f;  // degrees per second; 0 turns at once
  Binding onEnd;             // run when it stops at the end of its way
  bool moving = false;
  int currentIndex = -1;

  static void describe(TypeBuilder<PathFollower>& t);

  void StartMoving();
  void Stop();
  void SetReverse(bool on) { reverse = on; }
  void SetStartIndex(int i) { startIndex = i; }
  int currentPoint() const { return currentIndex; }

  void onUpdate() override;

private:
  void arrive();
  std::vector<glm::vec3> path_;  // the points as read by StartMoving
};

}  // namespace sc
