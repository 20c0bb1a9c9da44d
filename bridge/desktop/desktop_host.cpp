/*
 * Plays the host's side of the bridge inside the game's window: it reads command messages, puts up
 * overlays or the banner, and answers videos through the listener. receiveScenoMessage acts on a
 * command at once, except an interstitial, which waits in _adverts until OnFrame finds it due.
 * Open builds each overlay and wires it to Answer and OnEnded; OnEnded frees _overlay and the back
 * key for the next one. OnFrame has to keep running, since its time, kept in _now, stamps the asks
 * and the closed videos.
 */
#include "bridge/desktop/desktop_host.h"

#include "bridge/banner.h"
#include "bridge/const.h"
#include "bridge/desktop/host_overlay.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_message.h"
#include "bridge/host_player.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/events/event_system.h"
#include "engine/platform/data_directory.h"
#include "engine/ui/canvas.h"

namespace bridge {

DesktopHost::DesktopHost(engine::Runtime& runtime, std::optional<AdvertSettings> adverts)
    : _runtime(runtime), _adverts(adverts ? *adverts : HostPlayer::Settings(runtime)) {
  if (std::optional<std::filesystem::path> folder = engine::DataDirectory(runtime.options())) {
    _analytics.emplace(*folder / "analytics.jsonl");
  }
}

DesktopHost::~DesktopHost() {
  // The override installed by Open captures this, so it must not outlive the host. Find is used so
  // that teardown works without an event system.
  if (engine::EventSystem* events = _runtime.Find<engine::EventSystem>()) events->SetBackKeyOverride(nullptr);
}

void DesktopHost::setListener(std::shared_ptr<ExActivityListener> listener) {
  _listener = std::move(listener);
}

void DesktopHost::receiveScenoMessage(const std::string& text) {
  HostMessage message = ReadHostMessage(text);
  const std::string* cmd = message.Find("cmd");
  std::optional<int> code = cmd != nullptr ? ReadCommand(*cmd) : std::nullopt;
  if (!code) {
    engine::Log::Error("desktop host: a message it cannot read was ignored: {}", LogSafe(text));
    return;
  }
  // The policy sees each readable command before the switch, so asking for a video drops a waiting
  // interstitial even when the switch then ignores the video.
  if (std::optional<AdvertPolicy::Verdict> verdict = _adverts.Heard(message, _now)) Report(*verdict);
  const auto member = [&](const char* name) {
    const std::string* value = message.Find(name);
    return value != nullptr ? *value : std::string();
  };
  switch (*code) {
    case Const::CMD_SHOW_VIEDO:
      if (overlay() != nullptr) {
        // The game's newer request waits for this one's answer.
        engine::Log::Info("desktop host: a video was asked for while an overlay is up");
        return;
      }
      // A length above 0 is what marks the overlay as a video in Open, and so as one that gets an
      // answer.
      Open("module/host/VideoOverlay", kVideoSeconds, 0);
      return;
    case Const::CMD_SHOW_INTERSTITIAL:
      // The policy has it; OnFrame shows it once it is due.
      return;
    case Const::CMD_SHOW_PRIV:
      if (overlay() == nullptr) Open("module/host/PrivacyDialog", 0, 0);
      return;
    case Const::CMD_SHOW_BANNER:
      ShowBanner(true);
      return;
    case Const::CMD_HIDE_BANNER:
      ShowBanner(false);
      return;
    case Const::CMD_ANALYSE:
      if (_analytics) _analytics->Append(member("ID"), member("Key"), member("Value"));
      return;
    default:
      return;
  }
}

void DesktopHost::OnFrame(double now) {
  _now = now;
  // With an overlay already up, a due ask is dropped rather than stacked on top.
  std::optional<AdvertPolicy::Verdict> verdict = _adverts.Due(now, overlay() != nullptr);
  if (!verdict) return;
  if (*verdict == AdvertPolicy::Verdict::kShow) Open("module/host/InterstitialOverlay", 0, kInterstitialLock);
  Report(*verdict);
}

void DesktopHost::Report(AdvertPolicy::Verdict verdict) {
  const AdvertPolicy::Line line = AdvertPolicy::LineFor(verdict);
  engine::Log::Info("desktop host: advert {} ({})", line.key, line.value);
  if (_analytics) _analytics->Append("advert", line.key, line.value);
}

bool DesktopHost::bannerShown() const { return _banner.Alive() && _banner->activeSelf(); }

engine::GameObject* DesktopHost::Layer() {
  if (engine::GameObject* layer = _layer.Get()) return layer;
  // A canvas of its own above everything the game draws (its 3D previews too), hit first.
  engine::GameObject* layer = _runtime.scene().CreateObject("HostUI", nullptr, true);
  layer->AddComponent<engine::Canvas>()->SetOverlay(true);
  _layer = layer;
  return layer;
}

HostOverlay* DesktopHost::Open(const char* path, float length, float lockedFor) {
  engine::GameObject* made = _runtime.Get<engine::AssetStore>().Instantiate(path, Layer());
  if (made == nullptr) {
    // Without its picture the host still answers, so a reward is not lost.
    if (length > 0 && _listener) _listener->sendToSceno(R"({"cmd":"8","flag":"0"})");
    return nullptr;
  }
  // Keep the buttons clear of a notch.
  if (engine::GameObject* safe = made->FindChild("safe")) {
    // Pixels to design units: on a screen half as wide as the design, a 40-pixel notch moves the
    // top edge down 80 units.
    const float margin =
        static_cast<float>(engine::Screen::notch()) * engine::Canvas::kDesignWidth / engine::Screen::width();
    safe->rectTransform()->SetOffsetMax({0, -margin});
  }
  auto* overlay = made->AddComponent<HostOverlay>();
  overlay->length = length;
  overlay->lockedFor = lockedFor;
  const bool video = length > 0;
  if (video) overlay->onWatched = [this] { Answer(true); };
  overlay->onEnded = [this, video](bool watched) { OnEnded(video, watched); };
  _overlay = overlay;
  // Looks the overlay up when the key is pressed instead of capturing its pointer, so one that has
  // gone is skipped.
  _runtime.Get<engine::EventSystem>().SetBackKeyOverride([this] {
    if (HostOverlay* up = this->overlay()) up->Close();
  });
  return overlay;
}

void DesktopHost::OnEnded(bool video, bool watched) {
  _overlay = nullptr;
  _runtime.Get<engine::EventSystem>().SetBackKeyOverride(nullptr);
  // Only an early close is answered here: a watched video already sent "1" through onWatched, so
  // each gets one answer.
  if (video && !watched) Answer(false);
}

void DesktopHost::Answer(bool watched) {
  // Starts the after_video pause, so for a watched video it runs from the end of play, not from
  // the closing of the overlay.
  _adverts.VideoClosed(_now);
  if (!_listener) return;
  _listener->sendToSceno(WriteHostMessage(
      {{"cmd", std::to_string(Const::CMD_CLOSE_VIEDO)},
       {std::string(Const::FLAG), std::string(watched ? Const::FLAG_TRUE : Const::FLAG_FALSE)}}));
}

// The strip is built at the first show, so hiding a banner never shown does nothing; later calls
// only switch the same object on and off.
void DesktopHost::ShowBanner(bool shown) {
  if (!_banner && shown) {
    _banner = _runtime.Get<engine::AssetStore>().Instantiate("module/host/BannerStrip", Layer());
    // Under the overlays.
    if (_banner) _banner->transform().SetAsFirstSibling();
    if (engine::RectTransform* rect = _banner ? _banner->rectTransform() : nullptr)
      rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::kVertical, bridge::kBannerHeight);
  }
  if (_banner) _banner->SetActive(shown);
}

}  // namespace bridge
