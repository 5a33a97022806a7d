#pragma once
// The optional argument of an operation called by name: from a button binding, a delayed call,
// an animation event or the scenario runner.
#include "platform/scene/Handle.h"

#include <string>

namespace sc {

struct OpArg {
  enum class Kind { None, String, Number };
  Kind kind = Kind::None;
  std::string text;
  double number = 0.0;

  static OpArg none() { return {}; }
  static OpArg of(std::string s) { return {Kind::String, std::move(s), 0.0}; }
  static OpArg of(const char* s) { return {Kind::String, s, 0.0}; }
  static OpArg of(double n) { return {Kind::Number, {}, n}; }
  static OpArg of(int n) { return {Kind::Number, {}, static_cast<double>(n)}; }
  std::string describe() const;
};

// A press or event bound to an operation of a component: target, operation name, argument.
// The target is weak; a binding to a destroyed component does nothing.
struct Binding {
  Handle target;  // a Component
  std::string op;
  OpArg arg;
};

}  // namespace sc
