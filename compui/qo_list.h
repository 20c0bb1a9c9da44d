#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "compui/comp_event.h"
#include "compui/qo_comp_ui.h"
#include "compui/xy_property.h"
#include "engine/events/pointer_handlers.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::compui {

class QoGrid;

struct QoListEnum {
  static constexpr const char* ITEM_SELECT_EVENT = "ItemSelectEvent";
  static constexpr const char* DETERMINE_TARGET = "DETERMINE_TARGET";
  static constexpr const char* SET_TARGET = "SET_TARGET";
  static constexpr const char* SCROLL_TOP = "SCROLL_TOP";
  static constexpr const char* SCROLL_END = "SCROLL_END";
  static constexpr const char* ITEM_SHOW = "ITEM_SHOW";
  // Elastic: the content can be dragged past the ends and springs back.
  static constexpr int LAZY_VIVO = 0;
  // Clamped: the content never leaves its range; content shorter than the view takes no
  // scroll requests.
  static constexpr int LAZY_LAZY = 1;
  // On content change: go to a fraction (values up to 1), go to the start, or keep the
  // position clamped into the new range.
  static constexpr int CHAN_CUSTOM = 1;
  static constexpr int CHAN_ORIGINAL = 2;
  static constexpr int CHAN_NONE = 3;
  // Scroll requests glide to the target, or jump there at once.
  static constexpr int IMMD_NONE = 0;
  static constexpr int IMMD_IMMD = 1;
  static constexpr int TYPE_X = 0;
  static constexpr int TYPE_Y = 1;
};

// A scrolling viewport over the QoGrid of its child "QoGrid", clipped to the list's rectangle.
// The primary pointer button drags the content along the main axis; released, it coasts with
// decaying speed and, past either end, stretches with resistance and springs back (elastic) or
// stops at the end (clamped). Coordinates along the main axis: a vertical list's content moves
// up by the distance scrolled (0 at the top, positive further down); a horizontal list's moves
// left (0 at the start, negative further right). Scroll requests take the distance scrolled.
// Lazy filling (SetLazyData) keeps only the rows in view, plus `_prec` units either side, as
// objects; the others wait in the grid's pool. A stepping list (SetStepItem) settles on item
// starts when released. The list needs a graphic of its own to be dragged between rows.
class QoList : public QoCompUI,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
 public:
  // Template fields: "grid", "m_Elasticity", "m_DecelerationRate", "_lazy", "_immd".
  static void Describe(engine::ComponentType<QoList>& type);

  void SetSize(float W, float H) override;
  // The main axis (TYPE_X / TYPE_Y), elastic or clamped, the margin of lazily filled rows.
  void SetListStyle(int type, int lazy = STYLE_NONE, float prec = -1);
  void SetListenChange(float chan, int immd = STYLE_NONE);
  // The glide time of scroll requests in seconds, and the drag speed smoothing rate.
  void SetScrollStyle(float step, float avgs = static_cast<float>(STYLE_NONE));
  // Shows the content scrolled by `target` units; clamped into range unless `force`.
  void ScrollByCoord(int target, bool force = false);
  // Settles on item starts when released or stepped.
  void SetStepItem(bool value) { _snap = value; }
  // Scrolls to the line holding item `index` (its place in the grid).
  void ScrollToItem(int index, bool force = false);
  // Scrolls by `lines` lines from the one nearest the current position.
  void StepItem(int lines);
  // The line nearest the current position.
  int NowLine();
  // Shows `dataNums` rows of the grid's same-size items, only those in view as objects.
  void SetLazyData(int dataNums);
  void Destroy() override;

  // The list's length along the main axis, less the shear allowance.
  float scrollSize() const;
  int Type() const { return _type; }
  float nows() const { return _nows; }
  float ends() const { return _ends; }
  glm::vec2 speed() const { return _speed; }
  bool isDrag() const { return _isDrag; }
  QoGrid* Grid() const { return grid.Get(); }

  void OnBeginDrag(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnEndDrag(const engine::PointerEventData& event) override;

  // The content was moved to a requested coordinate, or reset.
  CompEvent<QoList*> EvtScroll;
  // A new target coordinate was set.
  CompEvent<QoList*> EvtSetTarg;

  engine::Ref<QoGrid> grid;
  float m_Elasticity = 0.1f;
  float m_DecelerationRate = 0.135f;
  int _lazy = QoListEnum::LAZY_VIVO;
  int _immd = QoListEnum::IMMD_NONE;

 protected:
  void InitGet() override;
  void InitSet() override;
  void OnEnable() override;
  void OnDisable() override;
  // The motion step, after every frame's updates.
  void LateUpdate() override;

 private:
  bool Ready() const;
  bool Horizontal() const { return _type == QoListEnum::TYPE_X; }
  // +1 for a vertical list, -1 for a horizontal one: coordinate = sign x distance scrolled.
  float Sign() const { return Horizontal() ? -1.0f : 1.0f; }
  float GridLength() const;
  // The coordinates the content may take: [low, high].
  glm::vec2 Range() const;
  float Pitch();
  glm::vec2 ViewSize() const;
  glm::vec2 Anchored() const;
  std::optional<glm::vec2> ToLocal(glm::vec2 screen) const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);
  void SetContentCoord();
  void Scroll();
  void StyleGrid();
  void FitGrid();
  void UpdateLazy();
  void OnPress(const engine::PointerEventData& event);
  void OnContentChange(QoGrid* changed);
  void OnContentClear(QoGrid* cleared);

  XYProperty _pros;
  int _type = QoListEnum::TYPE_Y;
  float _chan = QoListEnum::CHAN_NONE;
  bool _isDrag = false;
  bool _snap = false;
  bool _ready = false;
  glm::vec2 _mouseD{0.0f};
  glm::vec2 _starts{0.0f};
  glm::vec2 _last{0.0f};
  float _ends = 0;
  float _nows = 0;
  bool _update = false;
  glm::vec2 _speed{0.0f};
  float _psSM = 0, _psSA = 0, _psMM = 0;
  float _prec = 20, _step = 0.1f, _avgs = 10;
  // Lazy filling: the number of rows' items, and the window of places filled now.
  int _lazyNums = -1;
  int _shownFrom = 0, _shownTo = 0;
  int _pressListener = 0;
};

}  // namespace qoro::compui
