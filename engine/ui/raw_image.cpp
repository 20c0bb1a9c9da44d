#include "engine/ui/raw_image.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"

namespace engine {

void RawImage::Describe(ComponentType<RawImage>& type) {
  type.Name("RawImage")
      .Inherit<Graphic>()
      .Field("texture", &RawImage::texture_)
      .Custom("uvRect", [](RawImage& image, const nlohmann::json& value, FieldContext& context) {
        std::optional<glm::vec4> uv = context.registry().Convert<glm::vec4>(value, context);
        if (!uv) return false;
        image.uv_rect_ = {uv->x, uv->y, uv->z, uv->w};
        return true;
      });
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
  mesh.AddQuad(r.min(), r.max(), uv_rect_.min(), uv_rect_.max());
}

}  // namespace engine
