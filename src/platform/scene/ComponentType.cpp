/*
 * Finds component classes, and their fields and operations, by scanning lists for a name.
 * Registration leaves the tables empty; find, all and typeOf pass through ensure, which fills them
 * on first use. Types are held by unique_ptr, so references to them stay good while the list
 * grows.
 */
#include "platform/scene/ComponentType.h"

#include <cstdio>

namespace sc {

const FieldInfo* ComponentType::field(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* ComponentType::op(std::string_view n) const {
  for (const OpInfo& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

ComponentRegistry& ComponentRegistry::get() {
  // Built on the first call, so static registrars in other files can use it in whatever order they
  // run.
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::add(std::string name) {
  for (auto& t : types_)
    if (t->name == name) {
      std::fprintf(stderr, "component class registered twice: %s\n", name.c_str());
      return *t;
    }
  types_.push_back(std::make_unique<ComponentType>());
  types_.back()->name = std::move(name);
  // The new type is already in the list, so the first one gets 1 - 1 = 0.
  types_.back()->index = types_.size() - 1;
  return *types_.back();
}

const ComponentType& ComponentRegistry::ensure(ComponentType& t) {
  if (!t.described) {
    // Set before describe runs: a class with a Ref field to itself comes back here through typeOf
    // and would otherwise recurse without end.
    t.described = true;
    if (t.describe) t.describe(t);
  }
  return t;
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
  for (auto& t : types_)
    if (t->name == name) return &ensure(*t);
  return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::all() {
  std::vector<const ComponentType*> out;
  for (auto& t : types_) out.push_back(&ensure(*t));
  return out;
}

}  // namespace sc
