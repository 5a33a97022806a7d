#include "core/StoreLinks.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Toast.h"
#include "platform/services/UrlOpener.h"

#include <string>

namespace game {

bool StoreLinks::open(std::string_view url) {
  if (sc::UrlOpener::open(url)) return true;
  sc::Toast::current().show("This link could not be opened: " + std::string(url), 4.0,
                            sc::Color{0, 0, 0, 0.85f}, sc::ScreenPosition::BottomCentre);
  return false;
}

}  // namespace game
