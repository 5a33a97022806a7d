#pragma once
// Loads scenes by name or build index. A plain load takes effect when the current frame ends.
// A background load reads and parses the file off the main thread, reports progress 0..1 and
// holds at 0.9 while its activation gate is closed; objects are created on the main thread.
// A name or index that cannot be resolved, or a malformed file, gives one log line and leaves
// the running scene as it is.
#include "platform/scene/World.h"
#include "platform/scenes/SceneFile.h"
#include "platform/scenes/SceneRegistry.h"

#include <future>
#include <memory>
#include <string>
#include <string_view>

namespace sc {

class AsyncLoad {
public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool activationAllowed() const { return allow_; }
  // Opening the gate lets the load finish and switch scenes; closing it holds it at 0.9.
  void setActivationAllowed(bool allow) { allow_ = allow; }
  bool failed() const { return failed_; }

private:
  friend class SceneManager;
  const SceneEntry* entry = nullptr;
  std::future<SceneData> parsing;
  SceneData data;
  bool parsed = false;
  bool activating = false;
  int frames = 0;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allow_ = true;
  bool failed_ = false;
};

class SceneManager : public WorldSystem {
public:
  explicit SceneManager(World& world);
  ~SceneManager() override;

  void setRegistry(SceneRegistry r) {
    registry_ = std::move(r);
    current_ = nullptr;
  }
  const SceneRegistry& registry() const { return registry_; }

  bool load(std::string_view name);
  bool load(int index);
  void reload();
  std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> loadAsync(int index);
  // Loads at once, between frames (start-up and tests). False and a log line on failure.
  bool loadNow(const SceneEntry& entry);
  // Creates the objects that the scene with this index marks to survive loads (start-up in a
  // scene other than the boot scene).
  bool createSurvivorsOf(int index);

  const SceneEntry* current() const { return current_; }
  int currentIndex() const { return current_ ? current_->index : -1; }
  std::string currentName() const { return current_ ? current_->names.front() : std::string(); }

  // The parsed scenes of background loads held at their closed gate (a loading panel waiting
  // for its tap), so the renderer can get ready for them meanwhile. Each stays valid while its
  // gate is closed; the list is new every frame.
  std::vector<const SceneData*> parsedAtGate() const;
  // Whether this frame's end made a new scene: none of its components has started, so its
  // first picture is the next frame's (the renderer keeps the last one up meanwhile).
  bool madeSceneThisFrame() const { return madeThisFrame_; }

  void beginFrame() override;

private:
  bool switchTo(const SceneEntry& entry, const SceneData& data);
  std::shared_ptr<AsyncLoad> startAsync(const SceneEntry* entry, const std::string& what);

  World& world_;
  SceneRegistry registry_;
  const SceneEntry* current_ = nullptr;
  std::vector<std::shared_ptr<AsyncLoad>> loads_;
  std::future<void> disposing_;  // a parsed scene being freed off the main thread
  int nextSceneId_ = 1;
  bool plainPending_ = false;
  bool madeThisFrame_ = false;
};

// What game code calls; works on the current world's scene manager.
namespace Scenes {
bool load(std::string_view name);
bool load(int index);
void reload();
std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
std::shared_ptr<AsyncLoad> loadAsync(int index);
int currentIndex();
std::string currentName();
}  // namespace Scenes

}  // namespace sc
