/*
 * Builds the triangles for a sprite stretched over a rect, cut into nine cells, or partly filled.
 * PopulateMesh picks the shape from the type: it first finds the sprite's texture region, then
 * either slices, or fits the proportions and adds a full quad, a cut quad or a radial fan.
 * Positions and texture coordinates are cut together, so a partial fill reveals part of the
 * picture instead of squeezing it. The override sprite, while set, supplies mesh, texture and
 * native size alike.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {

struct UvRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};
  // Maps a point in the rect linearly to texture coordinates. It divides by the rect's size, so
  // the rect must not be empty; PopulateMesh returns early for those.
  glm::vec2 At(const Rect& rect, glm::vec2 p) const {
    glm::vec2 t((p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height);
    return glm::mix(min, max, t);
  }
};

// Divides the sprite's pixel rect by the texture size. With no sprite or no usable texture it
// returns the full 0 to 1 region, which also avoids dividing by zero.
UvRect SpriteUv(const Sprite* sprite) {
  if (sprite == nullptr || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) {
    return {};
  }
  glm::vec2 size(static_cast<float>(sprite->texture->width), static_cast<float>(sprite->texture->height));
  return {sprite->rect.min() / size, sprite->rect.max() / size};
}

// The largest rect with the sprite's proportions inside `rect`, placed by the pivot.
Rect FitAspect(Rect rect, glm::vec2 sprite_size, glm::vec2 pivot) {
  if (sprite_size.x <= 0 || sprite_size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float sprite_ratio = sprite_size.x / sprite_size.y;
  float rect_ratio = rect.width / rect.height;
  if (sprite_ratio > rect_ratio) {
    // A 200 by 100 sprite in a 100 by 100 rect has ratio 2 against 1, so the height becomes 50; a
    // pivot of 0.5 then moves y up by 25, centring it.
    float h = rect.width / sprite_ratio;
    rect.y += (rect.height - h) * pivot.y;
    rect.height = h;
  } else {
    float w = rect.height * sprite_ratio;
    rect.x += (rect.width - w) * pivot.x;
    rect.width = w;
  }
  return rect;
}

void AddSliced(UiMesh& mesh, const Rect& rect, const Sprite& sprite, const UvRect& uv, bool fill_center) {
  // Borders shrink in proportion when the rect is smaller than both together.
  glm::vec4 border = sprite.border;
  // The border holds left, bottom, right, top, so axis and axis + 2 are opposite sides. Borders of
  // 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which keeps the cuts from crossing.
  for (int axis = 0; axis < 2; ++axis) {
    float size = axis == 0 ? rect.width : rect.height;
    float sum = border[axis] + border[axis + 2];
    if (sum > size && sum > 0) {
      float scale = std::max(0.0f, size) / sum;
      border[axis] *= scale;
      border[axis + 2] *= scale;
    }
  }
  glm::vec2 tex_size(1.0f);
  if (sprite.texture && sprite.texture->width > 0 && sprite.texture->height > 0) {
    tex_size = {static_cast<float>(sprite.texture->width), static_cast<float>(sprite.texture->height)};
  }
  float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
  float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
  // Uses the sprite's own border, not the shrunk copy, so a squeezed border still shows its whole
  // strip of the texture.
  float us[4] = {uv.min.x, uv.min.x + sprite.border.x / tex_size.x, uv.max.x - sprite.border.z / tex_size.x,
                 uv.max.x};
  float vs[4] = {uv.min.y, uv.min.y + sprite.border.y / tex_size.y, uv.max.y - sprite.border.w / tex_size.y,
                 uv.max.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fill_center) continue;
      // Skips cells without area, as when a border is zero or the borders take up the whole rect.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
  }
}

// The point where a ray from the rect's centre at `angle` leaves the rect.
glm::vec2 Boundary(const Rect& rect, float angle) {
  glm::vec2 half = rect.size() * 0.5f;
  glm::vec2 dir(std::cos(angle), std::sin(angle));
  // Distances along the ray to the vertical and horizontal edges; the nearer one is the exit. A
  // ray almost parallel to an edge pair gets infinity, so the other pair decides.
  float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : INFINITY;
  float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : INFINITY;
  return rect.center() + dir * std::min(tx, ty);
}

void AddRadial(UiMesh& mesh, const Rect& rect, const UvRect& uv, int origin, float amount, bool clockwise) {
  const float pi = glm::pi<float>();
  // Start angles for bottom, right, top and left, with y up, so a clockwise sweep runs towards
  // smaller angles. An origin outside 0 to 3 is clamped.
  const float starts[4] = {-0.5f * pi, 0.0f, 0.5f * pi, pi};
  float start = starts[std::clamp(origin, 0, 3)];
  float direction = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 2.0f * pi;

  // Sweep positions of the rect corners passed on the way, so every edge piece is straight.
  float corner = std::atan2(rect.height, rect.width);
  std::vector<float> steps = {0.0f};
  for (float at : {corner, pi - corner, pi + corner, 2 * pi - corner}) {
    // Converts a corner's angle to its distance along the sweep. Adding two full turns keeps the
    // value positive, because fmod keeps the sign of its input. In a square, clockwise from the
    // bottom, the lower-left corner at 1.25 pi comes to 2.25 pi and wraps to 0.25 pi, an eighth of
    // a turn.
    float along = std::fmod(direction * (at - start) + 4 * pi, 2 * pi);
    // Corners at either end of the sweep are left out, since 0 and the sweep itself are already
    // steps and would give empty triangles.
    if (along > 1e-6f && along < sweep - 1e-6f) steps.push_back(along);
  }
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);

  std::vector<UiVertex> fan;
  fan.push_back({rect.center(), uv.At(rect, rect.center())});
  for (float along : steps) {
    glm::vec2 p = Boundary(rect, start + direction * along);
    fan.push_back({p, uv.At(rect, p)});
  }
  mesh.AddFan(fan);
}

}  // namespace

void Image::Describe(ComponentType<Image>& type) {
  type.Name("Image")
      .Inherit<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("fillMethod", &Image::fill_method_)
      .Field("fillOrigin", &Image::fill_origin_)
      .Property("fillAmount", &Image::SetFillAmount)
      .Field("fillClockwise", &Image::fill_clockwise_)
      .Field("fillCenter", &Image::fill_center_)
      .Field("preserveAspect", &Image::preserve_aspect_);
}

void Image::SetFillAmount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const std::shared_ptr<Sprite>& shown = activeSprite();
  RectTransform* rt = rectTransform();
  if (!shown || rt == nullptr) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(shown->size());
}

std::shared_ptr<Texture> Image::mainTexture() const {
  const std::shared_ptr<Sprite>& shown = activeSprite();
  return shown ? shown->texture : nullptr;
}

void Image::PopulateMesh(UiMesh& mesh) const {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  Rect rect = rt->rect();
  if (rect.width <= 0 || rect.height <= 0) return;
  const Sprite* shown = activeSprite().get();
  UvRect uv = SpriteUv(shown);

  // A sliced image without a sprite or border falls through to the plain quad below, and is not
  // fitted to the sprite's proportions.
  if (type_ == Type::kSliced && shown != nullptr && shown->hasBorder()) {
    AddSliced(mesh, rect, *shown, uv, fill_center_);
    return;
  }
  if (preserve_aspect_ && shown != nullptr && type_ != Type::kSliced)
    rect = FitAspect(rect, shown->size(), rt->pivot());
  if (type_ != Type::kFilled) {
    mesh.AddQuad(rect.min(), rect.max(), uv.min, uv.max);
    return;
  }

  float amount = fill_amount_;
  if (amount <= 0) return;
  if (fill_method_ == FillMethod::kRadial360) {
    AddRadial(mesh, rect, uv, fill_origin_, amount, fill_clockwise_);
    return;
  }
  int axis = fill_method_ == FillMethod::kHorizontal ? 0 : 1;
  glm::vec2 lo = rect.min(), hi = rect.max();
  glm::vec2 uv_lo = uv.min, uv_hi = uv.max;
  // With origin 1, amount 0.25 and a rect from 0 to 100, the low edge moves to 75 and its texture
  // coordinate to three quarters of the region. Any origin other than 0 fills from the far edge.
  float length = (hi[axis] - lo[axis]) * amount;
  float uv_length = (uv_hi[axis] - uv_lo[axis]) * amount;
  if (fill_origin_ == 0) {
    hi[axis] = lo[axis] + length;
    uv_hi[axis] = uv_lo[axis] + uv_length;
  } else {
    lo[axis] = hi[axis] - length;
    uv_lo[axis] = uv_hi[axis] - uv_length;
  }
  mesh.AddQuad(lo, hi, uv_lo, uv_hi);
}

}  // namespace engine
