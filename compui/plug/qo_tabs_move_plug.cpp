/*
 * Places a toggle tab's bar and label according to whether the tab is selected. SetComp finds both
 * parts, hooks the tab's change event and the language listener, and sets the first state. All
 * three routes end in OnChange, which reads the state from the tab itself; dispose undoes the two
 * hooks.
 */
#include "compui/plug/qo_tabs_move_plug.h"

#include "compui/qo_tabs.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace qoro::compui::plug {

void QoTabsMovePlug::Describe(engine::ComponentType<QoTabsMovePlug>& type) {
  type.Name("QoTabsMovePlug")
      .Field("time", &QoTabsMovePlug::time)
      .Field("targPosL", &QoTabsMovePlug::targPosL)
      .Field("targPosR", &QoTabsMovePlug::targPosR)
      .Field("textPosL", &QoTabsMovePlug::textPosL)
      .Field("textPosR", &QoTabsMovePlug::textPosR)
      .Field("textStrL", &QoTabsMovePlug::textStrL)
      .Field("textStrR", &QoTabsMovePlug::textStrR);
}

void QoTabsMovePlug::SetComp(QoCompUI* comp) {
  auto* tabs = dynamic_cast<QoTabs*>(comp);
  if (tabs == nullptr) {
    engine::Log::Error("{} on '{}' needs a tab", NAME, gameObject().name());
    return;
  }
  _comp = tabs;
  tabs->EvtChange.Add({this, &QoTabsMovePlug::OnChange});
  engine::GameObject* bar = tabs->gameObject().FindChild(P_BARS);
  targ = bar != nullptr ? bar->GetComponent<engine::Graphic>() : nullptr;
  text = tabs->TextField();
  OnChange(nullptr);
  _lang = lang::QoLang::Listen([this] { OnChange(nullptr); });
}

void QoTabsMovePlug::OnChange(QoTabs* tabs) {
  QoTabs* tab = _comp.Get();
  if (tab == nullptr) return;
  const bool on = tab->selected();
  const glm::vec3 barTo = on ? targPosR : targPosL;
  // The argument only tells a change of the tab from a refresh: SetComp and the language listener
  // pass null, so the bar jumps; a time of zero makes it jump as well.
  const bool slide = time > 0 && tabs != nullptr;
  if (engine::Graphic* bar = targ.Get()) {
    engine::Tweens& tweens = runtime().Get<engine::Tweens>();
    // A slide still running would go on moving the bar after the new position is set.
    tweens.Kill(&bar->transform());
    if (slide)
      tweens.LocalMove(bar->transform(), barTo, time);
    else
      bar->transform().SetLocalPosition(barTo);
  }
  // Selected pairs targPosR for the bar with textPosL, textStrL and right alignment for the label;
  // unselected swaps them all.
  if (engine::Text* label = text.Get()) {
    label->SetText(lang::QoLang::Get(on ? textStrL : textStrR));
    label->SetHorizontalAlign(on ? engine::HorizontalAlign::kRight : engine::HorizontalAlign::kLeft);
    label->SetVerticalAlign(engine::VerticalAlign::kMiddle);
    runtime().Get<engine::Tweens>().Kill(&label->transform());
    label->transform().SetLocalPosition(on ? textPosL : textPosR);
  }
}

void QoTabsMovePlug::dispose() {
  _lang = {};
  if (QoTabs* tabs = _comp.Get()) tabs->EvtChange.Rem({this, &QoTabsMovePlug::OnChange});
}

}  // namespace qoro::compui::plug
