#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "compui/comp_event.h"
#include "compui/qo_node_ui.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
class GameObject;
class Image;
}  // namespace engine

namespace qoro::compui {
class QoBtns;
}

namespace modules::mainui {

// One day of the sign-in calendar. The tile's day index and its rewards are template values;
// the rewards are drawn into the slots "tool0", "tool1", ... (each with "imgIcon" and
// "txtNums"), slots beyond the list are hidden. A missed day offers its own video button.
class SignWindowItem : public qoro::compui::QoNodeUI {
 public:
  // Template fields: "_imgMask", "_btnSign", "_lisTool", "_days", and the looks "_imgToday"
  // (shown on today's tile) and "_imgMiss" (shown on a missed day).
  static void Describe(engine::ComponentType<SignWindowItem>& type);

  int days() const { return _days; }
  const std::vector<glm::vec2>& lisTool() const { return _lisTool; }
  // The state shown, one of DBTime's SIGN_STAT_ values (-1 before the first SetData).
  int stat() const { return _stat; }

  // 0 ahead, 1 today, 2 missed (video button), 3 signed (overlay); other values change nothing.
  void SetData(int stat);

  // A reward entry this game knows: x a tool 1 to 4 or 5 for power, y a positive whole count.
  static bool ValidTool(glm::vec2 tool);

  // Raised with the tile after its missed-day video was watched.
  qoro::compui::CompEvent<SignWindowItem*> EvtSign;

 protected:
  void Awake() override;

 private:
  void OnSign(qoro::compui::QoBtns* obj);
  void OnVideoOver();
  void DrawTools();

  engine::Ref<engine::Image> _imgMask;
  engine::Ref<qoro::compui::QoBtns> _btnSign;
  engine::Ref<engine::GameObject> _imgToday;
  engine::Ref<engine::GameObject> _imgMiss;
  std::vector<glm::vec2> _lisTool;
  int _days = 0;
  int _stat = -1;
};

}  // namespace modules::mainui
