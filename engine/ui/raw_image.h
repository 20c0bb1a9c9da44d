#pragma once

#include <memory>

#include "engine/assets/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

template <class T>
class ComponentType;

// A whole texture (or the part of it named by the uv rect) stretched over the rect.
class RawImage : public Graphic {
 public:
  static void Describe(ComponentType<RawImage>& type);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  // Texture coordinates drawn, 0..1 with v up.
  Rect uvRect() const { return uv_rect_; }
  void SetUvRect(Rect uv) { uv_rect_ = uv; }

  // Sizes the rect to the texture's pixels times the uv rect (anchors collapse to anchorMin).
  void SetNativeSize();

  // With cover on, the picture keeps its proportions and fills the rect: the part of the uv
  // rect that does not fit is cut off evenly on both sides (backgrounds on any screen shape).
  bool cover() const { return cover_; }
  void SetCover(bool cover) { cover_ = cover; }
  // The texture region drawn now: the uv rect, narrowed when cover is on.
  Rect DrawnUv() const;

  void PopulateMesh(UiMesh& mesh) const override;
  std::shared_ptr<Texture> mainTexture() const override { return texture_; }

 protected:
  std::shared_ptr<Texture> texture_;
  Rect uv_rect_{0, 0, 1, 1};
  bool cover_ = false;
};

}  // namespace engine
