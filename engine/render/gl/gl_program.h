#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>

namespace engine::gl {

// A linked vertex + fragment shader pair with its uniform locations looked up once.
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; false with the compiler's log in `error`.
  bool Build(const std::string& name, const std::string& vertex, const std::string& fragment,
             std::string& error);
  void Use() const;
  bool valid() const { return id_ != 0; }
  // The context went with the program in it: nothing is deleted when this goes.
  void Abandon() { id_ = 0; }

  void Set(const char* uniform, float value);
  void Set(const char* uniform, int value);
  void Set(const char* uniform, glm::vec2 value);
  void Set(const char* uniform, glm::vec3 value);
  void Set(const char* uniform, glm::vec4 value);
  void Set(const char* uniform, const glm::mat3& value);
  void Set(const char* uniform, const glm::mat4& value);

 private:
  int Location(const char* uniform);

  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine::gl
