// The world finds components of a class through a list it keeps per class. What a query returns
// must follow every change of state (add, enable, disable, an ancestor's flag, destruction, a new
// parent), keep creation order across a class and its subclasses, and stay safe to walk while
// hooks change the lists underneath.
#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class Marker : public sc::Component {
public:
  static void describe(sc::TypeBuilder<Marker>&) {}
};
SC_REGISTER_COMPONENT(Marker)

class SubMarker : public Marker {
public:
  static void describe(sc::TypeBuilder<SubMarker>& t) { t.base<Marker>(); }
};
SC_REGISTER_COMPONENT(SubMarker)

// Walks the markers each frame and, on the way, destroys each one's object, disables the rest
// and adds a new marker, as a game hook might.
class Meddler : public sc::Component {
public:
  static void describe(sc::TypeBuilder<Meddler>&) {}
  std::vector<std::string> seen;
  void onUpdate() override {
    const std::vector<Marker*> markers = world().findComponents<Marker>();
    for (Marker* m : markers) {
      seen.push_back(m->gameObject().name());
      world().destroy(m->gameObject());
      for (Marker* other : markers) other->setEnabled(false);
      world().createObject("new").addComponent<Marker>();
    }
    setEnabled(false);
  }
};
SC_REGISTER_COMPONENT(Meddler)

template <class T> std::vector<std::string> namesOf(const std::vector<T*>& found) {
  std::vector<std::string> out;
  for (const T* c : found) out.push_back(c->gameObject().name());
  return out;
}

// a (Marker), b (SubMarker), p > c (Marker), d (Marker): the subclass sits between its base's
// members in creation order.
class ClassList : public sctest::TestWorld {
protected:
  ClassList() {
    a = &world.createObject("a");
    a->addComponent<Marker>();
    b = &world.createObject("b");
    b->addComponent<SubMarker>();
    p = &world.createObject("p");
    c = &world.createObject("c", p);
    c->addComponent<Marker>();
    d = &world.createObject("d");
    d->addComponent<Marker>();
  }
  sc::GameObject *a, *b, *p, *c, *d;
};

struct ListCase {
  const char* what;
  std::function<void(sc::World&, sc::GameObject*, sc::GameObject*, sc::GameObject*, sc::GameObject*,
                     sc::GameObject*)>
      change;
  std::vector<std::string> active;
  std::vector<std::string> all;
};

TEST_F(ClassList, queries_follow_every_change_of_state_in_creation_order) {
  using W = sc::World;
  using G = sc::GameObject;
  const std::vector<ListCase> cases = {
      {"as built", [](W&, G*, G*, G*, G*, G*) {}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"added to a new object",
       [](W& w, G*, G*, G*, G*, G*) { w.createObject("e").addComponent<Marker>(); },
       {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"added later to an old object comes last",
       [](W&, G* a, G*, G*, G*, G*) { a->addComponent<SubMarker>(); },
       {"a", "b", "c", "d", "a"},
       {"a", "b", "c", "d", "a"}},
      {"disabled",
       [](W&, G*, G* b, G*, G*, G*) { b->getComponent<Marker>()->setEnabled(false); },
       {"a", "c", "d"},
       {"a", "b", "c", "d"}},
      {"enabled again keeps its place",
       [](W&, G* a, G*, G*, G*, G*) {
         a->getComponent<Marker>()->setEnabled(false);
         a->getComponent<Marker>()->setEnabled(true);
       },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"parent deactivated",
       [](W&, G*, G*, G* p, G*, G*) { p->setActive(false); },
       {"a", "b", "d"},
       {"a", "b", "c", "d"}},
      {"parent active again",
       [](W&, G*, G*, G* p, G*, G*) {
         p->setActive(false);
         p->setActive(true);
       },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"object destroyed",
       [](W& w, G*, G*, G*, G*, G* d) {
         w.destroy(*d);
         w.flushDestroyed();
       },
       {"a", "b", "c"},
       {"a", "b", "c"}},
      {"parent destroyed",
       [](W& w, G*, G*, G* p, G*, G*) {
         w.destroy(*p);
         w.flushDestroyed();
       },
       {"a", "b", "d"},
       {"a", "b", "d"}},
      {"component destroyed",
       [](W& w, G* a, G*, G*, G*, G*) {
         w.destroy(*a->getComponent<Marker>());
         w.flushDestroyed();
       },
       {"b", "c", "d"},
       {"b", "c", "d"}},
      {"re-parented under an inactive object",
       [](W& w, G*, G*, G*, G*, G* d) {
         G& off = w.createObject("off");
         off.setActive(false);
         d->transform().setParent(&off.transform(), false);
       },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"re-parented out from under an inactive object",
       [](W&, G*, G*, G* p, G* c, G*) {
         p->setActive(false);
         c->transform().setParent(nullptr, false);
       },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"on an object not yet brought to life",
       [](W& w, G*, G*, G*, G*, G*) { w.createUnborn("unborn").addComponent<Marker>(); },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d", "unborn"}},
  };
  for (const ListCase& k : cases) {
    SCOPED_TRACE(k.what);
    sc::World fresh;
    // Each case starts from the same four markers in a world of its own.
    G* a = &fresh.createObject("a");
    a->addComponent<Marker>();
    G* b = &fresh.createObject("b");
    b->addComponent<SubMarker>();
    G* p = &fresh.createObject("p");
    G* c = &fresh.createObject("c", p);
    c->addComponent<Marker>();
    G* d = &fresh.createObject("d");
    d->addComponent<Marker>();
    k.change(fresh, a, b, p, c, d);
    EXPECT_THAT(namesOf(fresh.findComponents<Marker>()), ElementsAreArray(k.active));
    EXPECT_THAT(namesOf(fresh.findComponents<Marker>(true)), ElementsAreArray(k.all));
    // By registered class, as the scenario runner and the autoplay ask: the same answers.
    EXPECT_THAT(namesOf(fresh.findComponents(sc::typeOf<Marker>())), ElementsAreArray(k.active));
    EXPECT_THAT(namesOf(fresh.findComponents(sc::typeOf<Marker>(), true)), ElementsAreArray(k.all));
    Marker* first = fresh.findComponent<Marker>();
    EXPECT_EQ(first ? first->gameObject().name() : "none", k.active.front());
    sc::Component* firstAny = fresh.findComponent(sc::typeOf<Marker>(), true);
    EXPECT_EQ(firstAny ? firstAny->gameObject().name() : "none", k.all.front());
  }
}

TEST_F(ClassList, a_subclass_query_holds_only_the_subclass) {
  EXPECT_THAT(namesOf(world.findComponents<SubMarker>()), ElementsAre("b"));
  EXPECT_THAT(namesOf(world.findComponents(sc::typeOf<SubMarker>())), ElementsAre("b"));
  EXPECT_EQ(world.findComponent<Meddler>(), nullptr);
}

TEST_F(ClassList, a_hook_may_destroy_disable_and_add_while_walking_a_result) {
  auto& meddler = world.createObject("meddler").addComponent<Meddler>();
  frames(1);
  EXPECT_THAT(meddler.seen, ElementsAre("a", "b", "c", "d"));
  // The four old objects are gone at the end of the frame; the four new markers remain.
  EXPECT_THAT(namesOf(world.findComponents<Marker>(true)), ElementsAre("new", "new", "new", "new"));
  EXPECT_EQ(world.find("a"), nullptr);
}

}  // namespace
