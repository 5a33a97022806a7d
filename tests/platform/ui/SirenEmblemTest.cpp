#include "platform/ui/SirenEmblem.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

std::array<int, 4> at(const std::vector<std::uint8_t>& px, int size, float u, float v) {
  const int col = int(u * size), row = int(v * size);
  const std::size_t i = (std::size_t(row) * std::size_t(size) + std::size_t(col)) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// The icon at every size the desktop gets: clear corners, the siren's yellow dome below its
// centre (rows run from the top), the night-blue tile around it.
TEST(SirenEmblem, every_size_shows_the_yellow_siren_on_its_tile) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const auto px = sc::SirenEmblem::render(size);
    ASSERT_EQ(px.size(), std::size_t(size) * std::size_t(size) * 4) << size;
    EXPECT_EQ(at(px, size, 0.0f, 0.0f)[3], 0) << size << ": corner";
    const auto dome = at(px, size, 0.5f, 0.55f);
    EXPECT_EQ(dome, (std::array<int, 4>{0xff, 0xcc, 0x33, 255})) << size << ": dome";
    const auto tile = at(px, size, 0.2f, 0.08f);
    EXPECT_EQ(tile[3], 255) << size << ": tile";
    EXPECT_LT(tile[0], 0x40) << size << ": tile";
  }
}

TEST(SirenEmblem, the_siren_distance_is_negative_inside_and_positive_outside) {
  EXPECT_LT(sc::SirenEmblem::sirenDistance(0.0f, 0.0f), 0.0f);   // the dome
  EXPECT_LT(sc::SirenEmblem::sirenDistance(0.0f, 0.7f), 0.0f);   // the upright ray
  EXPECT_GT(sc::SirenEmblem::sirenDistance(0.0f, -0.8f), 0.0f);  // below the base
  EXPECT_GT(sc::SirenEmblem::sirenDistance(0.9f, 0.9f), 0.0f);   // a corner
}

}  // namespace
