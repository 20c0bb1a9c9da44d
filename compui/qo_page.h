#pragma once

#include "compui/comp_event.h"
#include "compui/qo_text_comp.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::compui {

class QoBtns;

// A page stepper: back ("btnL"), forward ("btnR") and last-page ("btnA") buttons, each
// optional, beside a label ("txtComp") showing the page. Back is enabled above the first page,
// forward and last below the last one.
class QoPage : public QoTextComp {
 public:
  static constexpr int INPUT_NONE = 0;
  static constexpr int INPUT_INPUT = 1;
  // The label shows the page, or the page and the number of pages ("3/9").
  static constexpr int SHOW_VALUE = 0;
  static constexpr int SHOW_RATIO = 1;

  // Template fields: those of QoTextComp and "_step", "_show".
  static void Describe(engine::ComponentType<QoPage>& type);

  // STYLE_NONE leaves a setting; `input` is accepted and has no effect.
  void SetStyle(int step, int show = STYLE_NONE, int input = STYLE_NONE);
  // Bounds and page (STYLE_NONE: keep the bound; the lowest page for `now`); raises nothing.
  void SetData(int min, int max, int now = STYLE_NONE);

  int now() const { return _now; }
  // Clamped into the bounds; refreshes the label and buttons and raises EvtChange.
  void now(int value);
  int min() const { return _min; }
  int max() const { return _max; }
  void Destroy() override;

  CompEvent<QoPage*> EvtChange;

  int _step = 1;
  int _show = SHOW_VALUE;

 protected:
  void InitGet() override;
  void InitSet() override;

 private:
  void L(QoBtns* btn);
  void R(QoBtns* btn);
  void A(QoBtns* btn);
  void Refresh();

  engine::Ref<QoBtns> _btL, _btR, _btA;
  int _now = 0, _min = 0, _max = 0;
};

}  // namespace qoro::compui
