#include "modules/common/video_wind.h"

#include <utility>

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/platform/key_value_store.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/saves.h"

namespace modules::common {

void OfferVideo(engine::Runtime& runtime, qoro::compui::QoWind* rescuer, const engine::Object& owner,
                VideoPay offer, qoro::Delegate<void()> shown) {
  engine::Ref<qoro::compui::QoWind> window(rescuer);
  // The bridge keeps the request, and the runtime the bridge: it is there when the answer is.
  auto pay = [game = &runtime, window, rescue = rescuer != nullptr, offer = std::move(offer)] {
    if (rescue && (!window || window->closing())) return;
    if (!offer.analyse.empty()) game->Get<ADMG>().Analyse(offer.analyse, "key", "value");
    if (!offer.pay) return;
    engine::KeyValueStore::Group saves = gamedata::Saves(*game).Together();
    offer.pay();
  };
  runtime.Get<ADMG>().ShowVideos({std::move(pay), qoro::util::QoHandActi<>::C(&owner, std::move(shown))});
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
  OfferVideo(runtime(), rescuer, *this, std::move(offer), {this, &VideoWind::OnVideoOver});
}

void VideoWind::OnVideoOver() {
  if (!closing()) HideType(0);
}

}  // namespace modules::common
