#pragma once
// The main menu's links to the maker's pages. They are build settings (the SIRENCITY_LINK_*
// CMake cache variables, see CMakeLists.txt here); the game's own store page is StoreLinks'.
#include <string_view>

namespace game {

struct LinkSettings {
  // The maker's developer page in the app store.
  static std::string_view developerPage();
  // The maker's web-site home page.
  static std::string_view homePage();
  static std::string_view privacyPolicy();
};

}  // namespace game
