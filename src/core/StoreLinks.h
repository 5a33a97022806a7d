#pragma once
// The outbound store addresses the gameplay scene opens: the game's own store page (the rating
// prompt's "yes") and two other games of the maker. They are build settings (the SIRENCITY_STORE_*
// CMake cache variables in src/core/CMakeLists.txt).
#include <string_view>

namespace game {

struct StoreLinks {
  // The store page of the game's package: path details, query key id (an https address by
  // default, market://details?id=... in a build for phones).
  static std::string_view ownStorePage();
  // The store's web pages, path store/apps/details, query key id.
  static std::string_view otherGame1();
  static std::string_view otherGame2();

  // Opens an outbound link (these or the menu's) with the desktop's handler. When nothing can
  // open it, a toast says so, since the press would otherwise seem to do nothing.
  static bool open(std::string_view url);
};

}  // namespace game
