#pragma once
// Reading and writing component fields by name through their field tables, as JSON values.
// Scene files, the scenario runner and object copies go through here.
#include "platform/scene/ComponentType.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace sc {

class Component;
class GameObject;

// Resolves an object id of a scene file to an object (nullptr if unknown).
using ObjectResolver = std::function<GameObject*(const std::string& id)>;

// Writes value into the field. Returns an empty string, or what is wrong with the value.
std::string setField(Component& c, const FieldInfo& f, const nlohmann::json& value,
                     const ObjectResolver& resolve);
// What is wrong with arg as the argument of type's operation op, or an empty string when it
// fits: none (null) for an operation without a parameter, a text for a text, a whole number for
// an integer, a number for a number, a flag (or an integer, as flag fields take) for a flag. A
// missing argument is null. Button bindings are checked with it when a scene loads, and the
// scenario runner's calls before they run.
std::string argProblem(const ComponentType& type, const OpInfo& op, const nlohmann::json& arg);
// The field's value as a report shows it.
nlohmann::json getField(Component& c, const FieldInfo& f);
// { "name", "active", "activeInHierarchy", "position", "text" (if it has a label) }.
nlohmann::json describeObject(const GameObject& o);

// A copy of original (and its subtree) as a new live object. References that point into the
// copied subtree point at the copy's objects; others are kept.
GameObject& cloneObject(const GameObject& original, GameObject* parent);

}  // namespace sc
