#include "platform/scene/GameObject.h"

#include "platform/scene/World.h"

namespace sc {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::refreshHierarchy() {
  const Transform* up = transform_.parent();
  const bool now = activeSelf_ && (!up || up->gameObject().inHierarchy_);
  // Below an unchanged object every cached state is still right.
  if (now == inHierarchy_) return;
  inHierarchy_ = now;
  for (Transform* t : transform_.children()) t->gameObject().refreshHierarchy();
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshHierarchy();
  syncActive();
}

void GameObject::onParentChanged() {
  refreshHierarchy();
  syncActive();
}

void GameObject::keepAcrossLoads() {
  // Only a root can survive on its own; a child goes along with its root.
  if (transform_.parent()) transform_.setParent(nullptr, true);
  survives_ = true;
}

void GameObject::syncActive() {
  if (!born_ || pendingDestroy_) return;
  const bool want = activeInHierarchy();
  if (want != hooksActive_) {
    hooksActive_ = want;
    // Each component is told in turn; a hook may change the state again, and then the
    // remaining components follow the newest state.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!want) world_.scheduler().stopOwner(c.handle());
      c.syncEnabled();
    }
  }
  // Children are visited even when this object did not change, since their own state may.
  const std::vector<Transform*> kids = transform_.children();
  for (Transform* t : kids) {
    GameObject& child = t->gameObject();
    if (child.hooksActive_ != child.activeInHierarchy()) child.syncActive();
  }
}

Component* GameObject::getComponent(const ComponentType& type) const {
  for (const auto& c : components_)
    if (!c->pendingDestroy_ && c->type_->isA(type)) return c.get();
  return nullptr;
}

Component& GameObject::addComponent(const ComponentType& type) {
  std::unique_ptr<Component> c = type.create();
  c->owner_ = this;
  c->type_ = &type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_.registerComponent(ref);
  ref.syncEnabled();
  return ref;
}

void GameObject::collectActive(std::vector<GameObject*>& out) const {
  for (Transform* t : transform_.children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf_ || child.pendingDestroy_) continue;
    out.push_back(&child);
    child.collectActive(out);
  }
}

std::vector<GameObject*> GameObject::activeDescendants() const {
  std::vector<GameObject*> out;
  if (activeInHierarchy()) collectActive(out);
  return out;
}

}  // namespace sc
