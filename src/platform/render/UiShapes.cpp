/*
 * Translates shape names to shader numbers and back-end limits by scanning one small table, in
 * which several names may share a number.
 */
#include "platform/render/UiShapes.h"

#include <utility>

namespace sc {
namespace {

// Order matters: the index is the shader's shape number. "gear" and "retry" are aliases.
const std::pair<const char*, int> kShapes[] = {
    {"rect", 0},       {"rounded", 1},   {"circle", 2}, {"ring", 3},      {"lock", 4},
    {"star", 5},       {"siren", 6},     {"arrow", 7},  {"arrowup", 8},   {"arrowleft", 9},
    {"arrowdown", 10}, {"play", 11},     {"pause", 12}, {"home", 13},     {"restart", 14},
    {"retry", 14},     {"settings", 15}, {"gear", 15},  {"sound", 16},    {"mute", 17},
    {"music", 18},     {"close", 19},    {"check", 20}, {"coin", 21},     {"plus", 22},
    {"minus", 23},     {"wheel", 24},    {"video", 25}, {"triangle", 26}, {"pin", 27},
    {"arrowright", 7},
};

}  // namespace

const std::vector<std::string>& UiShapes::names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> out;
    for (const auto& [name, id] : kShapes) out.emplace_back(name);
    return out;
  }();
  return n;
}

int UiShapes::id(std::string_view name) {
  // The match is exact and case-sensitive; UiRenderer draws a rounded box when it gets -1.
  for (const auto& [n, i] : kShapes)
    if (name == n) return i;
  return -1;
}

int UiShapes::maxId() {
  int m = 0;
  // Scans every row because the largest number need not come last: the table ends with 7, yet the
  // result is 27.
  for (const auto& [n, i] : kShapes) m = i > m ? i : m;
  return m;
}

}  // namespace sc
