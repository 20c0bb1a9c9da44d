#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bridge/advert_policy.h"
#include "bridge/desktop/analytics_file.h"
#include "bridge/host_activity.h"
#include "bridge/host_frames.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace bridge {

class HostOverlay;

// The host of the game in a desktop window, drawn on a canvas of its own above the game's UI
// (templates under module/host/):
// - a rewarded video (cmd 6) plays five seconds with a countdown and a close button; closing
//   early answers flag "0", watching to the end "1";
// - an interstitial (cmd 7) goes through the advert policy (bridge/advert_policy.h): shown
//   after its settle time, it can be closed after two seconds; nothing is answered. Each shown
//   or skipped one is an analytics line {"ID":"advert","key":"shown"|"skipped",...};
// - the banner (cmd 10 / 11) is a strip along the bottom while shown;
// - the privacy policy (cmd 20) is a dialog with a short text in Chinese and English;
// - analytics (cmd 30) are appended to analytics.jsonl in the data folder.
// While an overlay is up it takes every pointer hit and the back key (which closes it, as its
// close button would). Answers go through the listener like any host's. Main thread only.
class DesktopHost final : public HostActivity, public HostFrames {
 public:
  static constexpr float kVideoSeconds = 5;
  static constexpr float kInterstitialLock = 2;

  // The advert settings are the runtime's (--adverts) unless given.
  explicit DesktopHost(engine::Runtime& runtime, std::optional<AdvertSettings> adverts = std::nullopt);
  ~DesktopHost() override;

  void setListener(std::shared_ptr<ExActivityListener> listener) override;
  void receiveScenoMessage(const std::string& text) override;
  void OnFrame(double now) override;

  // The overlay up now (video, interstitial or privacy dialog), if any.
  HostOverlay* overlay() const { return _overlay.Get(); }
  bool bannerShown() const;
  const std::optional<AnalyticsFile>& analytics() const { return _analytics; }
  const AdvertPolicy& advertPolicy() const { return _adverts; }

 private:
  engine::GameObject* Layer();
  HostOverlay* Open(const char* path, float length, float lockedFor);
  void OnEnded(bool video, bool watched);
  // The video's answer: flag "1" the moment it was watched to the end, "0" when closed early.
  void Answer(bool watched);
  void ShowBanner(bool shown);
  void Report(AdvertPolicy::Verdict verdict);

  engine::Runtime& _runtime;
  std::shared_ptr<ExActivityListener> _listener;
  std::optional<AnalyticsFile> _analytics;
  AdvertPolicy _adverts;
  double _now = 0;
  engine::Ref<engine::GameObject> _layer;
  engine::Ref<engine::GameObject> _banner;
  engine::Ref<HostOverlay> _overlay;
};

}  // namespace bridge
