/*
 * Displays a list of rewards without granting anything. Show chooses a layout by the number of
 * entries and passes each one to SetItem, which writes the icon and the count into its slot. The
 * window then goes to the popup layer, also when the list's length fits no layout.
 */
#include "modules/common/get_tool_window.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/common/open_window.h"
#include "modules/common/reward_icon.h"

namespace modules::common {

namespace {

// A whole number prints without a fraction: 5 gives "5", 2.5 gives "2.5".
std::string Number(float value) {
  // The limit keeps the cast within long long; larger values and infinities go to the formatter.
  if (std::floor(value) == value && std::abs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  return fmt::format("{}", value);
}

}  // namespace

void GetToolWindow::Describe(engine::ComponentType<GetToolWindow>& type) {
  type.Name("GetToolWindow").Inherit<QoWind>().Field("_lisItem", &GetToolWindow::_lisItem);
}

// Gives null for an index outside the list, so callers can ask for a slot the template lacks.
engine::RectTransform* GetToolWindow::item(int i) const {
  return i >= 0 && i < static_cast<int>(_lisItem.size()) ? _lisItem[static_cast<std::size_t>(i)].Get()
                                                         : nullptr;
}

void GetToolWindow::Show(const std::vector<glm::vec2>& lisTool, bool isDouble) {
  if (CloseInert()) return;
  struct Place {
    glm::vec3 at;
    bool shown;
  };
  // Row n - 1 serves n entries and marks exactly its first n slots as shown. Two entries use the
  // second row: slots at x -85 and 82, the third hidden. A row that showed more slots than its
  // entries would make the loop below read past the end of lisTool.
  static const std::vector<std::vector<Place>> kLayouts = {
      {{{0, 30, 0}, true}, {{0, 0, 0}, false}, {{0, 0, 0}, false}},
      {{{-85, 26, 0}, true}, {{82, 26, 0}, true}, {{0, 0, 0}, false}},
      {{{0, 95, 0}, true}, {{-95, -22, 0}, true}, {{92, -22, 0}, true}},
  };
  const std::size_t count = lisTool.size();
  if (count >= 1 && count <= 3) {
    const std::vector<Place>& layout = kLayouts[count - 1];
    for (int i = 0; i < 3; ++i) {
      engine::RectTransform* slot = item(i);
      // A slot absent from the template is passed over and its entry is not displayed.
      if (slot == nullptr) continue;
      const Place& place = layout[static_cast<std::size_t>(i)];
      slot->SetLocalPosition(place.at);
      // Slot 0 is never hidden here.
      if (i > 0) slot->gameObject().SetActive(place.shown);
      if (place.shown) SetItem(i, lisTool[static_cast<std::size_t>(i)], isDouble);
    }
  }
  ShowOnPopup(*this);
}

// Doubling changes only the printed count: (2, 3) with isDouble set loads the icon ending in
// "tool2" and prints "x6". A slot without one of the two children still gets the other.
void GetToolWindow::SetItem(int i, glm::vec2 tool, bool isDouble) {
  engine::RectTransform* slot = item(i);
  if (slot == nullptr) {
    engine::Log::Error("reward list: no slot {} in the template", i);
    return;
  }
  engine::GameObject* icon = slot->gameObject().FindChild("imgIcon");
  if (engine::Image* image = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr) {
    image->SetSprite(engine::AssetStore::Current().LoadSprite(REWARD_ICON + Number(tool.x)));
  }
  engine::GameObject* nums = slot->gameObject().FindChild("txtNums");
  if (engine::Text* text = nums != nullptr ? nums->GetComponent<engine::Text>() : nullptr) {
    text->SetText("x" + Number(isDouble ? tool.y * 2 : tool.y));
  }
}

}  // namespace modules::common
