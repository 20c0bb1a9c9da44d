/*
 * Connects the settings switches and buttons to the saved settings in both directions. InitGet
 * gives the switches their saved state, InitSet attaches the handlers, and Start writes the saved
 * values again now that the handlers listen. From then on each change goes straight to DB::sets.
 * The name label is redrawn by OnSetName, and the name and information buttons open windows of
 * their own.
 */
#include "modules/mainui/set_window.h"

#include "compui/qo_tabs.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"
#include "modules/mainui/info_window.h"
#include "modules/mainui/set_name_window.h"

namespace modules::mainui {

using gamedata::DB;
using qoro::compui::QoBtns;
using qoro::compui::QoTabs;

void SetWindow::Describe(engine::ComponentType<SetWindow>& type) {
  type.Name("SetWindow")
      .Inherit<QoWind>()
      .Field("_tabSoun", &SetWindow::_tabSoun)
      .Field("_tabVibr", &SetWindow::_tabVibr)
      .Field("_tabRelx", &SetWindow::_tabRelx)
      .Field("_tabCalm", &SetWindow::_tabCalm)
      .Field("_btnLang", &SetWindow::_btnLang)
      .Field("_btnName", &SetWindow::_btnName)
      .Field("_txtName", &SetWindow::_txtName)
      .Field("_btnDans", &SetWindow::_btnDans);
}

// Each switch gets its saved state before the base class continues its own InitGet.
void SetWindow::InitGet() {
  if (QoTabs* tab = _tabSoun.Get()) tab->InitSelece(DB::sets->sound());
  if (QoTabs* tab = _tabVibr.Get()) tab->InitSelece(DB::sets->vibra());
  if (QoTabs* tab = _tabRelx.Get()) tab->InitSelece(DB::sets->relax());
  if (QoTabs* tab = _tabCalm.Get()) tab->InitSelece(DB::sets->calm());
  WaitChild({_tabSoun.Get(), _tabVibr.Get(), _tabRelx.Get(), _tabCalm.Get()});
  QoWind::InitGet();
}

void SetWindow::InitSet() {
  // These must be attached before Start, whose writes are meant to reach the handlers.
  if (QoTabs* tab = _tabSoun.Get()) tab->EvtChange.Add({this, &SetWindow::OnSoundChange});
  if (QoTabs* tab = _tabVibr.Get()) tab->EvtChange.Add({this, &SetWindow::OnVibriChange});
  if (QoTabs* tab = _tabRelx.Get()) tab->EvtChange.Add({this, &SetWindow::OnRelaxChange});
  if (QoTabs* tab = _tabCalm.Get()) tab->EvtChange.Add({this, &SetWindow::OnCalmChange});
  if (QoBtns* btn = _btnDans.Get()) btn->EvtClick.Add({this, &SetWindow::OnDans});
  if (QoBtns* btn = _btnName.Get()) btn->EvtClick.Add({this, &SetWindow::OnName});
  if (QoBtns* btn = _btnLang.Get()) btn->EvtClick.Add({this, &SetWindow::OnLang});
  OnSetName();
  // The callback captures this window, so its registration is kept in a member instead of a local.
  _lang = qoro::lang::QoLang::Listen([this] { OnSetName(); });
  QoWind::InitSet();
}

void SetWindow::Start() {
  if (QoTabs* tab = _tabSoun.Get()) tab->selected(DB::sets->sound());
  if (QoTabs* tab = _tabVibr.Get()) tab->selected(DB::sets->vibra());
  if (QoTabs* tab = _tabRelx.Get()) tab->selected(DB::sets->relax());
  if (QoTabs* tab = _tabCalm.Get()) tab->selected(DB::sets->calm());
}

void SetWindow::Show() {
  if (CloseInert()) return;
  common::ShowOnPopup(*this);
}

// Runs from three places: once in InitSet, after a language change, and as the callback of
// SetNameWindow once a new name is saved. It reads the saved name each time, so callers pass
// nothing.
void SetWindow::OnSetName() {
  if (engine::Text* name = _txtName.Get()) name->SetText(DB::rank->rankName());
}

void SetWindow::OnDans(QoBtns* obj) {
  (void)obj;
  if (InfoWindow* info = common::OpenWind<InfoWindow>(InfoWindow::PATH)) info->Show();
}

void SetWindow::OnName(QoBtns* obj) {
  (void)obj;
  // OpenWind can yield no window, in which case the tap does nothing more.
  if (SetNameWindow* name = common::OpenWind<SetNameWindow>(SetNameWindow::PATH))
    name->Show(qoro::util::QoHandActi<>::C(qoro::Bind(this, &SetWindow::OnSetName)));
}

void SetWindow::OnLang(QoBtns* obj) {
  (void)obj;
  using qoro::lang::QoLang;
  // English switches to CN; whatever else is in use switches to English.
  DB::sets->SetLang(QoLang::Lang() == QoLang::EN ? QoLang::CN : QoLang::EN);
}

// The four switch handlers store the state as 1 or 0, the same values that InitGet and Start later
// feed back to the switches.
void SetWindow::OnSoundChange(QoTabs* obj) { DB::sets->SetSound(obj->selected() ? 1 : 0); }

void SetWindow::OnVibriChange(QoTabs* obj) { DB::sets->SetVibra(obj->selected() ? 1 : 0); }

void SetWindow::OnRelaxChange(QoTabs* obj) { DB::sets->SetRelax(obj->selected() ? 1 : 0); }

void SetWindow::OnCalmChange(QoTabs* obj) { DB::sets->SetCalm(obj->selected() ? 1 : 0); }

}  // namespace modules::mainui
