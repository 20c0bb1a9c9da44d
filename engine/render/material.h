#pragma once

#include <memory>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/color.h"

namespace engine {

// How a surface looks: base colour times an optional texture, lit by a simple
// ambient + diffuse + specular model. Plain data for the renderer back-end.
struct Material {
  Color color = Color::White();
  std::shared_ptr<Texture> texture;  // sampled with the mesh's uvs; none means white
  std::string texture_path;          // resource path the texture came from, if any
  float ambient = 0.45f;             // share of the colour shown without light
  float diffuse = 0.65f;             // share that follows the light's angle
  float specular = 0.25f;            // strength of the highlight
  float shininess = 24.0f;           // highlight tightness (Phong exponent)
  bool unlit = false;                // shows color * texture as is (backdrops)
};

}  // namespace engine
