/*
 * Turns a tap on a tool's button into a "FIGHT_USE_TOOL" notification carrying the tool's number.
 * The effect on the field or the clock is left to whoever listens. Each OnDo asks CheckCanUse
 * first, sends, and then calls OnUse and Analyse, so a refused tap leaves no trace. The hint and
 * the take back also need the bar to agree, through Applies.
 */
#include "modules/fight/main/tools.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/fight_field.h"
#include "modules/fight/fight_ui_view.h"

namespace modules::fight::main {

namespace {

// Looked up afresh on each call, as the field may be gone; without a field the result is null and
// Applies says no.
Collect* Bar() {
  FightField* field = FightField::Find();
  return field != nullptr ? field->collect() : nullptr;
}

void Send(std::string_view name, int UUID) {
  if (Game* game = Game::Ins()) game->Send(name, UUID);
}

}  // namespace

void ToolTips::Describe(engine::ComponentType<ToolTips>& type) { type.Name("ToolTips"); }
void ToolBack::Describe(engine::ComponentType<ToolBack>& type) { type.Name("ToolBack"); }
void ToolSnow::Describe(engine::ComponentType<ToolSnow>& type) { type.Name("ToolSnow"); }
void ToolReLy::Describe(engine::ComponentType<ToolReLy>& type) { type.Name("ToolReLy"); }

bool ToolTips::Applies() const {
  Collect* bar = Bar();
  return bar != nullptr && bar->CanCollect();
}

bool ToolBack::Applies() const {
  Collect* bar = Bar();
  return bar != nullptr && bar->CanBack();
}

void ToolTips::OnDo(qoro::compui::QoBtns* evt) {
  (void)evt;
  if (!CheckCanUse() || !Applies()) return;
  // Set before the notification goes out, so that the flag is already up for whoever acts on the
  // hint.
  if (auto* hud = gameObject().GetComponentInParent<FightUIView>()) hud->noComb = true;
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::PLAY_VOICE, _row->voice);
  Send(mvc::Notf::FIGHT_USE_TOOL, _UUID);
  OnUse();
  Analyse();
}

void ToolBack::OnDo(qoro::compui::QoBtns* evt) {
  (void)evt;
  if (!CheckCanUse() || !Applies()) return;
  Send(mvc::Notf::FIGHT_USE_TOOL, _UUID);
  OnUse();
  Analyse();
}

void ToolSnow::OnDo(qoro::compui::QoBtns* evt) {
  (void)evt;
  if (!CheckCanUse()) return;
  Send(mvc::Notf::FIGHT_USE_TOOL, _UUID);
  OnUse();
  Analyse();
}

void ToolReLy::OnDo(qoro::compui::QoBtns* evt) {
  (void)evt;
  if (!CheckCanUse()) return;
  Send(mvc::Notf::FIGHT_USE_TOOL, _UUID);
  OnUse();
  Analyse();
}

}  // namespace modules::fight::main
