#pragma once
// The outbound store addresses the gameplay scene opens: the game's own store page (the rating
// prompt's "yes") and two other games of the maker. They are build settings (the SIRENCITY_STORE_*
// CMake cache variables in src/core/CMakeLists.txt).
#include <string_view>

namespace game {

struct StoreLinks {
  // market://details?id=<the game's package name>
  static std::string_view ownStorePage();
  // The store's web pages, path store/apps/details, query key id.
  static std::string_view otherGame1();
  static std::string_view otherGame2();
};

}  // namespace game
