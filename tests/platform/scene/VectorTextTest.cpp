/*
 * Checks the text form of vectors.
 */
#include "platform/scene/VectorText.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorTextTest, vectors_print_rounded_to_two_decimals_in_brackets) {
  // Ties round away from zero, so 0.125 gives 0.13, and a value that rounds to zero, such as
  // -0.004, loses its minus sign.
  const struct {
    glm::vec3 v;
    const char* text;
  } cases[] = {{{1, 2, 3}, "(1.00, 2.00, 3.00)"},
               {{-2.5f, 0.125f, -0.125f}, "(-2.50, 0.13, -0.13)"},
               {{-0.0f, 0, -0.0f}, "(0.00, 0.00, 0.00)"},
               {{1234.567f, -0.004f, 1e-7f}, "(1234.57, 0.00, 0.00)"}};
  for (const auto& c : cases) EXPECT_EQ(sc::toText(c.v), c.text);
}

}  // namespace
