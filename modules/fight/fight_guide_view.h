#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "framework/mvc/qo_view.h"
#include "modules/fight/fight_windows.h"

class Element;

namespace engine {
class Camera;
template <class T>
class ComponentType;
class Image;
class RectTransform;
}  // namespace engine

namespace modules::fight {

// The first level's guide: the screen darkened but for a 160-unit square round one element
// and a highlight on it. Each element the bar accepts moves it on; after the three copies of
// the first kind it removes itself. The masks take the pointer, so only what shows through the
// hole can be tapped. Coordinates are design units from the guide's bottom-left corner.
class FightGuideView : public qoro::mvc::QoView, public FightGuide {
 public:
  static constexpr const char* PATH = "module/fight/FightGuideView";
  static constexpr int STEPS = 3;
  static constexpr float HOLE = 80;  // half the hole's side

  // Template fields: "_imgT", "_imgB", "_imgL", "_imgR" (masks stretched along the top, bottom,
  // left and right edges), "_imgH" (the highlight) and "_txtTip" (the line that says what to do,
  // a child of the highlight: just over the elements' rows, clear of them all, or under them
  // where the top of the screen is too near; kept inside the screen).
  static void Describe(engine::ComponentType<FightGuideView>& type);

  FightGuideView() : QoView("") {}

  void Show(std::vector<engine::Ref<Element>> lisEles) override;
  void DoNext();

  int step() const { return _step; }
  // The hole's centre, in design units.
  glm::vec2 hole() const { return _hole; }

  // Lays the masks round a hole centred on (d, e) of a W x H screen.
  void Place(float d, float e);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The current target's screen point in design units; false when it or the camera is gone.
  bool Target(glm::vec2& point) const;
  // The field's camera and the design units to a screen pixel; null when there is no field.
  engine::Camera* FieldCamera(float& scale) const;
  // The box round the elements still in play, on screen in design units; false when none are.
  bool RowsBox(glm::vec2& lo, glm::vec2& hi) const;
  void End();

  engine::Ref<engine::Image> _imgT;
  engine::Ref<engine::Image> _imgB;
  engine::Ref<engine::Image> _imgL;
  engine::Ref<engine::Image> _imgR;
  engine::Ref<engine::Image> _imgH;
  engine::Ref<engine::RectTransform> _txtTip;
  std::vector<engine::Ref<Element>> _lisEles;
  int _step = -1;
  bool _listening = false;
  glm::vec2 _hole{0, 0};
};

}  // namespace modules::fight
