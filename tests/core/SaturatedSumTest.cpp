/*
 * Adds pairs on and around both int limits, where an off-by-one in the clamping would show.
 */
#include "core/SaturatedSum.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SaturatedSum, stops_at_the_32_bit_limits_instead_of_wrapping) {
  struct Case {
    // INT_MAX - 500 plus 500 lands exactly on the limit, while INT_MAX - 501 plus 500 must come
    // out unclamped, one below it.
    int a, b, sum;
  } cases[] = {
      {200, 500, 700},
      {-250, 500, 250},
      {INT_MAX, 500, INT_MAX},  // a hand-edited balance plus a payout
      {INT_MAX - 499, 500, INT_MAX},
      {INT_MAX - 500, 500, INT_MAX},
      {INT_MAX - 501, 500, INT_MAX - 1},
      {INT_MIN, -1, INT_MIN},  // a stored "levelno" turned into an index
      {INT_MIN + 1, -1, INT_MIN},
      {INT_MIN, 1, INT_MIN + 1},
      {INT_MIN, INT_MIN, INT_MIN},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, INT_MIN, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(game::saturatedSum(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
