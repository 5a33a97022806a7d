#pragma once
// The work a scene's first frame would otherwise do, done while its loading panel waits at the
// gate: every mesh and texture its renderers name built and uploaded, and each of the scene
// renderer's programs and states drawn once into a small off-screen target of the scene
// buffer's format (a software GL compiles code for each on first use). Spread over the panel's
// frames, a time budget a frame. Needs a current GL context for its whole life.
#include <set>
#include <string>
#include <vector>

namespace sc {

class SceneData;
class SceneRenderer;

class SceneWarmup {
public:
  SceneWarmup() = default;
  ~SceneWarmup();
  SceneWarmup(const SceneWarmup&) = delete;
  SceneWarmup& operator=(const SceneWarmup&) = delete;

  // Queues the meshes and textures the scene's renderers name, and the pipeline states for a
  // scene buffer of `samples` samples (0: not multisampled) unless those are warm already.
  // Called every frame the scene waits; only its first call for that scene queues anything.
  void plan(const SceneData& scene, int samples);
  // Nothing is waiting for the next scene: the next plan() starts afresh.
  void forget() { planned_ = nullptr; }
  // Does queued pieces until budgetMs has gone (at least one while any is queued) and leaves
  // the window's framebuffer bound with its viewport. Returns the pieces done.
  int run(SceneRenderer& renderer, double budgetMs);
  std::size_t queued() const { return jobs_.size() - next_; }

private:
  struct Job {
    enum Kind { Mesh, Texture, Pipeline } kind;
    std::string name;
    int step = 0;
    int samples = 0;
  };
  static constexpr int kPipelineSteps = 9;
  static void warmPipeline(SceneRenderer& renderer, int step);
  bool bindTarget(int samples);
  void releaseTarget();

  const SceneData* planned_ = nullptr;
  std::vector<Job> jobs_;
  std::size_t next_ = 0;
  std::set<int> warmSamples_;  // sample counts whose states are queued or done
  int samples_ = -1;           // the target's, -1 before one is made
  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
  bool colourIsTexture_ = false;
};

}  // namespace sc
