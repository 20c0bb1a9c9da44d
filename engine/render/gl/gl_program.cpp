/*
 * Turns GLSL source text into a linked program and writes its uniforms. Build compiles both
 * stages, links them and swaps the new program in only when everything succeeded. The Set
 * overloads resolve names through a per-program cache and write to whichever program is current,
 * so Use() has to come before them.
 */
#include "engine/render/gl/gl_program.h"

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

namespace {

// Returns 0 on failure with the log in `error`, having deleted the shader. The log buffer holds at
// least one zero byte, so an empty log still gives a valid empty string.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

Program::~Program() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool Program::Build(const std::string& name, const std::string& vertex, const std::string& fragment,
                    std::string& error) {
  std::string detail;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, detail);
  if (vs == 0) {
    error = fmt::format("shader '{}': vertex stage: {}", name, detail);
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, detail);
  if (fs == 0) {
    glDeleteShader(vs);
    error = fmt::format("shader '{}': fragment stage: {}", name, detail);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
  // before the link check covers both outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = fmt::format("shader '{}': link: {}", name, log);
    glDeleteProgram(program);
    return false;
  }
  // The old program is dropped only here, so a failed rebuild leaves the previous one usable. Its
  // cached locations go too, because a newly linked program may number its uniforms differently.
  if (id_ != 0) glDeleteProgram(id_);
  id_ = program;
  locations_.clear();
  return true;
}

void Program::Use() const { glUseProgram(id_); }

// A name the program doesn't use gives -1, which is cached like the others; GL silently ignores
// writes to location -1.
int Program::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int location = glGetUniformLocation(id_, uniform);
  locations_.emplace(uniform, location);
  return location;
}

void Program::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void Program::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void Program::Set(const char* uniform, glm::vec2 value) {
  glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void Program::Set(const char* uniform, glm::vec3 value) {
  glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void Program::Set(const char* uniform, glm::vec4 value) {
  glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void Program::Set(const char* uniform, const glm::mat3& value) {
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void Program::Set(const char* uniform, const glm::mat4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::gl
