/*
 * Draws one day's tile and turns a watched video into a late sign-in. Awake hooks up the button
 * and draws the rewards from the template values; SetData then decides which marks show and may be
 * called again whenever the day's state changes. A click on the button goes through OnSign, which
 * offers the video and has SignWindow::PaySign do the paying; if that succeeds, OnVideoOver
 * redraws the tile and tells EvtSign's listeners.
 */
#include "modules/mainui/sign_window_item.h"

#include <fmt/format.h>

#include <cmath>

#include "compui/qo_btns.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gamedata/db_time.h"
#include "modules/common/video_wind.h"
#include "modules/mainui/sign_window.h"

namespace modules::mainui {

using gamedata::DBTime;

void SignWindowItem::Describe(engine::ComponentType<SignWindowItem>& type) {
  type.Name("SignWindowItem")
      .Field("_imgMask", &SignWindowItem::_imgMask)
      .Field("_btnSign", &SignWindowItem::_btnSign)
      .Field("_imgToday", &SignWindowItem::_imgToday)
      .Field("_imgMiss", &SignWindowItem::_imgMiss)
      .Field("_lisTool", &SignWindowItem::_lisTool)
      .Field("_days", &SignWindowItem::_days);
}

// The template stores rewards as floats, so both parts must equal their own floor before DrawTools
// casts them to int: (5, 2) passes, (2.5, 1) and (3, 0) do not.
bool SignWindowItem::ValidTool(glm::vec2 tool) {
  const bool whole = std::floor(tool.x) == tool.x && std::floor(tool.y) == tool.y;
  return whole && tool.x >= 1 && tool.x <= 5 && tool.y >= 1;
}

void SignWindowItem::Awake() {
  if (qoro::compui::QoBtns* button = _btnSign.Get()) button->EvtClick.Add({this, &SignWindowItem::OnSign});
  DrawTools();
}

void SignWindowItem::DrawTools() {
  // The loop has no upper bound and stops at the first missing slot name, so slots must be
  // numbered from 0 without gaps. With two rewards and slots tool0 to tool2, tool2 is hidden; with
  // three rewards and two slots, i reaches 2 and the shortage is logged.
  for (std::size_t i = 0;; ++i) {
    engine::GameObject* slot = gameObject().FindChild(fmt::format("tool{}", i));
    if (slot == nullptr) {
      if (i < _lisTool.size())
        engine::Log::Error("sign-in day {}: {} rewards but only {} slots to show them", _days,
                           _lisTool.size(), i);
      return;
    }
    const bool shown = i < _lisTool.size() && ValidTool(_lisTool[i]);
    if (i < _lisTool.size() && !shown)
      engine::Log::Error(
          "sign-in day {}: reward {} is ({}, {}), not a tool 1 to 5 with a whole positive count", _days, i,
          _lisTool[i].x, _lisTool[i].y);
    slot->SetActive(shown);
    if (!shown) continue;
    const int what = static_cast<int>(_lisTool[i].x);
    const int nums = static_cast<int>(_lisTool[i].y);
    if (engine::GameObject* icon = slot->FindChild("imgIcon")) {
      if (auto* image = icon->GetComponent<engine::Image>())
        image->SetSprite(
            engine::AssetStore::Current().LoadSprite(fmt::format("module/common/texture/tool{}", what)));
    }
    if (engine::GameObject* text = slot->FindChild("txtNums")) {
      if (auto* label = text->GetComponent<engine::Text>()) label->SetText(fmt::format("x{}", nums));
    }
  }
}

void SignWindowItem::SetData(int stat) {
  // The range test relies on LOCK being the lowest state and OVER the highest.
  if (stat < DBTime::SIGN_STAT_LOCK || stat > DBTime::SIGN_STAT_OVER) return;
  _stat = stat;
  if (engine::Image* mask = _imgMask.Get()) mask->gameObject().SetActive(stat == DBTime::SIGN_STAT_OVER);
  if (qoro::compui::QoBtns* button = _btnSign.Get())
    button->gameObject().SetActive(stat == DBTime::SIGN_STAT_MISS);
  if (engine::GameObject* today = _imgToday.Get()) today->SetActive(stat == DBTime::SIGN_STAT_SIGN);
  if (engine::GameObject* miss = _imgMiss.Get()) miss->SetActive(stat == DBTime::SIGN_STAT_MISS);
}

void SignWindowItem::OnSign(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The missed day is signed at the answer, with or without the calendar; the tile shows it
  // only if that answer did sign it.
  auto paid = std::make_shared<bool>(false);
  // The paying callback holds copies of the day and rewards instead of the tile, and shares `paid`
  // with the second callback, which learns from it whether PaySign succeeded.
  common::OfferVideo(nullptr, *this,
                     {"", [paid, days = _days,
                           tools = _lisTool] { *paid = SignWindow::PaySign(days, false, tools, false); }},
                     qoro::Delegate<void()>([this, paid] {
                       if (*paid) OnVideoOver();
                     }));
}

void SignWindowItem::OnVideoOver() {
  // The state changes before the event, so a listener that reads stat() already sees the day as
  // signed.
  SetData(DBTime::SIGN_STAT_OVER);
  if (EvtSign.count() > 0) EvtSign.Invoke(this);
}

}  // namespace modules::mainui
