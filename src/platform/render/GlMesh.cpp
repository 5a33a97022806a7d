/*
 * Keeps one vertex array and one vertex buffer per mesh and draws from them. The constructor
 * records the attribute layout in the vertex array once, so a draw needs only to bind that array.
 * upload() and stream() replace the buffer's contents and set count_, which the draw calls check
 * before they touch the GL. That count is in vertices, except after stream() on a Particle mesh,
 * where it is in particles.
 */
#include "platform/render/GlMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace sc {
namespace {

int floatsPerVertex(GlMesh::Layout l) {
  switch (l) {
    case GlMesh::Layout::Lit: return 8;
    case GlMesh::Layout::Ui: return 4;
    case GlMesh::Layout::Particle: return GlMesh::kParticleFloats;
    case GlMesh::Layout::Static: return 14;
  }
  return 8;
}

// Each list must add up to floatsPerVertex() for the same layout, since the constructor takes the
// stride from one and the offsets from the other: Static is 3 + 3 + 2 + 4 + 1 + 1 = 14.
std::vector<int> attributeSizes(GlMesh::Layout l) {
  switch (l) {
    case GlMesh::Layout::Lit: return {3, 3, 2};
    case GlMesh::Layout::Ui: return {2, 2};
    case GlMesh::Layout::Particle: return {4, 4, 4, 1};
    case GlMesh::Layout::Static: return {3, 3, 2, 4, 1, 1};
  }
  return {3, 3, 2};
}

}  // namespace

GlMesh::GlMesh(Layout layout) : layout_(layout) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Bound before the attribute pointers are set, because each pointer captures the buffer bound at
  // that moment. Later uploads can then refill the buffer without binding the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = GLsizei(floatsPerVertex(layout) * sizeof(float));
  GLuint index = 0;
  std::size_t offset = 0;
  for (int size : attributeSizes(layout)) {
    glEnableVertexAttribArray(index);
    // For Lit the stride is 32 bytes and the attributes start at bytes 0, 12 and 24.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    ++index;
    offset += std::size_t(size);
  }
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlMesh::upload(const MeshData& mesh) {
  static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "MeshVertex must be tightly packed");
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  count_ = int(mesh.vertices.size());
}

void GlMesh::upload(const float* data, std::size_t floats) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floats * sizeof(float)), data, GL_STATIC_DRAW);
  count_ = int(floats / std::size_t(floatsPerVertex(layout_)));
}

void GlMesh::stream(const float* data, std::size_t floats) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (layout_ == Layout::Particle) {
    // Each particle once per corner of its two triangles: one plain draw of them all costs the
    // software renderer far less than as many instanced draws of six vertices.
    const std::size_t n = floats / std::size_t(kParticleFloats);
    // Two particles arrive as 26 floats and leave as 2 * 6 * 13 = 156. The vector is a member so
    // that its memory is reused from one stream to the next.
    corners_.resize(n * 6 * std::size_t(kParticleFloats));
    float* out = corners_.data();
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < 6; ++c, out += kParticleFloats)
        std::copy_n(data + i * std::size_t(kParticleFloats), kParticleFloats, out);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners_.size() * sizeof(float)), corners_.data(),
                 GL_STREAM_DRAW);
    count_ = int(n);
    return;
  }
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floats * sizeof(float)), data, GL_STREAM_DRAW);
  count_ = int(floats / std::size_t(floatsPerVertex(layout_)));
}

void GlMesh::draw() const {
  if (count_ == 0) return;
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

void GlMesh::drawRanges(const int* first, const int* count, int ranges, bool multi) const {
  if (count_ == 0 || ranges <= 0) return;
  glBindVertexArray(vao_);
  if (multi) {
    glMultiDrawArrays(GL_TRIANGLES, first, count, ranges);
    return;
  }
  for (int i = 0; i < ranges; ++i) glDrawArrays(GL_TRIANGLES, first[i], count[i]);
}

void GlMesh::drawParticles(std::size_t first, int count) const {
  // A range that runs past the last stream draws nothing at all: with 10 particles held, first 8
  // and count 3 is refused.
  if (layout_ != Layout::Particle || count <= 0 || first + std::size_t(count) > std::size_t(count_))
    return;
  glBindVertexArray(vao_);
  // Starting at a multiple of six keeps the vertex number modulo 6 equal to the corner: particle 8
  // starts at vertex 48.
  glDrawArrays(GL_TRIANGLES, GLint(first * 6), count * 6);
}

void GlMesh::drawInstanced(unsigned buffer, std::size_t offset, int count) const {
  if (count_ == 0 || count <= 0 || layout_ != Layout::Lit) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Pointed at this batch's part of the buffer for each draw: GLES 3.0 has no base instance.
  const GLsizei stride = GLsizei(kInstanceFloats * sizeof(float));
  GLuint index = 3;
  std::size_t at = offset;
  // The sizes add up to kInstanceFloats. A matrix attribute takes one location per column, so the
  // first four entries are the model matrix and the colour starts 64 bytes in.
  for (int size : {4, 4, 4, 4, 4, 4, 1}) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(at));
    // Divisor 1 moves the attribute on once per copy instead of once per vertex.
    glVertexAttribDivisor(index, 1);
    ++index;
    at += std::size_t(size) * sizeof(float);
  }
  glDrawArraysInstanced(GL_TRIANGLES, 0, count_, count);
}

}  // namespace sc
