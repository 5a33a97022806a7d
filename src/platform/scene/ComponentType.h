#pragma once
// The field and operation tables of a component class. One table serves the scene files, the
// delayed calls, the button bindings and the scenario runner, so a name means one member.
//
// A component class registers itself in its .cpp:
//   void Timer::describe(sc::TypeBuilder<Timer>& t) { t.field("min", &Timer::min); t.op("Pause",
//   &Timer::Pause); } SC_REGISTER_COMPONENT(Timer)
#include "platform/scene/Handle.h"
#include "platform/scene/OpArg.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sc {

class Component;
class GameObject;
class Sequence;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// A sound clip, named; the audio layer makes or loads it on first use.
struct AudioClip {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vec2,
  Vec3,
  Vec4,
  Color,
  Clip,
  Object,
  Component,
  Binding,
  Array
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind element = FieldKind::Int;  // for arrays
  // For component references: does the candidate have the referenced class?
  std::function<bool(const Component&)> accepts;
  std::string refTypeName;  // class of a component reference, for messages and the scene loader
  std::function<void*(Component&)> address;
  // Arrays (std::vector): size, resize, element address.
  std::function<std::size_t(void*)> size;
  std::function<void(void*, std::size_t)> resize;
  std::function<void*(void*, std::size_t)> at;
};

struct OpInfo {
  std::string name;
  enum class Param { None, String, Int, Float, Bool } param = Param::None;
  std::function<void(Component&, const OpArg&)> call;
};

class ComponentType {
public:
  std::string name;
  const ComponentType* base = nullptr;
  std::size_t index = 0;  // position in the registry, in registration order
  std::string source;     // the file whose SC_REGISTER_COMPONENT made it (tests tell theirs apart)
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Fills fields and ops; run once, on first use, so a base class registered in another file
  // is always described before its subclasses.
  std::function<void(ComponentType&)> describe;
  bool described = false;
  // Whether the class has every-frame hooks of its own; the frame calls only those, since most
  // components (meshes, colliders, UI) have none.
  bool fixedUpdates = true;
  bool updates = true;
  bool lateUpdates = true;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  bool isA(const ComponentType& other) const;
};

// Process-wide registry of component classes by name.
class ComponentRegistry {
public:
  static ComponentRegistry& get();
  ComponentType& add(std::string name);
  const ComponentType* find(std::string_view name);
  std::vector<const ComponentType*> all();
  static const ComponentType& ensure(ComponentType& t);

private:
  std::vector<std::unique_ptr<ComponentType>> types_;
};

template <class T> struct TypeSlot { static inline ComponentType* type = nullptr; };

template <class T> const ComponentType& typeOf();

namespace detail {

template <class F> struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<double> { static constexpr FieldKind kind = FieldKind::Double; };
template <> struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
};
template <> struct FieldTraits<glm::vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldTraits<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<glm::vec4> { static constexpr FieldKind kind = FieldKind::Vec4; };
template <> struct FieldTraits<Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldTraits<AudioClip> { static constexpr FieldKind kind = FieldKind::Clip; };
template <> struct FieldTraits<Binding> { static constexpr FieldKind kind = FieldKind::Binding; };

template <class X> struct IsVector : std::false_type {};
template <class X> struct IsVector<std::vector<X>> : std::true_type { using Element = X; };

template <class X> struct IsRef : std::false_type {};
template <class X> struct IsRef<Ref<X>> : std::true_type { using Target = X; };

template <class X> void* elementAddress(X* p) {
  if constexpr (IsRef<X>::value)
    return static_cast<RefBase*>(p);
  else
    return p;
}

template <class X> void describeKind(FieldInfo& f, FieldKind& slot) {
  if constexpr (IsRef<X>::value) {
    using Target = typename IsRef<X>::Target;
    if constexpr (std::is_same_v<Target, GameObject>) {
      slot = FieldKind::Object;
    } else {
      slot = FieldKind::Component;
      f.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
      if constexpr (!std::is_same_v<Target, Component>) f.refTypeName = typeOf<Target>().name;
    }
  } else {
    slot = FieldTraits<X>::kind;
  }
}

}  // namespace detail

template <class C> class TypeBuilder {
public:
  explicit TypeBuilder(ComponentType& t) : type_(t) {}

  // Takes over the fields and operations of a registered base class.
  template <class B> TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, C>);
    const ComponentType& b = typeOf<B>();
    type_.base = &b;
    type_.fields.insert(type_.fields.begin(), b.fields.begin(), b.fields.end());
    type_.ops.insert(type_.ops.begin(), b.ops.begin(), b.ops.end());
    return *this;
  }

  template <class F> TypeBuilder& field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (detail::IsVector<F>::value) {
      using E = typename detail::IsVector<F>::Element;
      f.kind = FieldKind::Array;
      detail::describeKind<E>(f, f.element);
      f.size = [](void* v) { return static_cast<F*>(v)->size(); };
      f.resize = [](void* v, std::size_t n) { static_cast<F*>(v)->resize(n); };
      f.at = [](void* v, std::size_t i) {
        return detail::elementAddress(&(*static_cast<F*>(v))[i]);
      };
      f.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
    } else {
      detail::describeKind<F>(f, f.kind);
      f.address = [member](Component& c) -> void* {
        return detail::elementAddress(&(static_cast<C&>(c).*member));
      };
    }
    replaceOrAdd(type_.fields, std::move(f));
    return *this;
  }

  TypeBuilder& op(std::string name, void (C::*fn)()) {
    return addOp(std::move(name), OpInfo::Param::None,
                 [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); });
  }
  TypeBuilder& op(std::string name, void (C::*fn)(std::string)) {
    return addOp(std::move(name), OpInfo::Param::String,
                 [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(argText(a)); });
  }
  TypeBuilder& op(std::string name, void (C::*fn)(const std::string&)) {
    return addOp(std::move(name), OpInfo::Param::String,
                 [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(argText(a)); });
  }
  TypeBuilder& op(std::string name, void (C::*fn)(int)) {
    return addOp(std::move(name), OpInfo::Param::Int, [fn](Component& c, const OpArg& a) {
      (static_cast<C&>(c).*fn)(static_cast<int>(argNumber(a)));
    });
  }
  TypeBuilder& op(std::string name, void (C::*fn)(float)) {
    return addOp(std::move(name), OpInfo::Param::Float, [fn](Component& c, const OpArg& a) {
      (static_cast<C&>(c).*fn)(static_cast<float>(argNumber(a)));
    });
  }
  TypeBuilder& op(std::string name, void (C::*fn)(bool)) {
    return addOp(std::move(name), OpInfo::Param::Bool, [fn](Component& c, const OpArg& a) {
      (static_cast<C&>(c).*fn)(argNumber(a) != 0);
    });
  }
  // A timed sequence started by name (as a button binding or by another component).
  TypeBuilder& op(std::string name, Sequence (C::*fn)());
  TypeBuilder& op(std::string name, Sequence (C::*fn)(std::string));

private:
  static std::string argText(const OpArg& a);
  static double argNumber(const OpArg& a);

  template <class V> static void replaceOrAdd(std::vector<V>& list, V v) {
    for (V& existing : list)
      if (existing.name == v.name) {
        existing = std::move(v);
        return;
      }
    list.push_back(std::move(v));
  }

  TypeBuilder& addOp(std::string name, OpInfo::Param p,
                     std::function<void(Component&, const OpArg&)> f) {
    replaceOrAdd(type_.ops, OpInfo{std::move(name), p, std::move(f)});
    return *this;
  }

  ComponentType& type_;
};

template <class C> std::string TypeBuilder<C>::argText(const OpArg& a) {
  if (a.kind == OpArg::Kind::String) return a.text;
  if (a.kind == OpArg::Kind::Number) return a.describe();
  return {};
}

template <class C> double TypeBuilder<C>::argNumber(const OpArg& a) {
  if (a.kind == OpArg::Kind::Number) return a.number;
  if (a.kind == OpArg::Kind::String) {
    try {
      return std::stod(a.text);
    } catch (...) {
      return 0.0;
    }
  }
  return 0.0;
}

template <class T> const ComponentType& typeOf() {
  // Fires when a class is used before its SC_REGISTER_COMPONENT line has run.
  if (!TypeSlot<T>::type)
    throw std::logic_error(
        "component class used before registration: add SC_REGISTER_COMPONENT(Class) to its .cpp");
  return ComponentRegistry::ensure(*TypeSlot<T>::type);
}

// &C::onUpdate has the type of the class that declared the hook last: Component's own (empty)
// one unless C or a class between them overrides it.
template <class Hook> constexpr bool overridesHook(Hook) {
  return !std::is_same_v<Hook, void (Component::*)()>;
}

template <class C> struct TypeRegistrar {
  TypeRegistrar(const char* name, const char* file) {
    ComponentType& t = ComponentRegistry::get().add(name);
    TypeSlot<C>::type = &t;
    t.source = file;
    t.fixedUpdates = overridesHook(&C::onFixedUpdate);
    t.updates = overridesHook(&C::onUpdate);
    t.lateUpdates = overridesHook(&C::onLateUpdate);
    t.create = [] { return std::unique_ptr<Component>(new C()); };
    t.isInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    t.describe = [](ComponentType& self) {
      TypeBuilder<C> b(self);
      C::describe(b);
    };
  }
};

#define SC_REGISTER_COMPONENT(Class) \
  static const ::sc::TypeRegistrar<Class> sc_registrar_##Class{#Class, __FILE__};

}  // namespace sc
