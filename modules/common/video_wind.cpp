/*
 * Takes a window's video offer from the button click to the payout and the close. The click fixes
 * what is paid, the request carries that offer in a callback, and a second callback closes the
 * window later. Only a rescue offer still asks about its window when the answer comes.
 */
#include "modules/common/video_wind.h"

#include <utility>

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/core/ref.h"
#include "engine/platform/key_value_store.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/saves.h"

namespace modules::common {

void OfferVideo(qoro::compui::QoWind* rescuer, const engine::Object& owner, VideoPay offer,
                qoro::Delegate<void()> shown) {
  engine::Ref<qoro::compui::QoWind> window(rescuer);
  // An ordinary offer has no rescuer, so its `window` is empty from the start; the flag tells that
  // apart from a rescuer that has since gone.
  auto pay = [window, rescue = rescuer != nullptr, offer = std::move(offer)] {
    if (rescue && (!window || window->closing())) return;
    if (!offer.analyse.empty()) ADMG::Ins().Analyse(offer.analyse, "key", "value");
    if (!offer.pay) return;
    // Opened before the payout, so that what `pay` writes falls inside the group.
    engine::KeyValueStore::Group saves = gamedata::Saves::Together();
    offer.pay();
  };
  ADMG::Ins().ShowVideos({std::move(pay), qoro::util::QoHandActi<>::C(&owner, std::move(shown))});
}

void VideoWind::InitSet() {
  if (qoro::compui::QoBtns* button = VideoButton()) button->EvtClick.Add({this, &VideoWind::OnOffer});
  QoWind::InitSet();
}

void VideoWind::OnOffer(qoro::compui::QoBtns* obj) {
  (void)obj;
  if (!OfferNow()) return;
  VideoPay offer = VideoReward();
  QoWind* rescuer = offer.rescue ? this : nullptr;
  OfferVideo(rescuer, *this, std::move(offer), {this, &VideoWind::OnVideoOver});
}

void VideoWind::OnVideoOver() {
  if (!closing()) HideType(0);
}

}  // namespace modules::common
