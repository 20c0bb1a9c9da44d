/*
 * Draws a region of a texture as a single quad over the rect. PopulateMesh asks DrawnUv for the
 * region each time, so cropping for cover follows the rect's current shape and leaves the stored
 * uv rect alone. SetNativeSize works from that stored, uncropped region.
 */
#include "engine/ui/raw_image.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"

namespace engine {

void RawImage::Describe(ComponentType<RawImage>& type) {
  type.Name("RawImage")
      .Inherit<Graphic>()
      .Field("texture", &RawImage::texture_)
      .Custom("uvRect",
              [](RawImage& image, const nlohmann::json& value, FieldContext& context) {
                // The four numbers are x, y, width and height; if conversion fails, the previous
                // uv rect stays.
                std::optional<glm::vec4> uv = context.registry().Convert<glm::vec4>(value, context);
                if (!uv) return false;
                image.uv_rect_ = {uv->x, uv->y, uv->z, uv->w};
                return true;
              })
      .Field("cover", &RawImage::cover_);
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture_ || rt == nullptr) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({texture_->width * uv_rect_.width, texture_->height * uv_rect_.height});
}

void RawImage::PopulateMesh(UiMesh& mesh) const {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  Rect uv = DrawnUv();
  mesh.AddQuad(r.min(), r.max(), uv.min(), uv.max());
}

Rect RawImage::DrawnUv() const {
  RectTransform* rt = rectTransform();
  if (!cover_ || !texture_ || rt == nullptr || texture_->width <= 0 || texture_->height <= 0) return uv_rect_;
  Rect r = rt->rect();
  // Proportions in pixels, not in texture coordinates: half the width of a 200 by 100 texture
  // counts as 1.
  const float shown = (texture_->width * uv_rect_.width) / (texture_->height * uv_rect_.height);
  if (r.width <= 0 || r.height <= 0 || shown <= 0) return uv_rect_;
  const float wanted = r.width / r.height;
  Rect uv = uv_rect_;
  if (shown > wanted) {
    // The picture is wider than the rect: keep its full height, cut the sides.
    uv.width = uv_rect_.width * wanted / shown;
    // A whole 200 by 100 texture in a square rect has 2 against 1, so the width becomes 0.5 and x
    // 0.25.
    uv.x = uv_rect_.x + (uv_rect_.width - uv.width) / 2;
  } else {
    // The reverse case: a square texture in a 2 to 1 rect keeps its full width and the middle half
    // of its height.
    uv.height = uv_rect_.height * shown / wanted;
    uv.y = uv_rect_.y + (uv_rect_.height - uv.height) / 2;
  }
  return uv;
}

}  // namespace engine
