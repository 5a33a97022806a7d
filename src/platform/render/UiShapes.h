#pragma once
// The shapes and icons an Image can draw, by the name in its "shape" field. The numbers are the
// ones the UI shader knows.
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class UiShapes {
public:
  // "rect", "rounded", "circle", "ring", "lock", "star", "siren", "arrow" (right), "arrowup",
  // "arrowleft", "arrowdown", "play", "pause", "home", "restart", "settings", "sound", "mute",
  // "music", "close", "check", "coin", "plus", "minus", "wheel", "video", "triangle", "pin".
  static const std::vector<std::string>& names();
  // -1 for a name it does not know.
  static int id(std::string_view name);
  // The largest shape number.
  static int maxId();
};

}  // namespace sc
