/*
 * Runs a tool button through its states: locked, ready, cooling and used up. Awake finds the parts
 * and wires the clicks, and Refresh redraws the button from the saved level and settings. A use
 * goes through OnUse, which takes one from the stock and starts a per-frame loop in OnCool that
 * ends by making the button clickable again. With no stock, the badge's click leads through the
 * aid window back to OnDo.
 */
#include "modules/fight/main/tool_item.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "compui/qo_notice.h"
#include "config/lang/qo_lang.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"
#include "modules/fight/main/aid_window.h"
#include "modules/fight/main/tools.h"

namespace modules::fight::main {

namespace {

using qoro::util::QoHandActi;
using qoro::util::QoTime;

// A missing saved-data section reads as level 1 here and as an empty stock below, so the button
// can still be drawn.
int Levs() { return gamedata::DB::comm ? gamedata::DB::comm->Levs() : 1; }
int Stock(int UUID) { return gamedata::DB::tool ? gamedata::DB::tool->Get(UUID) : 0; }

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

template <class T>
void ShowOf(const engine::Ref<T>& part, bool show) {
  if (part) part->gameObject().SetActive(show);
}

}  // namespace

void ToolItem::Awake() {
  engine::GameObject& self = gameObject();
  _imgIcon = self.FindInDescendants("imgIcon");
  _imgNums = self.FindInDescendants("imgNums");
  _imgLock = self.FindInDescendants("imgLock");
  if (engine::GameObject* found = self.FindInDescendants("txtNums"))
    _txtNums = found->GetComponent<engine::Text>();
  if (engine::GameObject* found = self.FindInDescendants("imgCool"))
    _imgCool = found->GetComponent<engine::Image>();
  if (engine::GameObject* found = self.FindInDescendants("txtLock"))
    _txtLock = found->GetComponent<engine::Text>();
  if (_imgNums) _btnAdds = _imgNums->GetComponent<qoro::compui::QoBtns>();
  _btnUses = self.GetComponent<qoro::compui::QoBtns>();
  // A missing part is only logged, and the tool goes on without it, so later code must test each
  // part before using it.
  if (!_imgIcon || !_imgNums || !_txtNums || !_btnAdds || !_imgCool || !_imgLock || !_txtLock || !_btnUses) {
    engine::Log::Error(
        "tool {} on '{}': a part is missing (imgIcon, imgNums with QoBtns, txtNums, imgCool, "
        "imgLock, txtLock, QoBtns on the tool)",
        _UUID, self.name());
  }
  if (_btnAdds) _btnAdds->EvtClick.Add({this, &ToolItem::OnAdds});
  if (_btnUses) _btnUses->EvtClick.Add({this, &ToolItem::OnDo});
  // Both handlers hear every click on the tool: OnTapLocked returns at once when the tool is
  // unlocked, while an OnDo override has to check the lock itself, for instance through
  // CheckCanUse.
  if (_btnUses) _btnUses->EvtClick.Add({this, &ToolItem::OnTapLocked});
  _found = true;
}

void ToolItem::OnEnable() {
  if (_found) Refresh();
}

void ToolItem::Refresh() {
  if (!_found) return;
  ShowOf(_imgCool, false);
  // A cool-down loop still running is not removed here. On its next frame OnCool finds no time
  // left, removes itself and enables the button.
  _coolTime = 0;
  const bool lock = locked();
  // The freeze has nothing to stop in relaxed play: its slot says so instead of a level.
  if (_txtLock) {
    _txtLock->SetText(idle() ? qoro::lang::QoLang::Get("FightToolRelax")
                             : qoro::lang::QoLang::Get("FightToolLevs") + "\n" + std::to_string(_lockLevs));
  }
  Show(_imgIcon, !lock);
  Show(_imgNums, !lock);
  Show(_imgLock, lock);
  ShowOf(_txtLock, lock);
  // The stock is read when SetNums runs, one frame later, so a change made in between is shown
  // too.
  if (!lock) QoTime::Ins().OnceFrame(1, QoHandActi<>::C(this, qoro::Bind(this, &ToolItem::SetNums)));
}

bool ToolItem::locked() const { return Levs() < _lockLevs || idle(); }

bool ToolItem::idle() const {
  return _UUID == ToolSnow::ID && gamedata::DB::sets != nullptr && gamedata::DB::sets->relax();
}

void ToolItem::OnDo(qoro::compui::QoBtns* evt) { (void)evt; }

bool ToolItem::CheckCanUse() const { return !locked() && Stock(_UUID) > 0 && _coolTime <= 0; }

void ToolItem::OnUse() {
  if (gamedata::DB::tool) gamedata::DB::tool->Change(_UUID, -1);
  SetNums();
  _coolTime = _timeCool;
  ShowOf(_imgCool, true);
  if (_imgCool) _imgCool->SetFillAmount(1);
  if (_btnUses) _btnUses->mouseEnabled(false);
  // Removing the old loop first keeps a second use from leaving two loops, which would count the
  // time down twice as fast.
  QoTime::Ins().Rems(qoro::Bind(this, &ToolItem::OnCool));
  QoTime::Ins().LoopFrame(1, QoHandActi<>::C(this, qoro::Bind(this, &ToolItem::OnCool)));
}

void ToolItem::OnCool() {
  _coolTime -= engine::Time::deltaTime();
  // With 10 seconds in all and 2.5 left the cover is a quarter full. The last step may pass zero,
  // hence the max, and a cool-down of zero skips the division.
  if (_imgCool) _imgCool->SetFillAmount(_timeCool > 0 ? std::max(_coolTime, 0.0f) / _timeCool : 0);
  if (_coolTime > 0) return;
  QoTime::Ins().Rems(qoro::Bind(this, &ToolItem::OnCool));
  ShowOf(_imgCool, false);
  if (_btnUses) _btnUses->mouseEnabled(true);
}

void ToolItem::SetNums() {
  const int n = Stock(_UUID);
  if (_txtNums) _txtNums->SetText(n <= 0 ? "+" : std::to_string(n));
  if (_btnAdds) {
    // With stock left the badge ignores taps and lets them through; at none it takes them itself,
    // which leads to OnAdds.
    _btnAdds->mouseEnabled(n <= 0);
    _btnAdds->mouseThrough(n > 0);
  }
}

void ToolItem::OnTapLocked(qoro::compui::QoBtns* evt) {
  (void)evt;
  if (!locked()) return;
  // The id picks the language key of the tool's name: id 3 reads "Tool3".
  const std::string tool = "Tool" + std::to_string(_UUID);
  qoro::compui::QoNotice::Show(runtime(), idle() ? qoro::lang::QoLang::Get("NoticeToolRelax")
                                                 : qoro::lang::QoLang::Get("NoticeToolLocked", _lockLevs,
                                                                           qoro::lang::QoLang::Get(tool)));
  qoro::compui::QoNotice::Shake(gameObject());
}

void ToolItem::OnAdds(qoro::compui::QoBtns* evt) {
  if (locked()) {
    OnTapLocked(evt);
    return;
  }
  if (AidWindow* wind = common::OpenWind<AidWindow>(runtime(), AidWindow::PATH))
    wind->Show(_UUID, qoro::Bind(this, &ToolItem::OnVideoAddTool));
}

void ToolItem::OnVideoAddTool() {
  // The earned one shows at once, even when the cool-down or the tool's own check keeps it.
  SetNums();
  // There is no click behind this call, so an OnDo override must accept a null event.
  OnDo(nullptr);
}

// The row is held by pointer and read at each use, so it must outlive the tool.
void ToolItem::Analyse() const { runtime().Get<ADMG>().Analyse(_row->analyse + std::to_string(Levs())); }

}  // namespace modules::fight::main
