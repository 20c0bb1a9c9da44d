#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "modules/common/once_wind.h"

namespace engine {
class RectTransform;
}

namespace modules::common {

// Shows rewards already granted: up to three slots, each an icon ("imgIcon") and a count
// ("txtNums"). Entries are (what, how many): what is a tool UUID 1 to 4, or 5 for power.
class GetToolWindow : public OnceWind {
 public:
  static constexpr const char* PATH = "module/mainui/GetToolWindow";

  // Template fields: those of QoWind and "_lisItem" (the three slots).
  static void Describe(engine::ComponentType<GetToolWindow>& type);

  // Lays the slots out for one, two or three entries; other lengths leave the template's.
  void Show(const std::vector<glm::vec2>& lisTool, bool isDouble);
  void SetItem(int i, glm::vec2 tool, bool isDouble);

  engine::RectTransform* item(int i) const;

 private:
  std::vector<engine::Ref<engine::RectTransform>> _lisItem;
};

}  // namespace modules::common
