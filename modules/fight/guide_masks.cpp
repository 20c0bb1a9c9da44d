/*
 * Measures the space left on each side of a square hole and sizes the edge masks to fill it,
 * skipping parts that are not set.
 */
#include "modules/fight/guide_masks.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"

namespace modules::fight {

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
  return image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void GuideMasks::Place(glm::vec2 area, glm::vec2 centre, float half) const {
  const float d = centre.x;
  const float e = centre.y;
  // With an area of 720 by 1280, centre (100, 1000) and half 150, above is 130, below 850, after
  // 470, and before is -50 raised to 0.
  const float above = std::max(0.0f, area.y - e - half);
  const float below = std::max(0.0f, e - half);
  const float after = std::max(0.0f, area.x - d - half);
  const float before = std::max(0.0f, d - half);
  if (highlight) highlight->transform().SetLocalPosition(glm::vec3(d, e, 0));
  if (engine::RectTransform* rect = RectOf(top)) rect->SetSizeDelta({rect->sizeDelta().x, above});
  if (engine::RectTransform* rect = RectOf(bottom)) rect->SetSizeDelta({rect->sizeDelta().x, below});
  if (engine::RectTransform* rect = RectOf(right)) {
    rect->SetSizeDelta({after, rect->sizeDelta().y});
    // The side masks span only the hole's height, so they do not overlap the top and bottom masks
    // and darken the corners twice.
    rect->SetOffsetMin({-after, below});
    rect->SetOffsetMax({0, -above});
  }
  if (engine::RectTransform* rect = RectOf(left)) {
    rect->SetOffsetMin({0, below});
    rect->SetOffsetMax({before, -above});
  }
}

}  // namespace modules::fight
