#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace qoro::compui {

// Layout code written once for the horizontal axis: with type "X" each operation works on
// the axis it names, with any other type the two axes are swapped.
class XYProperty {
 public:
  static constexpr const char* X = "X";
  static constexpr const char* Y = "Y";

  explicit XYProperty(std::string type = "") : type(std::move(type)) {}
  void SetType(std::string value) { type = std::move(value); }

  float GetX(const engine::RectTransform* rect) const;
  void SetX(engine::RectTransform* rect, float value) const;
  float GetY(const engine::RectTransform* rect) const;
  void SetY(engine::RectTransform* rect, float value) const;
  void SetAX(engine::RectTransform* rect, float value) const;
  void SetAY(engine::RectTransform* rect, float value) const;
  float GetW(const engine::GameObject* go) const;
  float GetH(const engine::GameObject* go) const;
  // The pointer's travel along the main axis; along y it is negated.
  float GetMouseX(glm::vec2 vec) const;

  std::string type;

 private:
  bool horizontal() const { return type == X; }
};

}  // namespace qoro::compui
