/*
 * Builds the mission scene for zone tests and supplies the objects that enter or watch zones.
 * Drive input is reset before and after each test, so no input carries over to the next.
 */
#include "ZoneRig.h"

#include "platform/motion/DriveInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <algorithm>

namespace wtest {

ZoneRig::ZoneRig() { sc::DriveInput::reset(); }

ZoneRig::~ZoneRig() { sc::DriveInput::reset(); }

void ZoneRig::play(int levelno, int equiped) {
  build(levelno, equiped);
  // Sequences running after the build are gone before begin runs.
  director->stopAllSequences();
  begin();
}

sc::GameObject& ZoneRig::triggerBox(const std::string& name, glm::vec3 pos, float size) {
  sc::GameObject& o = make(name);
  o.transform().setPosition(pos);
  auto& box = o.addComponent<sc::BoxCollider>();
  box.size = glm::vec3(size);
  box.isTrigger = true;
  return o;
}

sc::GameObject& ZoneRig::body(sc::GameObject& obj, const std::string& tag) {
  obj.setTag(tag);
  obj.addComponent<sc::BoxCollider>().size = glm::vec3(1.0f);
  // Reuses a body the object already has. The collider is added on each call, so call this once
  // per object.
  auto* rb = obj.getComponent<sc::Rigidbody>();
  if (!rb) rb = &obj.addComponent<sc::Rigidbody>();
  rb->useGravity = false;
  rb->isKinematic = true;
  return obj;
}

sc::Slider& ZoneRig::slider(const std::string& name, float max) {
  auto& s = make(name, false).addComponent<sc::Slider>();
  s.maxValue = max;
  return s;
}

sc::Collider& ZoneRig::tagged(const std::string& tag) {
  sc::GameObject& o = make("Tagged-" + tag);
  o.setTag(tag);
  o.transform().setPosition({5000, 5000, 5000});
  return o.addComponent<sc::BoxCollider>();
}

// Reads 200 when no cash is stored.
int ZoneRig::cash() const { return sc::Prefs::getInt("TotalCash", 200); }

long ZoneRig::count(const std::string& line) const {
  // Matches whole lines, so counting "Reverse" does not pick up "ReverseWalk".
  return std::count(logLines().begin(), logLines().end(), line);
}

}  // namespace wtest
