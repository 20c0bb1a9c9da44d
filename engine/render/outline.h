#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

template <class T>
class ComponentType;

// A highlight drawn around the object's mesh while the component is enabled.
class Outline final : public Component {
 public:
  static void Describe(ComponentType<Outline>& type);

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Thickness in screen pixels.
  float width() const { return width_; }
  void SetWidth(float width) { width_ = width < 0 ? 0 : width; }

 private:
  Color color_ = Color::Hex(0xFFE14D);
  float width_ = 4.0f;
};

}  // namespace engine
