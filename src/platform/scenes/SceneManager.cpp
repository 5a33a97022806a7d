#include "platform/scenes/SceneManager.h"

#include "platform/scene/ComponentType.h"
#include "platform/services/Log.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sc {
namespace {
constexpr int kFramesToGate = 9;

// Reading a large scene leaves its whole JSON tree freed in the reading thread's own heap, where
// the main thread, which makes the objects next, cannot reuse it; handing the free pages back
// keeps the load's peak memory to what it still holds.
void trimHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

SceneData parseAndTrim(const std::filesystem::path& path) {
  SceneData data = SceneData::parseFile(path);
  trimHeap();
  return data;
}
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
  // Off-thread parsing looks component classes up: describe them all here, on the main thread.
  ComponentRegistry::get().all();
}

SceneManager::~SceneManager() {
  for (auto& l : loads_)
    if (l->parsing.valid()) l->parsing.wait();
  if (disposing_.valid()) disposing_.wait();
}

bool SceneManager::switchTo(const SceneEntry& entry, const SceneData& data) {
  const int sceneId = nextSceneId_++;
  const int previous = world_.currentSceneId();
  world_.setCurrentSceneId(sceneId);
  std::string error;
  data.instantiate(world_, error, false, [&] {
    world_.unloadScene(sceneId);
    current_ = &entry;
  });
  if (!error.empty()) {
    world_.setCurrentSceneId(previous);
    log("scenes: " + error);
    return false;
  }
  // Between frames (start-up) the next frame starts the scene before drawing it.
  if (world_.inFrame()) madeThisFrame_ = true;
  return true;
}

bool SceneManager::loadNow(const SceneEntry& entry) {
  bool made = false;
  {
    const SceneData data = SceneData::parseFile(registry_.pathOf(entry));
    if (!data.ok()) {
      log("scenes: " + data.error());
      return false;
    }
    made = switchTo(entry, data);
  }
  // As after a background load: the parsed file's many small parts are gone, and their pages
  // go back rather than stay resident under what is allocated next.
  trimHeap();
  return made;
}

bool SceneManager::createSurvivorsOf(int index) {
  const SceneEntry* e = registry_.byIndex(index);
  if (!e) return false;
  const SceneData data = SceneData::parseFile(registry_.pathOf(*e));
  if (!data.ok()) {
    log("scenes: " + data.error());
    return false;
  }
  std::string error;
  data.instantiate(world_, error, true);
  if (!error.empty()) log("scenes: " + error);
  return error.empty();
}

bool SceneManager::load(std::string_view name) {
  const SceneEntry* e = registry_.byName(name);
  if (!e) {
    log("scenes: there is no scene named \"" + std::string(name) + "\"; staying in " +
        currentName());
    return false;
  }
  world_.atEndOfFrame([this, e] {
    const SceneData data = SceneData::parseFile(registry_.pathOf(*e));
    if (!data.ok()) {
      log("scenes: " + data.error());
      return;
    }
    switchTo(*e, data);
  });
  return true;
}

bool SceneManager::load(int index) {
  const SceneEntry* e = registry_.byIndex(index);
  if (!e) {
    log("scenes: there is no scene with build index " + std::to_string(index) + "; staying in " +
        currentName());
    return false;
  }
  return load(e->names.front());
}

void SceneManager::reload() {
  if (current_) load(current_->names.front());
}

std::shared_ptr<AsyncLoad> SceneManager::startAsync(const SceneEntry* e, const std::string& what) {
  auto l = std::make_shared<AsyncLoad>();
  if (!e) {
    log("scenes: there is no scene " + what + "; staying in " + currentName());
    l->failed_ = true;
    return l;
  }
  l->entry = e;
  l->parsing =
      std::async(std::launch::async, [path = registry_.pathOf(*e)] { return parseAndTrim(path); });
  loads_.push_back(l);
  return l;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
  return startAsync(registry_.byName(name), "named \"" + std::string(name) + "\"");
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
  return startAsync(registry_.byIndex(index), "with build index " + std::to_string(index));
}

void SceneManager::beginFrame() {
  madeThisFrame_ = false;
  for (auto& l : loads_) {
    if (l->done_ || l->failed_) continue;
    ++l->frames;
    // The bar climbs a tenth per frame; reading happens meanwhile on its thread. Where the bar
    // would reach 0.9, the frame waits for the reading to end, so every run of the same
    // session reaches the gate on the same frame.
    if (!l->parsed && l->frames >= kFramesToGate) {
      l->data = l->parsing.get();
      l->parsed = true;
      if (!l->data.ok()) {
        log("scenes: " + l->data.error());
        l->failed_ = true;
        continue;
      }
    }
    l->progress_ = l->parsed ? 0.9f : 0.1f * static_cast<float>(l->frames);
    if (l->parsed && l->allow_ && !l->activating) {
      l->activating = true;
      std::shared_ptr<AsyncLoad> load = l;
      world_.atEndOfFrame([this, load] {
        switchTo(*load->entry, load->data);
        // Its objects are made and the parsed file is not needed again; freeing its many small
        // parts takes as long as making half the objects, so a worker does it.
        if (disposing_.valid()) disposing_.wait();
        disposing_ = std::async(std::launch::async, [parsed = std::move(load->data)]() mutable {
          parsed = SceneData();
          trimHeap();
        });
        load->data = SceneData();
        load->progress_ = 1.0f;
        load->done_ = true;
      });
    }
  }
  std::erase_if(loads_, [](const auto& l) { return l->done_ || l->failed_; });
}

std::vector<const SceneData*> SceneManager::parsedAtGate() const {
  std::vector<const SceneData*> out;
  for (const auto& l : loads_)
    if (l->parsed && !l->activating && !l->failed_ && !l->done_) out.push_back(&l->data);
  return out;
}

namespace Scenes {
static SceneManager& manager() { return World::current().system<SceneManager>(); }
bool load(std::string_view name) { return manager().load(name); }
bool load(int index) { return manager().load(index); }
void reload() { manager().reload(); }
std::shared_ptr<AsyncLoad> loadAsync(std::string_view name) { return manager().loadAsync(name); }
std::shared_ptr<AsyncLoad> loadAsync(int index) { return manager().loadAsync(index); }
int currentIndex() { return manager().currentIndex(); }
std::string currentName() { return manager().currentName(); }
}  // namespace Scenes

}  // namespace sc
