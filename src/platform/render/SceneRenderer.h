#pragma once
// Draws the 3D world: every active camera in depth order into its viewport (so a map camera can
// sit in a corner), with its clear mode, the scene's directional light, ambient and fog, the
// mesh renderers and the particles. Each camera draws only the meshes in its view, in instanced
// batches of one primitive and texture. Needs a current GL context for its whole life.
#include "platform/render/DrawList.h"
#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTexture.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace sc {

class World;
class Camera;
class ParticleSim;
struct CameraView;
struct SceneLight;

class SceneRenderer {
public:
  explicit SceneRenderer(bool gles);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False when a shader failed to build (already logged); render then only clears.
  bool ready() const { return ready_; }
  // The programs are built by the first frame that draws more than a clear of the whole window,
  // or earlier a few at a time: so the splash's first frame waits for none of them. Builds up to
  // count of those not built yet; false if one fails.
  static constexpr int kPrograms = 6;
  bool buildPrograms(int count = kPrograms);
  bool programsBuilt() const { return programsBuilt_ == kPrograms; }
  void render(World& world, glm::ivec2 framebuffer, const ParticleSim& particles);
  int drawCalls() const { return drawCalls_; }
  // Meshes drawn in the last frame, over all cameras (those out of view are not counted).
  int meshesDrawn() const { return meshesDrawn_; }
  // Vertices sent in the last frame, over all cameras (merged groups and instanced copies).
  long verticesDrawn() const { return verticesDrawn_; }
  // Merging of meshes that never change (off by default); off draws each as an instanced copy.
  void setBatching(bool on) { list_.setBatching(on); }
  // Leaving out what cannot show: meshes wholly behind large opaque boxes and particle quads
  // that reach no pixel centre. On by default; off draws everything, to compare pictures.
  void setCulling(bool on) {
    culling_ = on;
    list_.setOcclusion(on);
  }
  const DrawList& drawList() const { return list_; }

  // Getting ready for a scene before its first frame (while its loading panel waits): the mesh
  // (near and far versions) or texture by this name built and uploaded now, not when first drawn.
  void prepareMesh(const std::string& name);
  void prepareTexture(const std::string& name);
  // Meshes and textures built and uploaded while drawing the last frame (none once prepared).
  int builtInLastFrame() const { return builtInFrame_; }

private:
  // The warm-up draws each program and state once with the renderer's own pieces.
  friend class SceneWarmup;
  void warmSky();
  void drawView(const Camera& cam, glm::ivec4 viewport, const SceneLight& light);
  void drawBatches(const DrawList::View& view, bool blended);
  void syncStatics();
  void drawStatics(const DrawList::View& view);
  void drawSky(const glm::mat4& viewProj, const SceneLight& light);
  void packParticles(const ParticleSim& particles);
  void drawParticles(const glm::mat4& viewProj, const Camera& cam, glm::ivec2 viewportPx);
  GlMesh& mesh(const std::string& name, bool far = false);
  const GlTexture& texture(const std::string& name);
  void warnOnce(const std::string& line);

  bool needsPrograms(const std::vector<CameraView>& views, const ParticleSim& particles) const;

  bool ready_ = true;
  int programsBuilt_ = 0;
  void clearView(glm::ivec4 viewport, const Camera& cam);

  GlProgram lit_, litTextured_, static_, sky_, particle_, clear_;
  glm::ivec2 framebuffer_{0};
  bool gles_ = false;
  unsigned textureArray_ = 0;  // the merged groups' textures, one layer each
  std::size_t arrayLayers_ = 0;
  struct StaticMesh {
    std::uint64_t version = 0;
    std::unique_ptr<GlMesh> mesh;
  };
  std::map<StaticBatches::Key, StaticMesh> statics_;
  std::map<std::string, std::unique_ptr<GlMesh>> meshes_, farMeshes_;
  std::map<std::string, std::unique_ptr<GlTexture>> textures_;
  GlTexture white_;
  DrawList list_;
  DrawList::View view_;
  std::vector<float> instances_;
  unsigned instanceBuffer_ = 0;
  std::unique_ptr<GlMesh> particleStream_;  // this frame's particles, one instance each
  std::vector<float> particleData_;
  int softParticles_ = 0, glowParticles_ = 0;  // blended, then added on: in that order
  bool singleSample_ = true;                   // the target samples each pixel at its centre
  bool culling_ = true;
  unsigned skyVao_ = 0;
  std::set<std::string> warned_;
  int drawCalls_ = 0;
  int built_ = 0, builtInFrame_ = 0;
  int meshesDrawn_ = 0;
  long verticesDrawn_ = 0;
};

}  // namespace sc
