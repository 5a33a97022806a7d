/*
 * Runs one frame at a time over the game's objects, components and systems, and carries out their
 * creation, lookup and destruction. Creating a component enters it in the flat, per-class and
 * per-hook lists that the finders and step() walk. Destroying works in two stages: a request
 * queues a handle, and destroyQueued() later runs the hooks, marks the victims and frees them in
 * one sweep. The raw pointers in the lists therefore stay good while hooks run, provided that
 * sweep is not started from inside a walk.
 */
#include "platform/scene/World.h"

#include "platform/scene/Assert.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <atomic>

namespace sc {
namespace {
World* g_world = nullptr;

// A system made during a walk (a hook enabling the scene's first agent) joins at the next one.
template <class F> void eachSystem(const std::vector<WorldSystem*>& systems, F f) {
  // Indexes rather than iterators, since a system added by f may reallocate the vector; the second
  // bound covers a system removed by f.
  const std::size_t n = systems.size();
  for (std::size_t i = 0; i < n && i < systems.size(); ++i) f(*systems[i]);
}
}  // namespace

// Worlds form a stack linked through previous_, so they must be destroyed in the reverse order of
// their creation.
World::World() : previous_(g_world) {
  g_world = this;
  Scheduler::setCurrent(&scheduler_);
}

World::~World() {
  // Tear down without hooks: the process or the test is ending, not the scene.
  for (auto& o : objects_) o->components_.clear();
  // Every object's components are gone by now, so a component's destructor ran while all the
  // objects still existed. systems_ is emptied before owned_ because it points into it.
  objects_.clear();
  systems_.clear();
  owned_.clear();
  g_world = previous_;
  Scheduler::setCurrent(previous_ ? &previous_->scheduler_ : nullptr);
}

World& World::current() {
  SC_ASSERT(g_world, "no World exists: create one before running game code");
  return *g_world;
}

World* World::currentOrNull() { return g_world; }

// A parent's scene id wins over the current one, so a child belongs to the same scene as its
// parent. The new object keeps its local values under the parent. The returned reference survives
// growth of objects_, which holds pointers.
GameObject& World::createUnborn(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.sceneId_ = parent ? parent->sceneId_ : currentScene_;
  if (parent) o.transform_.setParent(&parent->transform_, false);
  return o;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  GameObject& o = createUnborn(std::move(name), parent);
  o.born_ = true;
  o.syncActive();
  return o;
}

void World::bringToLife(const std::vector<GameObject*>& objects) {
  // All are marked born before the first sync, so a hook run for one object already finds the
  // others born. The second loop skips an object whose hooks already match its active state, as an
  // earlier hook may have caused.
  for (GameObject* o : objects) o->born_ = true;
  // Parents before children, in the given order, as a scene file lists them.
  for (GameObject* o : objects)
    if (!o->pendingDestroy_ && o->hooksActive_ != o->activeInHierarchy()) o->syncActive();
}

void World::registerComponent(Component& c) {
  c.serial_ = nextSerial_++;
  components_.push_back(&c);
  const std::size_t k = c.type_->index;
  // Growing to a high index leaves gaps: with 3 lists and index 5 the size becomes 6, and slots 3
  // and 4 keep a null type until their class registers, which is why the finders test list.type.
  if (classes_.size() <= k) classes_.resize(k + 1);
  classes_[k].type = c.type_;
  classes_[k].items.push_back(&c);
  if (c.type_->fixedUpdates) fixedUpdaters_.push_back(&c);
  if (c.type_->updates) updaters_.push_back(&c);
  if (c.type_->lateUpdates) lateUpdaters_.push_back(&c);
}

// Queued as a handle, so a component freed before its start resolves to null in runStarts().
void World::queueStart(Component& c) { pendingStart_.push_back(c.handle()); }

void World::destroy(GameObject& object, double delay) {
  if (object.pendingDestroy_) return;
  if (delay > 0.0) {
    timedDestroy_.push_back({object.handle(), clock_.time() + delay});
    return;
  }
  // The same object may be queued twice: the second entry finds it marked, or its handle no longer
  // resolves.
  destroyQueue_.push_back(object.handle());
}

void World::destroy(Component& component) {
  if (component.pendingDestroy_) return;
  destroyQueue_.push_back(component.handle());
}

GameObject* World::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::findAny(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::size_t World::nextQueryId() {
  // One counter for the whole process, since each verdicts<T>() keeps its id in a static shared by
  // all worlds; atomic so that two types first asked for on different threads get different ids.
  static std::atomic<std::size_t> next{0};
  return next++;
}

Component* World::findComponent(const ComponentType& type, bool includeInactive) const {
  Component* first = nullptr;
  for (const ClassList& list : classes_) {
    if (!list.type || !list.type->isA(type)) continue;
    // Each list is in creation order, so its first match is its oldest and the rest can be
    // skipped. With matches 4, 9 in one list and 2, 7 in the next, 4 is taken and then replaced by
    // 2.
    for (Component* c : list.items)
      if (counts(*c, includeInactive)) {
        if (!first || c->serial_ < first->serial_) first = c;
        break;
      }
  }
  return first;
}

std::vector<Component*> World::findComponents(const ComponentType& type,
                                              bool includeInactive) const {
  std::vector<Component*> out;
  std::size_t lists = 0;
  for (const ClassList& list : classes_) {
    if (!list.type || !list.type->isA(type)) continue;
    ++lists;
    for (Component* c : list.items)
      if (counts(*c, includeInactive)) out.push_back(c);
  }
  // A single list is already in creation order; several are merely joined end to end, such as 4,
  // 9, 2, 7, and need sorting by serial.
  if (lists > 1)
    std::sort(out.begin(), out.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  return out;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->transform_.parent()) out.push_back(o.get());
  return out;
}

std::size_t World::componentCount() const {
  return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(),
                                                [](Component* c) { return c != nullptr; }));
}

void World::runStarts() {
  // Components that become active during this phase start in this phase too.
  for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
    std::vector<Handle> batch;
    // Swapped out so that an onStart queueing more components does not grow the vector being
    // walked. They form the next round; what is left after 64 rounds waits for the next frame.
    batch.swap(pendingStart_);
    for (Handle h : batch) {
      auto* c = static_cast<Component*>(HandleTable::get(h));
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued on next enable
      c->started_ = true;
      c->onStart();
    }
  }
}

void World::runFixedSteps() {
  while (clock_.takeFixedStep()) {
    // The walk relies on the list not shrinking, so hooks may call destroy(), which queues, but
    // not flushDestroyed() or unloadScene().
    const std::size_t n = fixedUpdaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = fixedUpdaters_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->onFixedUpdate();
    }
    eachSystem(systems_, [this](WorldSystem& s) { s.fixedStep(clock_.fixedDeltaTime()); });
  }
}

void World::callDelayed(Handle owner, const std::string& op) {
  auto* c = static_cast<Component*>(HandleTable::get(owner));
  // Being disabled or inactive does not stop a delayed call; being destroyed does.
  if (!c || c->pendingDestroy_) return;
  c->call(op);
}

void World::step(double realDt) {
  // Creating or destroying another World may have changed the current scheduler since the last
  // frame.
  Scheduler::setCurrent(&scheduler_);
  inFrame_ = true;
  clock_.advance(realDt);
  eachSystem(systems_, [](WorldSystem& s) { s.beginFrame(); });
  runFixedSteps();
  runStarts();

  // Walk a snapshot: components added during either walk wait for the next frame.
  const std::size_t updating = updaters_.size();
  const std::size_t late = lateUpdaters_.size();
  for (std::size_t i = 0; i < updating; ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->onUpdate();
  }
  for (std::size_t i = 0; i < late; ++i) {
    Component* c = lateUpdaters_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->onLateUpdate();
  }

  scheduler_.resumeDue();
  scheduler_.fireDue([this](Handle owner, const std::string& op) { callDelayed(owner, op); });

  // Summed frame times can fall just short: ten steps of 0.1 give 0.9999999999999999, and the
  // tolerance is there so that a delay of 1.0 need not wait another frame for that.
  const double now = clock_.time() + kTimeTolerance;
  for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
    if (it->at <= now) {
      destroyQueue_.push_back(it->object);
      it = timedDestroy_.erase(it);
    } else {
      ++it;
    }
  }
  destroyQueued();
  eachSystem(systems_, [](WorldSystem& s) { s.endFrame(); });

  // A load requested by the end-of-frame work itself runs at the end of the next frame.
  std::vector<std::function<void()>> work;
  work.swap(endOfFrame_);
  for (auto& fn : work) fn();
  // The end-of-frame work above still sees inFrame() as true; render() sees false.
  inFrame_ = false;

  eachSystem(systems_, [](WorldSystem& s) { s.render(); });
}

void World::atEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void World::setPaused(bool paused) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->isActiveAndEnabled()) c->onPause(paused);
  }
}

void World::destroyNow(GameObject& o) {
  if (o.pendingDestroy_) return;
  // The whole subtree goes quiet first (disable hooks), then is destroyed top down.
  o.activeSelf_ = false;
  // The disable hooks run before pendingDestroy_ is set, so during them the object still counts as
  // live.
  o.refreshHierarchy();
  o.syncActive();
  o.pendingDestroy_ = true;
  for (auto& c : o.components_) {
    // A component destroyed on its own earlier in the same pass has had its onDestroy already.
    if (c->pendingDestroy_) continue;
    c->pendingDestroy_ = true;
    if (c->loaded_) c->onDestroy();
    // Cancelling after onDestroy also drops whatever that hook scheduled.
    scheduler_.cancelAll(c->handle());
  }
  // A copy, because hooks run by the recursion may change the parent's child list.
  const std::vector<Transform*> kids = o.transform_.children();
  for (Transform* t : kids) destroyNow(t->gameObject());
}

void World::destroyQueued() {
  bool any = false;
  // Hooks may queue further destruction, which is handled in the following rounds; anything beyond
  // 16 stays queued for the next call.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    std::vector<Handle> batch;
    batch.swap(destroyQueue_);
    for (Handle h : batch) {
      Tracked* t = HandleTable::get(h);
      if (!t) continue;
      if (auto* o = dynamic_cast<GameObject*>(t)) {
        destroyNow(*o);
        any = true;
      } else if (auto* c = dynamic_cast<Component*>(t)) {
        if (c->pendingDestroy_) continue;
        const bool wasEnabled = c->enableDelivered_;
        c->pendingDestroy_ = true;
        if (wasEnabled) {
          // Cleared before the hook, so the disable is already on record while onDisable runs.
          c->enableDelivered_ = false;
          c->onDisable();
        }
        if (c->loaded_) c->onDestroy();
        scheduler_.cancelAll(c->handle());
        any = true;
      }
    }
  }
  if (!any) return;

  // Free what is marked: components of live objects, then whole objects.
  for (Component*& c : components_)
    if (c && c->pendingDestroy_) c = nullptr;
  std::erase(components_, nullptr);
  // These lists hold raw pointers and the tests read the component, so they must be purged before
  // the owning vectors free anything below.
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    std::erase_if(*list, [](Component* c) { return c->pendingDestroy_; });
  for (ClassList& list : classes_)
    std::erase_if(list.items, [](Component* c) { return c->pendingDestroy_; });
  for (auto& o : objects_)
    if (!o->pendingDestroy_)
      std::erase_if(o->components_, [](const auto& c) { return c->pendingDestroy_; });
  // Detaches the top of each dying subtree from a surviving parent, whose child list would
  // otherwise keep a dangling pointer. This has to precede the erase, while every parent can still
  // be read.
  for (auto& o : objects_)
    if (o->pendingDestroy_ && o->transform_.parent() &&
        !o->transform_.parent()->gameObject().pendingDestroy_)
      o->transform_.setParent(nullptr, false);
  std::erase_if(objects_, [](const auto& o) { return o->pendingDestroy_; });
}

void World::unloadScene(int keepScene) {
  // Only roots are tested, and destroyNow() takes their children along, whatever the children's
  // own survives_ or scene id. With keepScene 2, a root of scene 1 goes and one of scene 2 stays.
  // Anything queued earlier is destroyed in the same call.
  for (auto& o : objects_)
    if (!o->survives_ && !o->transform_.parent() && !o->pendingDestroy_ && o->sceneId_ != keepScene)
      destroyQueue_.push_back(o->handle());
  destroyQueued();
}

// The world does not own a system added here: the caller keeps it alive until removeSystem().
void World::addSystem(WorldSystem* system) { systems_.push_back(system); }
void World::removeSystem(WorldSystem* system) { std::erase(systems_, system); }

}  // namespace sc
