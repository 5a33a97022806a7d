#pragma once
// Sums of values read from the settings store, which a hand-edited store may hold at the 32-bit
// limits: the result stops at the limit instead of wrapping (or overflowing, which is undefined).
#include <cstdint>
#include <limits>

namespace game {

constexpr int saturatedSum(int a, int b) {
  const std::int64_t sum = std::int64_t(a) + std::int64_t(b);
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace game
