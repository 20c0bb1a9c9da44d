#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

template <class T>
class ComponentType;

// A directional light shining along its transform's forward axis. Materials scale its colour
// by their diffuse and specular shares; `ambient` lights every surface from all sides.
class Light final : public Component {
 public:
  static void Describe(ComponentType<Light>& type);

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity < 0 ? 0 : intensity; }
  Color ambient() const { return ambient_; }
  void SetAmbient(Color ambient) { ambient_ = ambient; }

 private:
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  Color ambient_ = Color::Hex(0xB8C4D8);
};

}  // namespace engine
