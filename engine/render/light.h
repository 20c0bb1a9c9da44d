#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

template <class T>
class ComponentType;

// A directional key light shining along its transform's forward axis. Materials scale its
// colour by their diffuse and specular shares; `ambient` lights every surface from above and
// `ground` from below (the same by default). `fill` lights from the side opposite the key,
// `rim` brightens the edges seen against the light; both are off (black) by default. With
// `shadows` the key light casts soft shadows of each camera's lit meshes onto each other.
class Light final : public Component {
 public:
  static void Describe(ComponentType<Light>& type);

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity < 0 ? 0 : intensity; }
  Color ambient() const { return ambient_; }
  void SetAmbient(Color ambient) { ambient_ = ambient; }
  std::optional<Color> ground() const { return ground_; }
  void SetGround(Color ground) { ground_ = ground; }
  Color fill() const { return fill_; }
  void SetFill(Color fill) { fill_ = fill; }
  Color rim() const { return rim_; }
  void SetRim(Color rim) { rim_ = rim; }
  bool shadows() const { return shadows_; }
  void SetShadows(bool shadows) { shadows_ = shadows; }

 private:
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  Color ambient_ = Color::Hex(0xB8C4D8);
  std::optional<Color> ground_;
  Color fill_ = Color::Black();
  Color rim_ = Color::Black();
  bool shadows_ = false;
};

}  // namespace engine
