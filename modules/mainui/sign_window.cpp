/*
 * Runs the daily sign-in: Show turns the saved states into tile states, and signing pays a tile's
 * rewards once. The button goes through OnSign, the video through OfferNow, VideoReward and
 * OnVideoOver; both paths meet in PaySign, which checks the day against the saved data, and in
 * ShowSigned, which updates the window. Paying and showing are kept apart, so a payment does not
 * need the window. DB::time holds the lasting state, and _isSign is only this window's note that
 * today is done.
 */
#include "modules/mainui/sign_window.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/common/alert_data.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/open_window.h"
#include "modules/mainui/sign_window_item.h"

namespace modules::mainui {

using gamedata::DB;
using gamedata::DBTime;

void SignWindow::Describe(engine::ComponentType<SignWindow>& type) {
  type.Name("SignWindow")
      .Inherit<QoWind>()
      .Field("_btnSign", &SignWindow::_btnSign)
      .Field("_btnADAD", &SignWindow::_btnADAD)
      .Field("_lisItem", &SignWindow::_lisItem);
}

void SignWindow::InitSet() {
  if (qoro::compui::QoBtns* button = _btnSign.Get()) button->EvtClick.Add({this, &SignWindow::OnSign});
  VideoWind::InitSet();
}

// Gives nullptr both for a day outside the tile list and for an unset tile, so callers need just
// one check.
SignWindowItem* SignWindow::Item(int days) const {
  if (days < 0 || days >= static_cast<int>(_lisItem.size())) return nullptr;
  return _lisItem[static_cast<std::size_t>(days)].Get();
}

void SignWindow::Show() {
  if (CloseInert()) return;
  const int d = DB::time->GetSignDays();
  const std::vector<int>& list = DB::time->GetSignList();
  if (_lisItem.size() != DAYS)
    engine::Log::Error("template '{}': {} day tiles in _lisItem, {} expected", PATH, _lisItem.size(), DAYS);
  for (std::size_t i = 0; i < _lisItem.size(); ++i) {
    SignWindowItem* item = _lisItem[i].Get();
    if (item == nullptr) continue;
    const int index = static_cast<int>(i);
    if (item->days() != index)
      engine::Log::Error("template '{}': the tile at {} says it is day {}", PATH, index, item->days());
    int s = i < list.size() ? list[i] : DBTime::SIGN_STAT_LOCK;
    if (s == 0) {
      // A saved 0 means no state yet and is derived from the day. With d = 3, unsigned days 0 to 2
      // show as missed, day 3 can be signed and later days are locked. Other saved states pass
      // through unchanged.
      s = index == d ? DBTime::SIGN_STAT_SIGN : index < d ? DBTime::SIGN_STAT_MISS : DBTime::SIGN_STAT_LOCK;
    }
    item->SetData(s);
    item->EvtSign.Add({this, &SignWindow::OnReSign});
  }
  _isSign = d >= 0 && d < static_cast<int>(list.size()) &&
            list[static_cast<std::size_t>(d)] == DBTime::SIGN_STAT_OVER;
  common::ShowOnPopup(*this);
}

// Returns true when signing must stop, and has then already sent the alert; callers only return.
bool SignWindow::RefuseSigned(int days) {
  const std::vector<int>& list = DB::time->GetSignList();
  // A video answered after today was signed by the button must not pay a second time.
  const bool stored = days >= 0 && days < static_cast<int>(list.size()) &&
                      list[static_cast<std::size_t>(days)] == DBTime::SIGN_STAT_OVER;
  // Either sign is enough: the window's own flag, or the saved state of the given day.
  if (!_isSign && !stored) return false;
  Game::Ins()->Send(mvc::Notf::ALERT,
                    std::make_shared<common::AlertData>(qoro::lang::QoLang::Get("TextSignedToday")));
  return true;
}

void SignWindow::OnSign(qoro::compui::QoBtns* obj) {
  (void)obj;
  const int d = DB::time->GetSignDays();
  if (RefuseSigned(d)) return;
  SignWindowItem* item = Item(d);
  if (PaySign(d, true, item != nullptr ? item->lisTool() : std::vector<glm::vec2>{}, false))
    ShowSigned(d, false);
}

bool SignWindow::OfferNow() { return !RefuseSigned(DB::time->GetSignDays()); }

// Today's rewards twice. The day is known only when the video is over (the cycle may turn
// meanwhile): every tile's rewards go with the request. Signing sends its own analytics line.
common::VideoPay SignWindow::VideoReward() {
  std::vector<std::vector<glm::vec2>> week;
  for (const auto& item : _lisItem) week.push_back(item ? item->lisTool() : std::vector<glm::vec2>{});
  // The callback owns a copy of the rewards and does not capture the window, so it can pay even if
  // the window is gone by then. The day is read inside it, when the payment happens.
  return {"", [week = std::move(week)] {
            const int d = DB::time->GetSignDays();
            if (d < 0 || d >= static_cast<int>(week.size())) {
              engine::Log::Error("sign-in: no tile for day {}; the video pays nothing", d);
              return;
            }
            PaySign(d, true, week[static_cast<std::size_t>(d)], true);
          }};
}

void SignWindow::OnVideoOver() {
  // A closing window shows nothing; the payment does not depend on this method.
  if (closing()) return;
  const int d = DB::time->GetSignDays();
  const std::vector<int>& list = DB::time->GetSignList();
  // Shown only when the video's payment did sign today.
  if (d < 0 || d >= static_cast<int>(list.size()) ||
      list[static_cast<std::size_t>(d)] != DBTime::SIGN_STAT_OVER)
    return;
  ShowSigned(d, true);
}

void SignWindow::ShowSigned(int days, bool isDouble) {
  HideType(0);
  _isSign = true;
  if (SignWindowItem* item = Item(days)) item->SetData(DBTime::SIGN_STAT_OVER);
  AddItem(days, isDouble);
}

// The one place where this window's sign-ins are paid. With d = 3, a call for today passes only
// for day 3 and a call for a missed day only for days 0 to 2. False means nothing was saved or
// paid.
bool SignWindow::PaySign(int days, bool today, const std::vector<glm::vec2>& tools, bool isDouble) {
  const int d = DB::time->GetSignDays();
  const std::vector<int>& list = DB::time->GetSignList();
  // Today only on its own day; a missed day only before today in the running cycle. A second
  // answer for the same day, or one arriving after the cycle turned over, pays nothing.
  const bool when = today ? days == d : days < d;
  if (days < 0 || days >= static_cast<int>(list.size()) || !when ||
      list[static_cast<std::size_t>(days)] == DBTime::SIGN_STAT_OVER) {
    engine::Log::Error("sign-in: day {} cannot be signed now (day {} of the cycle)", days, d);
    return false;
  }
  ADMG::Ins().Analyse(fmt::format("qiandao{}", DB::comm->Levs()));
  // The signed day and its rewards are one change of the saved data.
  engine::KeyValueStore::Group saves = gamedata::Saves::Together();
  DB::time->Sign(days);
  for (glm::vec2 tool : tools) {
    if (!SignWindowItem::ValidTool(tool)) continue;  // logged when the tile was built
    // x selects the reward and y is its amount: (2, 3) doubled adds 6 of tool 2, while (5, 1)
    // doubled adds 2 power, since 5 goes to power instead of the tools.
    const int n = static_cast<int>(isDouble ? tool.y * 2 : tool.y);
    if (static_cast<int>(tool.x) == 5) {
      DB::time->ChangePower(n);
    } else {
      DB::tool->Change(static_cast<int>(tool.x), n);
    }
  }
  return true;
}

// Only displays the tile's rewards, undoubled; no day is signed and nothing is paid here.
void SignWindow::OnReSign(SignWindowItem* item) { AddItem(item->days(), false); }

void SignWindow::AddItem(int days, bool isDouble) {
  SignWindowItem* item = Item(days);
  if (item == nullptr) {
    engine::Log::Error("template '{}': no tile for day {}", PATH, days);
    return;
  }
  std::vector<glm::vec2> shown;
  // Uses the same filter as PaySign, so an entry that was not paid is not shown either. Amounts
  // stay single here, and isDouble travels on to the reward window.
  for (glm::vec2 tool : item->lisTool()) {
    if (SignWindowItem::ValidTool(tool)) shown.push_back(tool);
  }
  using common::GetToolWindow;
  if (GetToolWindow* window = common::OpenWind<GetToolWindow>(GetToolWindow::PATH))
    window->Show(shown, isDouble);
}

void SignWindow::OnHideOver() {
  for (const auto& item : _lisItem) {
    // Removes the same object and method pair that Show added, so the tiles no longer call this
    // window once it is hidden.
    if (SignWindowItem* tile = item.Get()) tile->EvtSign.Rem({this, &SignWindow::OnReSign});
  }
  VideoWind::OnHideOver();
}

}  // namespace modules::mainui
