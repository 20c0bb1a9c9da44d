#include "engine/render/gl/gl_shaders.h"

namespace engine::gl {

std::string ShaderSource(std::string_view body, bool es) {
  std::string source = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  source += body;
  return source;
}

// Instanced: every instance brings its world and normal matrices and its material.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;
layout(location = 7) in mat3 i_normal;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_response;
layout(location = 12) in vec2 i_flags;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
flat out vec4 v_response;
flat out vec2 v_flags;
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = i_normal * a_normal;
  v_uv = a_uv;
  v_color = i_color;
  v_response = i_response;
  v_flags = i_flags;
  gl_Position = u_view_projection * world;
}
)";

// Blinn-Phong with one directional light. The response holds the material's ambient,
// diffuse and specular shares and its shininess; the flags say lit and textured. Normals
// face the eye whatever the triangles' winding.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
flat in vec4 v_color;
flat in vec4 v_response;
flat in vec2 v_flags;
uniform sampler2D u_texture;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
uniform float u_orthographic;
out vec4 o_color;
void main() {
  vec4 base = v_color * mix(vec4(1.0), texture(u_texture, v_uv), v_flags.y);
  vec3 to_eye = mix(normalize(u_camera_position - v_world), -u_camera_forward, u_orthographic);
  vec3 n = normalize(v_normal);
  if (dot(n, to_eye) < 0.0) n = -n;
  float diffuse = max(dot(n, u_to_light), 0.0);
  vec3 halfway = normalize(u_to_light + to_eye);
  float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), v_response.w) : 0.0;
  vec3 lit = base.rgb * (u_ambient * v_response.x + u_light_color * diffuse * v_response.y)
           + u_light_color * specular * v_response.z;
  o_color = vec4(mix(base.rgb, lit, v_flags.x), base.a);
}
)";

// The outline hull: the mesh pushed outwards on screen, away from the object's centre, by
// a fixed number of pixels; the stencil keeps it off the object itself.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform vec3 u_center;
uniform vec2 u_viewport;
uniform float u_width;
void main() {
  vec4 clip = u_view_projection * u_model * vec4(a_position, 1.0);
  vec4 center = u_view_projection * vec4(u_center, 1.0);
  vec2 away = (clip.xy / clip.w - center.xy / center.w) * u_viewport;
  vec2 direction = length(away) > 1e-4 ? normalize(away) : vec2(0.0);
  clip.xy += direction / u_viewport * 2.0 * u_width * clip.w;
  gl_Position = clip;
}
)";

const char* const kFlatFragment = R"(
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace engine::gl
