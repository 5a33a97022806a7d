/*
 * Checks only the form of a key or id: exact length first, then plain ASCII ranges that no locale
 * can widen. A well-formed but unknown value passes.
 */
#include "ads/AdSettings.h"

#include <algorithm>

namespace game {

bool AdSettings::isSdkKey(std::string_view s) {
  return s.size() == 86 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

bool AdSettings::isAdUnitId(std::string_view s) {
  return s.size() == 16 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace game
