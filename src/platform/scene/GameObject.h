#pragma once
// A node of a loaded scene: name, tag, active flag, transform and components.
// "Active in hierarchy" is its own flag and every ancestor's; it is kept up to date as flags and
// parents change, so reading it never walks the tree. Objects are created and destroyed by the
// World, which owns them; hold a Ref<GameObject> across frames, never a raw pointer.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace sc {

class Component;
class World;

class GameObject : public Tracked {
public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return inHierarchy_; }
  // Safe inside any hook: hooks of the affected subtree run before this returns.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;

  template <class T> T* getComponent() const;
  template <class T> std::vector<T*> getComponents() const;
  // Depth first in hierarchy order, this object first.
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  Component* getComponent(const ComponentType& type) const;

  template <class T> T& addComponent();
  Component& addComponent(const ComponentType& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Active descendants (not this object), depth first in hierarchy order.
  std::vector<GameObject*> activeDescendants() const;

  // Objects that survive scene loads stay when the next scene replaces this one.
  bool survivesLoads() const { return survives_; }
  void keepAcrossLoads();
  int sceneId() const { return sceneId_; }
  bool pendingDestroy() const { return pendingDestroy_; }

  // Called by Transform when the parent changes.
  void onParentChanged();

private:
  friend class World;
  friend class Component;

  void syncActive();
  // Brings the cached active-in-hierarchy state of this subtree in line with the flags; runs
  // before any hook sees the change.
  void refreshHierarchy();
  void collectActive(std::vector<GameObject*>& out) const;

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool inHierarchy_ = true;   // activeSelf_ and every ancestor's
  bool hooksActive_ = false;  // the state the components have been told about
  bool born_ = false;         // false while a scene loader is still filling it in
  bool survives_ = false;
  bool pendingDestroy_ = false;
  int sceneId_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Sets the referenced object's active flag; an empty or stale reference is skipped, so a scene
// that leaves a reference unset loses only that one switch.
inline void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* g = object.get()) g->setActive(active);
}

template <class T> T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (!c->pendingDestroy_)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->pendingDestroy_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T> T& GameObject::addComponent() {
  return static_cast<T&>(addComponent(typeOf<T>()));
}

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }

// Inline: the draw list and the frame's hook walks ask it of every component every frame.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->hooksActive_ && !pendingDestroy_;
}

}  // namespace sc
