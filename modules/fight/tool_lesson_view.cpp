/*
 * Shows one line of text over the level, either as a lesson with a hole round a tool's button or
 * as a short note. Teach records the tool, the time and the number of elements in the field, and
 * Update and OnUseTool compare against these to decide when the lesson is over. Note uses only a
 * timer. Both finish in End, which stops listening, drops the timers and destroys the object.
 * Showing holds the view last opened, which is how Find reaches it.
 */
#include "modules/fight/tool_lesson_view.h"

#include "compui/qo_comp_ui.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/fight_field.h"
#include "modules/fight/guide_masks.h"
#include "modules/fight/main/tool_item.h"
#include "modules/layer/layer_name.h"

namespace modules::fight {

namespace {

using qoro::util::QoHandActi;
using qoro::util::QoTime;

// Room between the hole and the line above it.
constexpr float kTipsGap = 36;

// Elements lying in the field (not in the bar or on their way), or -1 without a field.
int FieldCount() {
  FightField* field = FightField::Find();
  // -1 keeps "no field" apart from an empty field, which counts 0; Update relies on the
  // difference.
  if (field == nullptr || field->factory() == nullptr) return -1;
  int live = 0;
  for (const auto& element : field->factory()->elements())
    live += element && element->stat() == Element::Stat::LIVE;
  return live;
}

// Shared by all the views of this class; a function's static, so it is made on first use.
engine::Ref<ToolLessonView>& Showing() {
  static engine::Ref<ToolLessonView> current;
  return current;
}

}  // namespace

void ToolLessonView::Describe(engine::ComponentType<ToolLessonView>& type) {
  type.Name("ToolLessonView")
      .Field("_imgT", &ToolLessonView::_imgT)
      .Field("_imgB", &ToolLessonView::_imgB)
      .Field("_imgL", &ToolLessonView::_imgL)
      .Field("_imgR", &ToolLessonView::_imgR)
      .Field("_imgH", &ToolLessonView::_imgH)
      .Field("_conTips", &ToolLessonView::_conTips)
      .Field("_txtTips", &ToolLessonView::_txtTips);
}

ToolLessonView* ToolLessonView::Find() { return Showing().Get(); }

void ToolLessonView::Teach(main::ToolItem& tool, const std::string& text) {
  Showing() = engine::Ref<ToolLessonView>(this);
  _UUID = tool.UUID();
  _teaching = true;
  if (Game* game = Game::Ins())
    game->Send(mvc::Notf::ADD_LAYER_UI, &transform(), modules::layer::LayerName::GUIDE);
  // Undone in End and again in OnDestroy, so that no handler stays bound to a dead view.
  Listen(true);
  ShowMasks(true);
  if (_txtTips) _txtTips->SetText(text);

  // The button's centre, from screen pixels to the layer's design units.
  glm::vec2 centre{Area().x / 2, Area().y / 2};
  if (const engine::RectTransform* rect = tool.gameObject().rectTransform();
      rect && engine::Screen::width() > 0) {
    const auto corners = rect->GetWorldCorners();
    // The width alone sets the factor, for x and y alike. If W were 750 on a screen 1500 pixels
    // wide, pixel 900 would become 450.
    const float units = static_cast<float>(qoro::compui::QoCompUI::W) / engine::Screen::width();
    centre = glm::vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2) * units;
  }
  _shown = engine::Time::time();
  _field = FieldCount();
  // HOLE is half a side, so the hole reaches 72 units each way from the centre. The line goes 72 +
  // 36 = 108 above the centre: at 308 for a button centred at 200.
  GuideMasks{_imgT, _imgB, _imgL, _imgR, _imgH}.Place(Area(), centre, HOLE);
  // The line sits above the hole, across the screen: the tools live along its bottom.
  if (engine::RectTransform* tips = _conTips.Get())
    tips->SetAnchoredPosition({0, centre.y + HOLE + kTipsGap});
}

void ToolLessonView::Note(const std::string& text) {
  Showing() = engine::Ref<ToolLessonView>(this);
  _teaching = false;
  if (Game* game = Game::Ins())
    game->Send(mvc::Notf::ADD_LAYER_UI, &transform(), modules::layer::LayerName::GUIDE);
  ShowMasks(false);
  if (_txtTips) _txtTips->SetText(text);
  if (engine::RectTransform* tips = _conTips.Get()) tips->SetAnchoredPosition({0, Area().y * 0.62f});
  // The timer is tied to this view, so End can drop it through RemsAlls when the note is closed
  // early.
  QoTime::Ins().OnceTimer(NOTE_SECONDS, QoHandActi<>::C(this, qoro::Bind(this, &ToolLessonView::End)));
}

void ToolLessonView::Update() {
  if (!_teaching) return;
  // Played on instead of trying it, or let it be: the lesson has been seen.
  const int field = FieldCount();
  // The counts are compared only if both were taken with a field present; otherwise just the time
  // limit applies. With 40 elements at the start, the lesson ends at 39, while a rise ends
  // nothing.
  if ((field >= 0 && _field >= 0 && field < _field) || engine::Time::time() - _shown > LESSON_SECONDS) End();
}

void ToolLessonView::OnUseTool(int UUID) {
  if (_teaching && UUID == _UUID) End();
}

void ToolLessonView::End() {
  // The timer, Update, a tool's use or an outside caller can each get here; only the first call
  // has an effect.
  if (_ended) return;
  _ended = true;
  _teaching = false;
  Listen(false);
  QoTime::Ins().RemsAlls(this);
  // Cleared only if it still points here: a view opened later may have taken the place, and must
  // stay findable.
  if (Showing().Get() == this) Showing() = {};
  engine::Destroy(&gameObject());
}

// Covers an object destroyed without End, for example along with its parent.
void ToolLessonView::OnDestroy() {
  Listen(false);
  if (Showing().Get() == this) Showing() = {};
}

void ToolLessonView::Listen(bool on) {
  // Keeps the handler from being registered twice. Without a Game the flag stays as it was, so a
  // later call can try again.
  if (on == _listening) return;
  Game* game = Game::Ins();
  if (game == nullptr) return;
  if (on) {
    game->RegNotf(mvc::Notf::FIGHT_USE_TOOL, qoro::Bind(this, &ToolLessonView::OnUseTool));
  } else {
    game->DegNotf(mvc::Notf::FIGHT_USE_TOOL, qoro::Bind(this, &ToolLessonView::OnUseTool), false);
  }
  _listening = on;
}

void ToolLessonView::ShowMasks(bool show) {
  for (const engine::Ref<engine::Image>* mask : {&_imgT, &_imgB, &_imgL, &_imgR, &_imgH}) {
    if (*mask) (*mask)->gameObject().SetActive(show);
  }
}

glm::vec2 ToolLessonView::Area() const {
  // Before layout the rect can have no height; the design size then stands in for it.
  if (const engine::RectTransform* self = gameObject().rectTransform(); self && self->rect().height > 0)
    return {self->rect().width, self->rect().height};
  return {static_cast<float>(qoro::compui::QoCompUI::W), static_cast<float>(qoro::compui::QoCompUI::H)};
}

}  // namespace modules::fight
