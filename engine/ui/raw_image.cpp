#include "engine/ui/raw_image.h"

#include "engine/core/game_object.h"

namespace engine {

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
