#pragma once
// Vertex buffers on the GPU: a primitive's triangles, or a stream rewritten every draw (UI quads,
// particles). Lives while the GL context does; the renderer owns every one.
#include "platform/render/MeshBuilder.h"

#include <cstddef>
#include <vector>

namespace sc {

class GlMesh {
public:
  // What the vertices hold, in attribute order 0, 1, 2, ...
  // Static: world-space triangles with their own colour (StaticBatches::Vertex).
  // Particle: kParticleFloats floats a particle (position and size, velocity and angle, colour,
  // mode), given once to stream() and sent once for each corner of its quad, which the particle
  // program builds (the corner is the vertex number modulo 6).
  enum class Layout { Lit, Ui, Particle, Static };

  explicit GlMesh(Layout layout);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void upload(const MeshData& mesh);
  // Floats in the layout's vertex format, kept (for meshes drawn many frames).
  void upload(const float* data, std::size_t floats);
  int vertexCount() const { return count_; }
  // A stream of floats in the layout's vertex format, replacing what was there.
  void stream(const float* data, std::size_t floats);
  void draw() const;
  // Parts of an uploaded mesh: vertices first[i] .. first[i] + count[i] - 1, in one call where
  // the GL has it (desktop GL), else one each.
  void drawRanges(const int* first, const int* count, int ranges, bool multi) const;
  // Draws count copies of an uploaded mesh, each with its own values (kInstanceFloats floats:
  // model matrix columns, colour, uv scale and offset, emissive; attribute locations 3 to 9)
  // read from buffer, starting offset bytes in. Lit meshes only.
  void drawInstanced(unsigned buffer, std::size_t offset, int count) const;
  static constexpr int kInstanceFloats = 25;
  // Particles first .. first + count - 1 of what stream() put in a Particle mesh, one quad each.
  void drawParticles(std::size_t first, int count) const;
  static constexpr int kParticleFloats = 13;

private:
  Layout layout_;
  unsigned vao_ = 0, vbo_ = 0;
  int count_ = 0;
  std::vector<float> corners_;  // a Particle mesh's last stream, each particle six times
};

}  // namespace sc
