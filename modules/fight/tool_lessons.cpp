/*
 * Decides when a tool is explained to the player and opens the view that does it. Due and Offer
 * share the test in Unseen, but Offer also wants a tool that can act at this moment. What was
 * already shown is kept in DB::lesson, and ToolLessonView::Find keeps two views from being opened
 * over each other.
 */
#include "modules/fight/tool_lessons.h"

#include <algorithm>
#include <string>

#include "config/asset_ctrl.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "gamedata/db.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/tool_item.h"
#include "modules/fight/main/tools.h"
#include "modules/fight/tool_lesson_view.h"

namespace modules::fight {

namespace {

using gamedata::DB;

// The level must match exactly: a lesson not given on its own level is not made up for on a later
// one.
bool Unseen(const main::ToolItem& tool, int level) {
  return DB::lesson && !DB::lesson->Taught(tool.UUID()) && level == ToolLessons::LessonLevel(tool) &&
         !tool.locked();
}

ToolLessonView* Open(engine::Runtime& runtime) {
  com::qoro::core::GoAsset made =
      com::qoro::core::AssetCtrl::GetGo(runtime.Get<engine::AssetStore>(), ToolLessonView::PATH, true);
  ToolLessonView* view = made.instance != nullptr ? made->GetComponent<ToolLessonView>() : nullptr;
  if (view == nullptr) engine::Log::Error("tool lesson: no ToolLessonView at {}", ToolLessonView::PATH);
  return view;
}

std::string LessonText(int UUID) {
  switch (UUID) {
    case main::ToolTips::ID:
      return qoro::lang::QoLang::Get("LessonTool1");
    case main::ToolBack::ID:
      return qoro::lang::QoLang::Get("LessonTool2");
    case main::ToolSnow::ID:
      return qoro::lang::QoLang::Get("LessonTool3");
    default:
      return qoro::lang::QoLang::Get("LessonTool4");
  }
}

std::string NoteText(int UUID) {
  return UUID == main::ToolSnow::ID ? qoro::lang::QoLang::Get("NoteTool3")
                                    : qoro::lang::QoLang::Get("NoteTool4");
}

}  // namespace

// The hint unlocks on level 1 but is raised to 2; the take back, unlocked on 5, stays at 5.
int ToolLessons::LessonLevel(const main::ToolItem& tool) { return std::max(2, tool.lockLevs()); }

bool ToolLessons::Due(const FightUIView& hud, int level) {
  for (const main::ToolItem* tool : hud.gameObject().GetComponentsInChildren<main::ToolItem>(true)) {
    if (Unseen(*tool, level)) return true;
  }
  return false;
}

bool ToolLessons::Offer(FightUIView& hud, int level) {
  if (ToolLessonView::Find() != nullptr) return false;
  for (main::ToolItem* tool : hud.gameObject().GetComponentsInChildren<main::ToolItem>(true)) {
    // A tool that is cooling down or has nothing to act on is passed over, not marked, so a later
    // call can still offer it.
    if (!Unseen(*tool, level) || tool->coolTime() > 0 || !tool->Applies()) continue;
    ToolLessonView* view = Open(hud.runtime());
    if (view == nullptr) return false;
    // Marked only once the view exists: if the template fails to load, the lesson stays due.
    DB::lesson->SetTaught(tool->UUID());
    view->Teach(*tool, LessonText(tool->UUID()));
    return true;
  }
  return false;
}

void ToolLessons::NoteUse(engine::Runtime& runtime, int UUID) {
  if (UUID != main::ToolSnow::ID && UUID != main::ToolReLy::ID) return;
  // A use while another view is up returns before SetNoted, so the note is kept for the next use.
  if (!DB::lesson || DB::lesson->Noted(UUID) || ToolLessonView::Find() != nullptr) return;
  DB::lesson->SetNoted(UUID);
  if (ToolLessonView* view = Open(runtime)) view->Note(NoteText(UUID));
}

}  // namespace modules::fight
