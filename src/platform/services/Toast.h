#pragma once
// The toast: a short text shown for a number of real seconds in a box of a colour at a screen
// position, above everything else, surviving scene loads while it is up. A new toast replaces
// the one on screen. Every text shown is kept for reports.
//
// Process-wide: current() is the one the game uses, install() swaps in a fresh one.
#include "platform/scene/ComponentType.h"
#include "platform/scene/Handle.h"
#include "platform/services/ScreenPosition.h"

#include <memory>
#include <string>
#include <vector>

namespace sc {

class GameObject;

class Toast {
public:
  static Toast& current();
  // Makes toast the current one; returns the one it replaces (null if there was none).
  static std::unique_ptr<Toast> install(std::unique_ptr<Toast> toast);

  Toast() = default;
  ~Toast();
  Toast(const Toast&) = delete;
  Toast& operator=(const Toast&) = delete;

  // With no world running, the text is only kept.
  void show(std::string text, double seconds, Color color, ScreenPosition position);

  const std::vector<std::string>& texts() const { return texts_; }
  // The toast's root object while one is on screen.
  GameObject* onScreen() const { return object_.get(); }

private:
  std::vector<std::string> texts_;
  Ref<GameObject> object_;
};

}  // namespace sc
