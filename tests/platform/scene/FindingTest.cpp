/*
 * Checks which objects and components a lookup returns, and in what order, when names or tags
 * repeat and parts of the hierarchy are inactive.
 */
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class Finding : public sctest::TestWorld {};

std::vector<std::string> names(const std::vector<sc::GameObject*>& objs) {
  std::vector<std::string> out;
  for (auto* o : objs) out.push_back(o->name());
  return out;
}

TEST_F(Finding, find_by_name_and_tag_skip_inactive_objects) {
  sc::GameObject& a = world.createObject("Canvas");
  a.setActive(false);
  sc::GameObject& b = world.createObject("Canvas");
  b.setTag("cam");
  sc::GameObject& c = world.createObject("Other");
  c.setTag("cam");
  // Both objects share the name and the older one is inactive: find passes over it to b, while
  // findAny returns it.
  EXPECT_EQ(world.find("Canvas"), &b);
  EXPECT_EQ(world.findAny("Canvas"), &a);
  EXPECT_EQ(world.findWithTag("cam"), &b);
  // With b off, the same tag query moves on to c, so the active state counts at the time of the
  // call.
  b.setActive(false);
  EXPECT_EQ(world.findWithTag("cam"), &c);
  EXPECT_EQ(world.find("Nothing"), nullptr);
}

TEST_F(Finding, active_descendants_are_depth_first_in_hierarchy_order) {
  sc::GameObject& root = world.createObject("root");
  sc::GameObject& a = world.createObject("a", &root);
  world.createObject("a1", &a);
  sc::GameObject& off = world.createObject("off", &a);
  world.createObject("offChild", &off);
  // Only "off" has its own flag cleared; "offChild" is left out because its parent is inactive.
  off.setActive(false);
  sc::GameObject& b = world.createObject("b", &root);
  world.createObject("b1", &b);
  // The root itself is not in the result. Breadth-first order would give a, b, a1, b1 instead.
  EXPECT_THAT(names(root.activeDescendants()), ElementsAre("a", "a1", "b", "b1"));
}

TEST_F(Finding, audio_sources_come_in_component_order) {
  sc::GameObject& o = world.createObject("All Audio Sources");
  auto& s1 = o.addComponent<sc::AudioSource>();
  auto& s2 = o.addComponent<sc::AudioSource>();
  s1.clip = {"engine"};
  s2.clip = {"horn"};
  auto sources = o.getComponents<sc::AudioSource>();
  // ASSERT stops the test here, since the indexing below would read past the end of a shorter
  // list.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0]->clip.name, "engine");
  EXPECT_EQ(sources[1]->clip.name, "horn");
}

}  // namespace
