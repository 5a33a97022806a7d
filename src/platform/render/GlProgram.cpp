/*
 * Compiles and links a pair of shader bodies into a program, then sets its uniforms by name.
 * build() swaps the new program in only once it has linked, so a failed rebuild leaves the
 * previous one usable. The set() overloads write to whichever program is current, so use() must
 * come first; they share a cache of uniform locations that lasts until the next successful build.
 */
#include "platform/render/GlProgram.h"

#include "platform/services/Log.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace sc {
namespace {

const char* header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\n";
}

// Returns 0 on failure, with the shader deleted and the compiler's message in error.
GLuint compile(GLenum kind, const char* body, bool gles, const std::string& defines,
               std::string& error) {
  const GLuint s = glCreateShader(kind);
  // GLSL wants the version line ahead of everything else, and the defines must precede the body
  // that tests them.
  const char* parts[] = {header(gles), defines.c_str(), body};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so the text is a valid empty string even when the driver reports
    // no log.
    std::vector<char> text(std::size_t(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, text.data());
    error = text.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

std::string firstLine(std::string s) {
  if (auto nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                      bool gles, const std::string& defines) {
  std::string error;
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, gles, defines, error);
  // Skipped when the vertex shader failed, so error still holds that first message.
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentBody, gles, defines, error) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    log("render: the " + name + " shader does not compile: " + firstLine(error));
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[512] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    log("render: the " + name + " shader does not link: " + firstLine(text));
    glDeleteProgram(p);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = p;
  // Locations belong to one linked program and may differ in the next.
  locations_.clear();
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::location(const char* name) const {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name);
  // A name the program does not use gives -1, which is cached too; the GL silently ignores a
  // uniform set at -1.
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::set(const char* n, int v) const { glUniform1i(location(n), v); }
void GlProgram::set(const char* n, float v) const { glUniform1f(location(n), v); }
void GlProgram::set(const char* n, glm::vec2 v) const {
  glUniform2fv(location(n), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* n, glm::vec3 v) const {
  glUniform3fv(location(n), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* n, glm::vec4 v) const {
  glUniform4fv(location(n), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* n, const glm::mat3& m) const {
  // No transpose: glm stores columns first, as the GL expects.
  glUniformMatrix3fv(location(n), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::set(const char* n, const glm::mat4& m) const {
  glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace sc
