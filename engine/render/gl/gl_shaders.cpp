#include "engine/render/gl/gl_shaders.h"

namespace engine::gl {

std::string ShaderSource(std::string_view body, bool es, std::string_view defines) {
  std::string source = es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                          : "#version 330 core\n";
  source += defines;
  source += body;
  return source;
}

// Instanced: every instance brings its world and normal matrices and its material; every
// vertex its colour (white when the mesh has none).
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 13) in vec4 a_color;
layout(location = 3) in mat4 i_model;
layout(location = 7) in mat3 i_normal;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_response;
layout(location = 12) in vec2 i_flags;
uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_light_space;
flat out vec4 v_response;
flat out vec2 v_flags;
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = i_normal * a_normal;
  v_uv = a_uv;
  v_color = i_color * vec4(a_color.rgb, 1.0);
  v_response = vec4(i_response.xy, i_response.z * a_color.a, i_response.w);
  v_flags = i_flags;
  // Pushed off the surface along its normal, so a surface does not shadow itself.
  v_light_space = u_light_matrix * vec4(world.xyz + normalize(v_normal) * 0.03, 1.0);
  gl_Position = u_view_projection * world;
}
)";

// Glossy toys: a key light with Blinn-Phong highlights and a broad sheen, a fill from the
// other side, sky light from above and ground light from below, a rim on the edges. With
// SHADOWED the key's shadow map gives soft shadows (filtered taps) and, from a wider ring of
// taps, how buried a point is in the pile, which dims its sky light. UNLIT draws the colour as
// it is (backdrops). Variants rather than branches: a software renderer runs both sides of a
// branch for every pixel. The response holds the material's ambient, diffuse and specular
// shares and its shininess; the flags say textured. Normals face the eye whatever the
// triangles' winding.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_light_space;
flat in vec4 v_response;
flat in vec2 v_flags;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform vec2 u_shadow_texel;
uniform vec2 u_shadow_reach;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_to_fill;
uniform vec3 u_fill_color;
uniform vec3 u_rim_color;
uniform vec3 u_ambient;
uniform vec3 u_ground;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
uniform float u_orthographic;
out vec4 o_color;

float ShadowTap(vec3 at, vec2 offset) { return texture(u_shadow_map, vec3(at.xy + offset, at.z)); }

void main() {
  vec4 base = v_color * mix(vec4(1.0), texture(u_texture, v_uv), v_flags.y);
#ifdef UNLIT
  o_color = base;
#else
  vec3 to_eye = mix(normalize(u_camera_position - v_world), -u_camera_forward, u_orthographic);
  vec3 n = normalize(v_normal);
  n *= sign(dot(n, to_eye) + 1e-6);

  float sun = 1.0;
  float open_sky = 1.0;
#ifdef SHADOWED
  vec3 at = v_light_space.xyz / v_light_space.w * 0.5 + 0.5;
  // Off the map (nothing casts there) is open sky.
  float inside = step(0.0, min(min(at.x, at.y), at.z)) * step(max(max(at.x, at.y), at.z), 1.0);
  // Four filtered taps, each blending four comparisons: a soft edge two texels wide.
  vec2 t = 0.9 * u_shadow_texel;
  sun = 0.25 * (ShadowTap(at, vec2(-t.x, -t.y)) + ShadowTap(at, vec2(t.x, -t.y)) +
                ShadowTap(at, vec2(-t.x, t.y)) + ShadowTap(at, t));
  vec3 deeper = vec3(at.xy, at.z - 0.002);
  vec2 r = u_shadow_reach;
  open_sky = 0.25 * (ShadowTap(deeper, vec2(r.x, 0.3 * r.y)) + ShadowTap(deeper, vec2(-0.3 * r.x, r.y)) +
                     ShadowTap(deeper, vec2(-r.x, -0.3 * r.y)) + ShadowTap(deeper, vec2(0.3 * r.x, -r.y)));
  sun = mix(1.0, sun, inside);
  open_sky = mix(1.0, mix(0.55, 1.0, 0.5 * (open_sky + sun)), inside);
#endif

  float key = max(dot(n, u_to_light), 0.0) * sun;
  float fill = max(dot(n, u_to_fill), 0.0);
  vec3 sky = mix(u_ground, u_ambient, 0.5 + 0.5 * n.y) * open_sky;
  float nh = max(dot(n, normalize(u_to_light + to_eye)), 0.0);
  float broad = nh * nh;
  broad *= broad;
  float specular = (pow(nh, v_response.w) + 0.18 * broad * broad) * step(1e-6, key) * sun * v_response.z;
  float edge = 1.0 - max(dot(n, to_eye), 0.0);
  float rim = edge * edge * edge * (0.35 + 0.65 * open_sky);
  vec3 lit = base.rgb * (sky * v_response.x + (u_light_color * key + u_fill_color * fill) * v_response.y)
           + u_light_color * specular + u_rim_color * rim * mix(vec3(1.0), base.rgb, 0.4);
  o_color = vec4(lit, base.a);
#endif
}
)";

// Depth from the key light for the shadow map: the meshes' instances, nothing drawn.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 i_model;
uniform mat4 u_light_matrix;
void main() { gl_Position = u_light_matrix * i_model * vec4(a_position, 1.0); }
)";

const char* const kShadowFragment = R"(
void main() {}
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
