/*
 * Moves component field values between JSON and memory, and copies object trees. setField() and
 * getField() take a raw address from the FieldInfo and pass it to setScalar() or getScalar(),
 * which cast it to the type that belongs to the FieldKind, so kind and address must agree. An
 * array goes through the same functions one element at a time. cloneObject() walks the same field
 * tables but copies memory to memory with copyScalar(), redirecting handles that point into the
 * copied subtree. The writing functions report a fault as text, and an empty string means success.
 */
#include "platform/scene/Reflection.h"

#include "platform/scene/JsonInput.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace sc {
using nlohmann::json;

namespace {

// The wording completes the sentence "expects ..." in the messages of setScalar() and setField(),
// so each entry has to read as a noun phrase.
std::string kindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "a flag";
    case FieldKind::Int: return "an integer";
    case FieldKind::Float:
    case FieldKind::Double: return "a number";
    case FieldKind::String: return "a text";
    case FieldKind::Vec2: return "[x, y]";
    case FieldKind::Vec3: return "[x, y, z]";
    case FieldKind::Vec4: return "[x, y, z, w]";
    case FieldKind::Color: return "a colour [r, g, b, a] or \"#rrggbb\"";
    case FieldKind::Clip: return "a clip name";
    case FieldKind::Object: return "an object id or null";
    case FieldKind::Component: return "an object id or null";
    case FieldKind::Binding: return "a binding {\"target\", \"component\", \"op\", \"arg\"}";
    case FieldKind::Array: return "an array";
  }
  return "?";
}

// out needs room for max floats. Elements are stored as they are converted, so when a later one is
// refused the earlier ones have already been written.
bool readFloats(const json& v, float* out, std::size_t min, std::size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max) return false;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!jsonFloat(v[i], out[i])) return false;
  return true;
}

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool readColor(const json& v, Color& c) {
  if (v.is_string()) {
    // Two hex digits a channel and nothing else: no sign, space or prefix inside a pair.
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned parts[4] = {0, 0, 0, 255};
    // One turn per channel: "#ff8000" has 7 characters, so i runs from 0 to 2 and gives 255, 128,
    // 0, while parts[3] keeps its 255 and the colour is opaque. With 9 characters a fourth turn
    // reads the alpha.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      parts[i] = unsigned(hi * 16 + lo);
    }
    c = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    return true;
  }
  // An array of three leaves the last 1 in place, so alpha is optional here too.
  float f[4] = {1, 1, 1, 1};
  if (!readFloats(v, f, 3, 4)) return false;
  c = {f[0], f[1], f[2], f[3]};
  return true;
}

// Returns the first component, in the object's own order, that passes both the class test and the
// field's accepts test. An empty typeName or an unset accepts skips that test. A typeName that is
// not empty must be registered, because the result of find() is dereferenced; setScalar() checks
// this before it calls.
Component* pickComponent(GameObject& o, const FieldInfo& f, const std::string& typeName) {
  for (const auto& c : o.components()) {
    if (!typeName.empty() && !c->type().isA(*ComponentRegistry::get().find(typeName))) continue;
    if (!f.accepts || f.accepts(*c)) return c.get();
  }
  return nullptr;
}

// Writes one value of the given kind at p. For an array field kind is the element's kind and p the
// element's address, while f is still the whole field and serves only for its accepts and
// refTypeName. The result is empty on success, otherwise a phrase that setField() can put "element
// 2 " in front of.
std::string setScalar(FieldKind kind, const FieldInfo& f, void* p, const json& v,
                      const ObjectResolver& resolve) {
  // Spelt out only for a fault: a load sets tens of thousands of fields.
  const auto want = [kind] { return "expects " + kindName(kind); };
  switch (kind) {
    case FieldKind::Bool:
      if (v.is_boolean())
        *static_cast<bool*>(p) = v.get<bool>();
      else if (v.is_number_integer())
        *static_cast<bool*>(p) = v.get<long long>() != 0;
      else
        return want();
      return {};
    case FieldKind::Int: {
      if (!v.is_number()) return want();
      const double d = v.get<double>();
      // The range is checked before the cast because converting a double that int cannot hold is
      // undefined. 2.0 passes as 2, and 2.5 is refused.
      if (std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0) return want();
      *static_cast<int*>(p) = static_cast<int>(d);
      return {};
    }
    // jsonFloat() writes only when it succeeds, so a refused number leaves the field as it was.
    case FieldKind::Float: return jsonFloat(v, *static_cast<float*>(p)) ? "" : want();
    case FieldKind::Double:
      if (!v.is_number()) return want();
      *static_cast<double*>(p) = v.get<double>();
      return {};
    case FieldKind::String:
      if (!v.is_string()) return want();
      *static_cast<std::string*>(p) = v.get<std::string>();
      return {};
    case FieldKind::Vec2:
      return readFloats(v, &(*static_cast<glm::vec2*>(p))[0], 2, 2) ? "" : want();
    case FieldKind::Vec3:
      return readFloats(v, &(*static_cast<glm::vec3*>(p))[0], 3, 3) ? "" : want();
    case FieldKind::Vec4:
      return readFloats(v, &(*static_cast<glm::vec4*>(p))[0], 4, 4) ? "" : want();
    case FieldKind::Color: return readColor(v, *static_cast<Color*>(p)) ? "" : want();
    case FieldKind::Clip:
      if (!v.is_string()) return want();
      static_cast<AudioClip*>(p)->name = v.get<std::string>();
      return {};
    case FieldKind::Object: {
      auto* r = static_cast<RefBase*>(p);
      // Null is a valid value that empties the reference, unlike an id that resolve() does not
      // know, which is a fault.
      if (v.is_null()) {
        r->handle = {};
        return {};
      }
      if (!v.is_string()) return want();
      GameObject* o = resolve(v.get<std::string>());
      if (!o) return "refers to an unknown object id \"" + v.get<std::string>() + "\"";
      r->handle = o->handle();
      return {};
    }
    case FieldKind::Component: {
      auto* r = static_cast<RefBase*>(p);
      if (v.is_null()) {
        r->handle = {};
        return {};
      }
      std::string id, typeName;
      // Two forms are taken: a plain id string, which lets the field's accepts test choose the
      // component, or an object with "object" and an optional "component" that narrows the choice
      // to one class.
      if (v.is_string()) {
        id = v.get<std::string>();
      } else if (v.is_object() && v.contains("object") && v["object"].is_string()) {
        id = v["object"].get<std::string>();
        if (v.contains("component")) {
          if (!v["component"].is_string()) return "\"component\" must name a component class";
          typeName = v["component"].get<std::string>();
        }
      } else {
        return want();
      }
      // Must come before pickComponent(), which dereferences the registry entry for this name.
      if (!typeName.empty() && !ComponentRegistry::get().find(typeName))
        return "names an unknown component class \"" + typeName + "\"";
      GameObject* o = resolve(id);
      if (!o) return "refers to an unknown object id \"" + id + "\"";
      Component* c = pickComponent(*o, f, typeName);
      if (!c)
        return "refers to \"" + id + "\", which has no " +
               (f.refTypeName.empty() ? std::string("matching component") : f.refTypeName);
      r->handle = c->handle();
      return {};
    }
    case FieldKind::Binding: {
      auto* b = static_cast<Binding*>(p);
      if (!v.is_object() || !v.contains("target") || !v.contains("op") ||
          !v["target"].is_string() || !v["op"].is_string())
        return want();
      const std::string id = v["target"].get<std::string>();
      GameObject* o = resolve(id);
      if (!o) return "binds to an unknown object id \"" + id + "\"";
      std::string typeName;
      if (v.contains("component")) {
        if (!v["component"].is_string()) return "\"component\" must name a component class";
        typeName = v["component"].get<std::string>();
      }
      const std::string op = v["op"].get<std::string>();
      Component* target = nullptr;
      for (const auto& c : o->components()) {
        // The name must be equal here, where pickComponent() asks isA(). Without a name, the first
        // component whose type has the operation becomes the target.
        if (!typeName.empty() && c->type().name != typeName) continue;
        if (c->type().op(op)) {
          target = c.get();
          break;
        }
      }
      if (!target) return "binds to \"" + id + "\", which has no operation " + op;
      // A missing argument becomes a null value, which argProblem() accepts only for an operation
      // that takes none.
      const json arg = v.contains("arg") ? v["arg"] : json();
      if (std::string bad = argProblem(target->type(), *target->type().op(op), arg); !bad.empty())
        return "binds to \"" + id + "\": " + bad;
      // The binding is written only after every check has passed, so a refused value leaves the
      // old target, operation and argument together.
      b->target = target->handle();
      b->op = op;
      b->arg = {};
      // OpArg has no kind for flags, so true is stored as the number 1 and false as 0. A null
      // argument matches no branch and keeps Kind::None from the reset above.
      if (arg.is_string())
        b->arg = OpArg::of(arg.get<std::string>());
      else if (arg.is_number())
        b->arg = OpArg::of(arg.get<double>());
      else if (arg.is_boolean())
        b->arg = OpArg::of(arg.get<bool>() ? 1 : 0);
      return {};
    }
    case FieldKind::Array: return "nested arrays are not supported";
  }
  return want();
}

// Describes what a handle points to, or gives null when the target is gone or its object is
// waiting to be destroyed. A component is reported as the object that owns it, with "value" added
// when reportValue() supplies one.
json refReport(Handle h) {
  Tracked* t = HandleTable::get(h);
  if (!t) return nullptr;
  if (auto* o = dynamic_cast<GameObject*>(t))
    return o->pendingDestroy() ? json(nullptr) : describeObject(*o);
  if (auto* c = dynamic_cast<Component*>(t)) {
    if (c->gameObject().pendingDestroy()) return nullptr;
    json j = describeObject(c->gameObject());
    double value = 0;
    if (c->reportValue(value)) j["value"] = value;
    return j;
  }
  return nullptr;
}

// The reading counterpart of setScalar(), but not its exact inverse: references come back as
// descriptions of the object rather than as ids, and a colour always as four numbers. The output
// is for reports and cannot simply be fed back to setField().
json getScalar(FieldKind kind, void* p) {
  switch (kind) {
    case FieldKind::Bool: return *static_cast<bool*>(p);
    case FieldKind::Int: return *static_cast<int*>(p);
    case FieldKind::Float: return *static_cast<float*>(p);
    case FieldKind::Double: return *static_cast<double*>(p);
    case FieldKind::String: return *static_cast<std::string*>(p);
    case FieldKind::Vec2: {
      auto v = *static_cast<glm::vec2*>(p);
      return json::array({v.x, v.y});
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<glm::vec3*>(p);
      return json::array({v.x, v.y, v.z});
    }
    case FieldKind::Vec4: {
      auto v = *static_cast<glm::vec4*>(p);
      return json::array({v.x, v.y, v.z, v.w});
    }
    case FieldKind::Color: {
      auto c = *static_cast<Color*>(p);
      return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Clip: {
      const auto& c = *static_cast<AudioClip*>(p);
      // Both branches need the type json, hence the explicit json(nullptr).
      return c.name.empty() ? json(nullptr) : json(c.name);
    }
    case FieldKind::Object:
    case FieldKind::Component: return refReport(static_cast<RefBase*>(p)->handle);
    case FieldKind::Binding: {
      const auto& b = *static_cast<Binding*>(p);
      json j = {{"op", b.op}};
      // A stale target makes get() return nullptr, and dynamic_cast passes a null pointer through,
      // so a dead binding reports its target as null.
      auto* c = dynamic_cast<Component*>(HandleTable::get(b.target));
      j["target"] = c ? json(c->gameObject().name()) : json(nullptr);
      // An argument of Kind::None matches neither test, and the report then has no "arg" key.
      if (b.arg.kind == OpArg::Kind::String) j["arg"] = b.arg.text;
      if (b.arg.kind == OpArg::Kind::Number) j["arg"] = b.arg.number;
      return j;
    }
    case FieldKind::Array: return nullptr;
  }
  return nullptr;
}

// Copies one value between two addresses of the same kind. Only references and bindings consult
// remap, which holds original handle to copy handle for the copied objects and components.
void copyScalar(FieldKind kind, void* from, void* to,
                const std::map<Handle, Handle, bool (*)(Handle, Handle)>& remap) {
  auto mapped = [&](Handle h) {
    auto it = remap.find(h);
    // A handle not in the map points outside the copied subtree, or is empty, and is kept
    // unchanged.
    return it == remap.end() ? h : it->second;
  };
  switch (kind) {
    case FieldKind::Bool: *static_cast<bool*>(to) = *static_cast<bool*>(from); break;
    case FieldKind::Int: *static_cast<int*>(to) = *static_cast<int*>(from); break;
    case FieldKind::Float: *static_cast<float*>(to) = *static_cast<float*>(from); break;
    case FieldKind::Double: *static_cast<double*>(to) = *static_cast<double*>(from); break;
    case FieldKind::String:
      *static_cast<std::string*>(to) = *static_cast<std::string*>(from);
      break;
    case FieldKind::Vec2: *static_cast<glm::vec2*>(to) = *static_cast<glm::vec2*>(from); break;
    case FieldKind::Vec3: *static_cast<glm::vec3*>(to) = *static_cast<glm::vec3*>(from); break;
    case FieldKind::Vec4: *static_cast<glm::vec4*>(to) = *static_cast<glm::vec4*>(from); break;
    case FieldKind::Color: *static_cast<Color*>(to) = *static_cast<Color*>(from); break;
    case FieldKind::Clip: *static_cast<AudioClip*>(to) = *static_cast<AudioClip*>(from); break;
    case FieldKind::Object:
    case FieldKind::Component:
      static_cast<RefBase*>(to)->handle = mapped(static_cast<RefBase*>(from)->handle);
      break;
    case FieldKind::Binding: {
      auto& b = *static_cast<Binding*>(to);
      // Operation and argument are copied as they are; only the target is then redirected.
      b = *static_cast<Binding*>(from);
      b.target = mapped(b.target);
      break;
    }
    case FieldKind::Array: break;
  }
}

// Handle defines only equality, so the remap table needs this order. The generation breaks ties,
// which keeps two handles to the same slot from different times apart.
bool handleLess(Handle a, Handle b) {
  return a.index < b.index || (a.index == b.index && a.generation < b.generation);
}

}  // namespace

// The message names the operation and what it got: for an integer operation setLevel of a type
// Lamp, 2.5 gives "Lamp.setLevel takes an integer, not 2.5". An argument left out ends in "and
// none is given" instead.
std::string argProblem(const ComponentType& type, const OpInfo& op, const json& arg) {
  bool fits = false;
  const char* wants = "";
  switch (op.param) {
    case OpInfo::Param::None:
      fits = arg.is_null();
      wants = "no argument";
      break;
    case OpInfo::Param::String:
      fits = arg.is_string();
      wants = "a text";
      break;
    case OpInfo::Param::Int:
      // A whole number in range: "one" or 2.5 would reach the operation as 0 or 2.
      fits = arg.is_number() && std::floor(arg.get<double>()) == arg.get<double>() &&
             arg.get<double>() >= -2147483648.0 && arg.get<double>() <= 2147483647.0;
      wants = "an integer";
      break;
    case OpInfo::Param::Float: {
      float unused = 0;
      // Only the verdict matters here; the converted value is thrown away.
      fits = jsonFloat(arg, unused);
      wants = "a number";
      break;
    }
    case OpInfo::Param::Bool:
      fits = arg.is_boolean() || arg.is_number_integer();
      wants = "a flag";
      break;
  }
  if (fits) return {};
  return type.name + "." + op.name + " takes " + wants +
         (arg.is_null() ? std::string(", and none is given") : ", not " + arg.dump());
}

std::string setField(Component& c, const FieldInfo& f, const json& value,
                     const ObjectResolver& resolve) {
  void* p = f.address(c);
  if (f.kind != FieldKind::Array) return setScalar(f.kind, f, p, value, resolve);
  if (!value.is_array()) return "expects an array of " + kindName(f.element);
  // The array takes its new length before any element is checked. The loop stops at the first bad
  // element, so by then the field has been resized and the elements before it written.
  f.resize(p, value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    std::string err = setScalar(f.element, f, f.at(p, i), value[i], resolve);
    if (!err.empty()) return "element " + std::to_string(i) + " " + err;
  }
  return {};
}

json getField(Component& c, const FieldInfo& f) {
  void* p = f.address(c);
  if (f.kind != FieldKind::Array) return getScalar(f.kind, p);
  json arr = json::array();
  const std::size_t n = f.size(p);
  for (std::size_t i = 0; i < n; ++i) arr.push_back(getScalar(f.element, f.at(p, i)));
  return arr;
}

json describeObject(const GameObject& o) {
  const glm::vec3 pos = o.transform().position();
  json j = {{"name", o.name()},
            {"active", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"position", json::array({pos.x, pos.y, pos.z})}};
  // Only the first component that returns a text is used; any later ones are ignored.
  for (const auto& c : o.components())
    if (const std::string* text = c->reportText()) {
      j["text"] = *text;
      break;
    }
  return j;
}

namespace {

// First pass of cloneObject(): builds the objects and components and records who corresponds to
// whom, but copies no reflected fields. pairs receives a parent before its children. remap gets an
// entry for each object and each component, since a reference may point at either.
GameObject& copyTree(const GameObject& src, GameObject* parent,
                     std::vector<std::pair<const GameObject*, GameObject*>>& pairs,
                     std::map<Handle, Handle, bool (*)(Handle, Handle)>& remap) {
  World& w = src.world();
  // The copy starts unborn and stays so until cloneObject() hands the whole list to bringToLife().
  GameObject& dst = w.createUnborn(src.name(), parent);
  dst.setTag(src.tag());
  dst.setActive(src.activeSelf());
  dst.transform().setLocalPosition(src.transform().localPosition());
  dst.transform().setLocalRotation(src.transform().localRotation());
  dst.transform().setLocalScale(src.transform().localScale());
  remap[src.handle()] = dst.handle();
  pairs.emplace_back(&src, &dst);
  // Components are added in the source's order because cloneObject() matches them by index
  // afterwards.
  for (const auto& c : src.components()) {
    Component& nc = dst.addComponent(c->type());
    nc.setEnabled(c->enabled());
    remap[c->handle()] = nc.handle();
  }
  for (Transform* t : src.transform().children()) copyTree(t->gameObject(), &dst, pairs, remap);
  return dst;
}

}  // namespace

// Works in three steps whose order matters: copyTree() creates the whole tree, then the fields are
// copied, then everything is brought to life together.
GameObject& cloneObject(const GameObject& original, GameObject* parent) {
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  std::map<Handle, Handle, bool (*)(Handle, Handle)> remap(handleLess);
  GameObject& root = copyTree(original, parent, pairs, remap);
  // copyTree() copied the local pose, which lacks the influence of the original's parents. An
  // original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) gives a copy at
  // (11, 0, 0). With a parent given, the local pose is kept and counts relative to that parent.
  if (!parent) {
    root.transform().setPosition(original.transform().position());
    root.transform().setRotation(original.transform().rotation());
  }
  // Fields wait until remap is complete; otherwise a reference to an object copied later in the
  // walk would be missing from the map and keep pointing at the original.
  for (auto& [src, dst] : pairs) {
    for (std::size_t i = 0; i < src->components().size(); ++i) {
      Component& from = *src->components()[i];
      Component& to = *dst->components()[i];
      for (const FieldInfo& f : from.type().fields) {
        void* a = f.address(from);
        void* b = f.address(to);
        if (f.kind != FieldKind::Array) {
          copyScalar(f.kind, a, b, remap);
          continue;
        }
        const std::size_t n = f.size(a);
        // The target must have the same length before f.at(b, k) is asked for an element's
        // address.
        f.resize(b, n);
        for (std::size_t k = 0; k < n; ++k) copyScalar(f.element, f.at(a, k), f.at(b, k), remap);
      }
    }
  }
  // Bringing the objects to life comes last, so that they already hold their copied values and
  // redirected references. The list keeps parents ahead of their children.
  std::vector<GameObject*> born;
  for (auto& p : pairs) born.push_back(p.second);
  root.world().bringToLife(born);
  return root;
}

}  // namespace sc
