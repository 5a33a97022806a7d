#pragma once
// Base of every script component. The engine calls the hooks in this order for one component:
// onLoad (once, the first time its object is active), onEnable (each time it becomes active and
// enabled), onStart (once, before its first onUpdate), onFixedUpdate / onUpdate / onLateUpdate
// (every fixed step / frame while active and enabled), onDisable, onDestroy.
// Trigger hooks get the other collider; onPause is told when the app goes to the background.
#include "platform/scene/ComponentType.h"
#include "platform/scene/Handle.h"
#include "platform/scene/OpArg.h"
#include "platform/time/Sequence.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Tracked {
public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const ComponentType& type() const { return *type_; }

  // The component's own switch; hooks run only while it and its object are active.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void onLoad() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onFixedUpdate() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onPause(bool paused) {}

  // Timed sequences; they end when this object is deactivated or destroyed. Returns an id for
  // stopSequence (0 if the sequence ended before its first wait). A sequence cannot start on an
  // inactive object: it is dropped, as the engine would stop it at once anyway.
  std::uint64_t startSequence(Sequence seq);
  void stopSequence(std::uint64_t id);
  void stopAllSequences();

  // Delayed calls of this component's own operations, by name, after scaled seconds.
  void invoke(std::string op, double seconds);
  void cancelInvoke(std::string_view op = {});
  bool isInvoking(std::string_view op = {}) const;

  // Runs one of this component's operations by name. False (and a log line) if it has none.
  bool call(std::string_view op, const OpArg& arg = {});

  template <class T> T* getComponent() const;

  // What a report shows for the object: a text label's text, a slider's value.
  virtual const std::string* reportText() const { return nullptr; }
  virtual bool reportValue(double& out) const { return false; }

private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t serial_ = 0;  // creation order in its world
  bool enabled_ = true;
  bool loaded_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool pendingDestroy_ = false;

  // Delivers onLoad / onEnable / onDisable so that the hooks match the current state.
  void syncEnabled();
};

// Sequence operations started by name.
template <class C> TypeBuilder<C>& TypeBuilder<C>::op(std::string name, Sequence (C::*fn)()) {
  return addOp(std::move(name), OpInfo::Param::None, [fn](Component& c, const OpArg&) {
    C& self = static_cast<C&>(c);
    self.startSequence((self.*fn)());
  });
}
template <class C>
TypeBuilder<C>& TypeBuilder<C>::op(std::string name, Sequence (C::*fn)(std::string)) {
  return addOp(std::move(name), OpInfo::Param::String, [fn](Component& c, const OpArg& a) {
    C& self = static_cast<C&>(c);
    self.startSequence((self.*fn)(argText(a)));
  });
}

}  // namespace sc

// GameObject's templates need Component complete, and Component::getComponent needs GameObject.
#include "platform/scene/GameObject.h"
