#pragma once
// A linked GL shader program. Shader bodies are written once and compiled with the version line
// of the context: "#version 330 core" on desktop GL, "#version 300 es" on GLES 3.0 and later.
#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace sc {

class GlProgram {
public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with one log line naming the program and the compiler's message, on failure.
  // defines go right after the version line ("#define SHAPE 3\n").
  bool build(const std::string& name, const char* vertexBody, const char* fragmentBody, bool gles,
             const std::string& defines = {});
  bool valid() const { return id_ != 0; }
  void use() const;

  void set(const char* name, int v) const;
  void set(const char* name, float v) const;
  void set(const char* name, glm::vec2 v) const;
  void set(const char* name, glm::vec3 v) const;
  void set(const char* name, glm::vec4 v) const;
  void set(const char* name, const glm::mat3& m) const;
  void set(const char* name, const glm::mat4& m) const;

private:
  int location(const char* name) const;

  unsigned id_ = 0;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace sc
