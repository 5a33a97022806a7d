#pragma once
// The running game: owns every scene object, the clock and the scheduler, and runs frames.
//
// One frame: systems poll input; fixed steps (0.02 s of scaled time each, none at time scale 0),
// each running onFixedUpdate, the systems' physics and the trigger hooks; first-frame hooks of
// newly active components; every-frame hooks; late hooks; due sequences; due delayed calls;
// end of frame (queued destruction, then a requested scene load); render.
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

// Engine services that take part in the frame (physics, audio, rendering, input).
class WorldSystem {
public:
  virtual ~WorldSystem() = default;
  virtual void beginFrame() {}
  virtual void fixedStep(double dt) {}
  virtual void endFrame() {}
  virtual void render() {}
};

class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game is running in (the last one created that still exists).
  static World& current();
  static World* currentOrNull();

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // A live object at once: components added to it get their hooks as they are added.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // For scene loaders: objects filled in first, brought to life together with bringToLife.
  GameObject& createUnborn(std::string name, GameObject* parent = nullptr);
  void bringToLife(const std::vector<GameObject*>& objects);

  // Destruction happens at the end of the frame (after delay scaled seconds, if given), or at
  // flushDestroyed between frames; until then the object is still there and its references
  // still resolve. Safe at any point of a frame.
  void destroy(GameObject& object, double delay = 0.0);
  void destroy(Component& component);

  // An active object by name, and the first active object with a tag. Creation order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Any object by name, active or not.
  GameObject* findAny(std::string_view name) const;
  // Components of a class (and its subclasses), creation order; disabled ones and those of
  // inactive objects only with includeInactive. The world keeps a list per class, so a query
  // costs what that class has, not the world's size. The result is a copy: hooks may add,
  // disable or destroy components while a caller walks it.
  template <class T> T* findComponent(bool includeInactive = false) const;
  template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
  // Calls f(T&) for each active, enabled component of the class, in creation order, without the
  // copy: for per-frame readers (the draw list). f must not add, enable, disable or destroy
  // components.
  template <class T, class F> void eachComponent(F&& f) const;
  // The same by registered class (its table's subclasses included, as getComponent(type)).
  Component* findComponent(const ComponentType& type, bool includeInactive = false) const;
  std::vector<Component*> findComponents(const ComponentType& type,
                                         bool includeInactive = false) const;
  std::vector<GameObject*> objects() const;
  std::vector<GameObject*> roots() const;

  // Runs one frame of realDt seconds.
  void step(double realDt);
  // Runs fn at the end of the current frame (after destruction), or at the end of the next
  // frame if called between frames. Scene loads use this.
  void atEndOfFrame(std::function<void()> fn);

  // The app goes to (true) or comes back from (false) the background.
  void setPaused(bool paused);

  // Scene membership: objects created now belong to this scene id.
  int currentSceneId() const { return currentScene_; }
  void setCurrentSceneId(int id) { currentScene_ = id; }
  // Destroys, at once, every object that does not survive loads, except those of keepScene.
  // Not for use inside a frame's object iteration: scene loads call it from the end of the frame.
  void unloadScene(int keepScene = -1);
  // Carries out queued destruction now. Between frames only.
  void flushDestroyed() { destroyQueued(); }
  bool inFrame() const { return inFrame_; }

  void addSystem(WorldSystem* system);
  void removeSystem(WorldSystem* system);
  // A system this world owns, made on first use (physics, audio, ...): S(World&) must exist.
  template <class S> S& system();
  template <class S> S* findSystem() const;

  std::size_t componentCount() const;

private:
  friend class GameObject;
  friend class Component;

  void registerComponent(Component& c);
  void queueStart(Component& c);
  void runStarts();
  void runFixedSteps();
  void destroyQueued();
  void destroyNow(GameObject& o);
  void callDelayed(Handle owner, const std::string& op);

  // Every live component of one registered class (exactly that class), creation order.
  struct ClassList {
    const ComponentType* type = nullptr;
    std::vector<Component*> items;
  };
  // Whether the components of class list i are T: one C++ class per list, so one cast of any
  // member answers for all of them. -1 while unknown (the list has been empty whenever asked).
  template <class T> const std::vector<signed char>& verdicts() const;
  static std::size_t nextQueryId();
  // The members of the lists whose class is T, filtered as the finders say, in creation order.
  template <class T> void gather(std::vector<T*>& out, bool includeInactive) const;
  static bool counts(const Component& c, bool includeInactive);

  Clock clock_;
  Scheduler scheduler_{clock_};
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;                      // creation order; null once destroyed
  std::vector<ClassList> classes_;                          // by ComponentType::index
  mutable std::vector<std::vector<signed char>> verdicts_;  // by query id, then class index
  std::uint64_t nextSerial_ = 0;
  // The same, only those whose class has the hook.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Handle> pendingStart_;
  std::vector<Handle> destroyQueue_;
  struct TimedDestroy {
    Handle object;
    double at;
  };
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<WorldSystem*> systems_;
  std::vector<std::unique_ptr<WorldSystem>> owned_;
  int currentScene_ = 0;
  bool inFrame_ = false;
  World* previous_ = nullptr;
};

inline bool World::counts(const Component& c, bool includeInactive) {
  return !c.pendingDestroy_ && (includeInactive || c.isActiveAndEnabled());
}

template <class T> const std::vector<signed char>& World::verdicts() const {
  static const std::size_t query = nextQueryId();
  if (verdicts_.size() <= query) verdicts_.resize(query + 1);
  std::vector<signed char>& v = verdicts_[query];
  if (v.size() < classes_.size()) v.resize(classes_.size(), -1);
  for (std::size_t i = 0; i < classes_.size(); ++i)
    if (v[i] < 0 && !classes_[i].items.empty())
      v[i] = dynamic_cast<T*>(classes_[i].items.front()) != nullptr;
  return v;
}

template <class T> void World::gather(std::vector<T*>& out, bool includeInactive) const {
  const std::vector<signed char>& v = verdicts<T>();
  std::size_t lists = 0;
  for (std::size_t i = 0; i < classes_.size(); ++i) {
    if (v[i] != 1) continue;
    ++lists;
    for (Component* c : classes_[i].items)
      if (counts(*c, includeInactive)) out.push_back(static_cast<T*>(c));
  }
  // Several classes match (a base class asked for): back into creation order.
  if (lists > 1)
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
      return static_cast<const Component*>(a)->serial_ < static_cast<const Component*>(b)->serial_;
    });
}

template <class T> T* World::findComponent(bool includeInactive) const {
  const std::vector<signed char>& v = verdicts<T>();
  Component* first = nullptr;
  for (std::size_t i = 0; i < classes_.size(); ++i) {
    if (v[i] != 1) continue;
    for (Component* c : classes_[i].items)
      if (counts(*c, includeInactive)) {
        if (!first || c->serial_ < first->serial_) first = c;
        break;
      }
  }
  return static_cast<T*>(first);
}

template <class T, class F> void World::eachComponent(F&& f) const {
  const std::vector<signed char>& v = verdicts<T>();
  std::size_t lists = 0;
  for (std::size_t i = 0; i < classes_.size(); ++i) lists += v[i] == 1;
  if (lists > 1) {
    for (T* c : findComponents<T>()) f(*c);
    return;
  }
  for (std::size_t i = 0; i < classes_.size(); ++i) {
    if (v[i] != 1) continue;
    for (Component* c : classes_[i].items)
      if (counts(*c, false)) f(*static_cast<T*>(c));
  }
}

template <class T> std::vector<T*> World::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  gather(out, includeInactive);
  return out;
}

template <class S> S* World::findSystem() const {
  for (const auto& s : owned_)
    if (auto* t = dynamic_cast<S*>(s.get())) return t;
  return nullptr;
}

template <class S> S& World::system() {
  if (S* s = findSystem<S>()) return *s;
  owned_.push_back(std::make_unique<S>(*this));
  systems_.push_back(owned_.back().get());
  return static_cast<S&>(*owned_.back());
}

// Shorthands for the current world's clock, as game code reads them every frame.
namespace Time {
inline double deltaTime() { return World::current().clock().deltaTime(); }
inline double time() { return World::current().clock().time(); }
inline double realTime() { return World::current().clock().realTime(); }
inline double timeScale() { return World::current().clock().timeScale(); }
inline void setTimeScale(double s) { World::current().clock().setTimeScale(s); }
inline std::uint64_t frameCount() { return World::current().clock().frameCount(); }
}  // namespace Time

}  // namespace sc
