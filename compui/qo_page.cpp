/*
 * Keeps a whole number between two bounds and steps it by _step on button clicks. Clicks go
 * through now(int), which clamps, redraws and raises EvtChange, while SetData changes value and
 * bounds without an event. Refresh derives the label and the enabled buttons from the same fields,
 * so it has to follow a change of value, bounds or label form.
 */
#include "compui/qo_page.h"

#include <algorithm>
#include <string>

#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"

namespace qoro::compui {

void QoPage::Describe(engine::ComponentType<QoPage>& type) {
  type.Name("QoPage").Inherit<QoTextComp>().Field("_step", &QoPage::_step).Field("_show", &QoPage::_show);
}

void QoPage::InitGet() {
  _btL = OptionalPart<QoBtns>("btnL");
  _btR = OptionalPart<QoBtns>("btnR");
  _btA = OptionalPart<QoBtns>("btnA");
  WaitChild({_btL.Get(), _btR.Get(), _btA.Get()});
  QoTextComp::InitGet();
}

void QoPage::InitSet() {
  if (_btL) _btL->EvtClick.Add({this, &QoPage::L});
  if (_btR) _btR->EvtClick.Add({this, &QoPage::R});
  if (_btA) _btA->EvtClick.Add({this, &QoPage::A});
  // Puts "0" or "0/0" over a label typed into the template; with both bounds 0 the buttons stay
  // disabled until SetData widens them.
  SetData(0, 0, 0);
  QoTextComp::InitSet();
}

void QoPage::SetStyle(int step, int show, int input) {
  (void)input;
  if (step != STYLE_NONE) _step = step;
  if (show != STYLE_NONE) {
    _show = show;
    Refresh();
  }
}

void QoPage::SetData(int min, int max, int now) {
  if (min != STYLE_NONE) _min = min;
  if (max != STYLE_NONE) _max = max;
  // std::clamp needs min <= max, so the lower bound gives way: SetData(5, 3, 4) ends with min 3
  // and page 3.
  _min = std::min(_min, _max);
  _now = std::clamp(now != STYLE_NONE ? now : _min, _min, _max);
  Refresh();
}

void QoPage::now(int value) {
  _now = std::clamp(value, _min, _max);
  Refresh();
  EvtChange.Invoke(this);
}

void QoPage::L(QoBtns*) { now(_now - _step); }
// At page 9 of 10 with a step of 3, the clamp in now() lands on 10.
void QoPage::R(QoBtns*) { now(_now + _step); }
void QoPage::A(QoBtns*) { now(_max); }

void QoPage::Refresh() {
  label(_show == SHOW_RATIO ? std::to_string(_now) + "/" + std::to_string(_max) : std::to_string(_now));
  if (_btL) _btL->mouseEnabled(_min < _now);
  if (_btR) _btR->mouseEnabled(_now < _max);
  if (_btA) _btA->mouseEnabled(_now < _max);
}

void QoPage::Destroy() {
  for (const engine::Ref<QoBtns>& button : {_btL, _btR, _btA}) {
    if (button) button->Destroy();
  }
  QoTextComp::Destroy();
}

}  // namespace qoro::compui
