#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

template <class T>
class ComponentType;

struct Mesh;
class Outline;

// Draws the object's MeshFilter mesh with a material. The renderer back-end reads what it
// needs from here: mesh, material, world matrix, render layer and outline.
class MeshRenderer final : public Component {
 public:
  static void Describe(ComponentType<MeshRenderer>& type);

  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }

  // Cameras draw the layers in their culling mask (0..31).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The mesh of the object's MeshFilter, or nullptr.
  const Mesh* mesh() const;
  glm::mat4 worldMatrix() const;
  // The object's outline while it is switched on, or nullptr.
  const Outline* activeOutline() const;

 private:
  Material material_;
  int layer_ = 0;
};

// Puts every mesh renderer in the object and below on one render layer.
void SetRenderLayer(GameObject& object, int layer);

}  // namespace engine
