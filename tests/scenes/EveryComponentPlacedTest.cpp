// Every component class the game registers stands in at least one scene the game ships, so no
// behaviour is built and tested but never met by a player. Classes the test suites register for
// their own fixtures are not the game's and are passed over by the file that registered them; a
// class the engine makes for itself at run time, never written in a scene, is named below with
// the reason. A base class counts as used when a subclass of it is.
#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "support/ShippedScenes.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Classes no scene is meant to hold, and why.
const std::map<std::string, std::string> kNotForScenes = {
    {"AdPanel",
     "the ad screen's own: made with each ad box or full-screen ad the ad service "
     "shows (platform/services/AdScreen), never written in a scene"},
    {"ToastView",
     "the toast service's own: made with each toast it shows and gone with it "
     "(platform/services/Toast), never written in a scene"},
};

// Registered by a test suite's own source, not by the game's.
bool fromTests(const sc::ComponentType& type) {
  const std::string& file = type.source;
  return file.rfind("tests/", 0) == 0 || file.find("/tests/") != std::string::npos;
}

class EveryComponentPlaced : public sctest::ShippedScenes {};

TEST_F(EveryComponentPlaced, every_registered_component_is_used_by_a_shipped_scene) {
  std::set<const sc::ComponentType*> used;
  const auto& entries = scenes().registry().entries();
  ASSERT_GE(entries.size(), 6u);
  for (const sc::SceneEntry& e : entries) {
    ASSERT_TRUE(scenes().loadNow(e)) << e.file;
    for (sc::GameObject* o : world.objects())
      for (const auto& c : o->components()) used.insert(&c->type());
  }
  // Every class the loads made is registered, so the sweep below really saw the scenes.
  ASSERT_GT(used.size(), 40u);

  std::vector<std::string> unused;
  std::size_t game = 0;
  for (const sc::ComponentType* type : sc::ComponentRegistry::get().all()) {
    if (fromTests(*type)) continue;
    ++game;
    if (kNotForScenes.count(type->name)) continue;
    bool placed = false;
    for (const sc::ComponentType* u : used) placed = placed || u->isA(*type);
    if (!placed) unused.push_back(type->name);
  }
  EXPECT_GT(game, 60u);  // the game's own classes were told apart from the tests', not all dropped
  EXPECT_TRUE(unused.empty()) << [&] {
    std::string names;
    for (const std::string& n : unused) names += " " + n;
    return "registered but in no shipped scene:" + names;
  }();
}

TEST_F(EveryComponentPlaced, registrations_name_their_file_so_test_fixtures_are_told_apart) {
  // The sweep above passes over classes by the file that registered them: a game class must not
  // read as a test's, and the suites' own fixtures must.
  const struct {
    const char* name;
    bool test;
  } cases[] = {{"movecar", false}, {"Parking", false}, {"BoxCollider", false}, {"Probe", true}};
  for (const auto& c : cases) {
    const sc::ComponentType* type = sc::ComponentRegistry::get().find(c.name);
    ASSERT_NE(type, nullptr) << c.name;
    EXPECT_EQ(fromTests(*type), c.test) << c.name << " registered in " << type->source;
  }
  // A stale exception (a class renamed or removed) would silently excuse nothing; say so instead.
  for (const auto& [name, why] : kNotForScenes)
    EXPECT_NE(sc::ComponentRegistry::get().find(name), nullptr) << name << ": " << why;
}

}  // namespace
