#pragma once
// The miniature gameplay scene of the mission tests (director, results flow on "Canvas", two
// vehicles), with helpers for the zones: trigger boxes, tagged bodies that physics moves into
// them, sliders, and tagged colliders for calling trigger hooks directly.
#include "mission/MissionRig.h"

#include <glm/glm.hpp>

#include <string>

namespace sc {
class Collider;
class Slider;
}  // namespace sc

namespace wtest {

class ZoneRig : public mtest::MissionRig {
protected:
  ZoneRig();
  ~ZoneRig() override;

  // The mission scene past its first frame, with the director's cut scene stopped so that only
  // the code under test moves the scene's objects.
  void play(int levelno = 3, int equiped = 0);

  // A trigger box (edge length size) at pos.
  sc::GameObject& triggerBox(const std::string& name, glm::vec3 pos, float size);
  // Gives obj a unit box collider and a kinematic body, so physics carries it into triggers.
  sc::GameObject& body(sc::GameObject& obj, const std::string& tag);
  // A slider on an inactive object, ranging from 0 to max.
  sc::Slider& slider(const std::string& name, float max);
  // A collider with this tag far from everything, to hand to trigger hooks directly.
  sc::Collider& tagged(const std::string& tag);

  int cash() const;
  long count(const std::string& line) const;
  sc::GameObject& truck(int i) { return *director->Trucks.at(i).get(); }
};

}  // namespace wtest
