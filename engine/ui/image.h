#pragma once

#include <memory>

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

template <class T>
class ComponentType;

// A sprite drawn over the rect: stretched (simple), as a 9-slice panel whose borders keep
// their size (sliced), or partly, by a fill amount (filled: horizontal, vertical, radial).
// One sprite pixel is one canvas unit. Without a sprite the rect is a plain colour.
class Image : public Graphic {
 public:
  static void Describe(ComponentType<Image>& type);

  enum class Type { kSimple, kSliced, kFilled };
  enum class FillMethod { kHorizontal, kVertical, kRadial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left.
  static constexpr int kOriginLeft = 0, kOriginRight = 1;
  static constexpr int kOriginBottom = 0, kOriginTop = 1;
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Shown instead of sprite() while set (a button's sprite swap uses it).
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_sprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { override_sprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& activeSprite() const {
    return override_sprite_ ? override_sprite_ : sprite_;
  }

  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod method) { fill_method_ = method; }
  int fillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int origin) { fill_origin_ = origin; }
  float fillAmount() const { return fill_amount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool clockwise) { fill_clockwise_ = clockwise; }
  // Sliced images draw their middle cell only when this is set.
  bool fillCenter() const { return fill_center_; }
  void SetFillCenter(bool fill) { fill_center_ = fill; }
  // Simple and filled images keep the sprite's proportions inside the rect.
  bool preserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool preserve) { preserve_aspect_ = preserve; }

  // Sizes the rect to the sprite's pixel size (anchors collapse to anchorMin).
  void SetNativeSize();

  void PopulateMesh(UiMesh& mesh) const override;
  std::shared_ptr<Texture> mainTexture() const override;

 protected:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::kSimple;
  FillMethod fill_method_ = FillMethod::kRadial360;
  int fill_origin_ = 0;
  float fill_amount_ = 1;
  bool fill_clockwise_ = true;
  bool fill_center_ = true;
  bool preserve_aspect_ = false;

 private:
  std::shared_ptr<Sprite> override_sprite_;
};

}  // namespace engine
