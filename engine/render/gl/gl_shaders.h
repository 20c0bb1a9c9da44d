#pragma once

#include <string>
#include <string_view>

namespace engine::gl {

// Shader bodies in the common subset of GLSL 3.30 core and GLSL ES 3.00; ShaderSource puts
// the right version line (and ES precision) in front, then `defines` (a variant's #defines).
std::string ShaderSource(std::string_view body, bool es, std::string_view defines = {});

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kOutlineVertex;
extern const char* const kFlatFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl
