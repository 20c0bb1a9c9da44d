/*
 * Runs one overlay's clock and ends it. Update adds up frame time, marks a video as watched when
 * its length is reached, refreshes the picture through ShowTime and calls End after the reward has
 * been shown. Close leads to End too, and _ended lets that happen only once.
 */
#include "bridge/desktop/host_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bridge {

namespace {

template <class T>
engine::Ref<T> Part(engine::GameObject& root, const char* path) {
  // A template may leave a part out: its reference is then empty, and users of the part skip it.
  engine::GameObject* found = root.Find(path);
  return found != nullptr ? engine::Ref<T>(found->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

void HostOverlay::Awake() {
  engine::GameObject& root = gameObject();
  _btnClose = Part<engine::Button>(root, "safe/btnClose");
  _goLock = root.Find("safe/btnClose/count");
  _txtLock = Part<engine::Text>(root, "safe/btnClose/count/txt");
  _imgRing = Part<engine::Image>(root, "safe/ring/fill");
  _txtCount = Part<engine::Text>(root, "safe/ring/count");
  _imgProg = Part<engine::Image>(root, "progress/fill");
  _txtCaption = Part<engine::Text>(root, "caption");
  _imgDone = Part<engine::Image>(root, "safe/ring/done");
  if (engine::Button* close = _btnClose.Get()) close->onClick().AddListener([this] { Close(); }, this);
}

void HostOverlay::Update() {
  if (_ended) return;
  _time += engine::Time::deltaTime();
  if (length > 0 && !_watched && _time >= length) {
    _watched = true;
    _timeDone = _time;
    if (_txtCaption) _txtCaption->SetText("Reward earned! 奖励已获得");
    if (std::function<void()> watched = std::move(onWatched)) watched();
  }
  ShowTime();
  // Counted from the frame that passed the length: a 5 second video marked at 5.02 ends at about
  // 6.22.
  if (_watched && _time - _timeDone >= kShowReward) End();
}

void HostOverlay::ShowTime() {
  // Also keeps the divisions below from a zero length.
  if (length > 0) {
    const float left = std::max(0.0f, length - _time);
    if (_imgRing) _imgRing->SetFillAmount(left / length);
    if (_txtCount) {
      _txtCount->gameObject().SetActive(!_watched);
      // Rounded up, so 4.2 seconds left reads "5".
      _txtCount->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    }
    if (_imgDone) _imgDone->gameObject().SetActive(_watched);
    if (_imgProg) _imgProg->SetFillAmount(std::min(1.0f, _time / length));
  }
  if (_btnClose) _btnClose->SetInteractable(closable());
  if (engine::GameObject* lock = _goLock.Get()) lock->SetActive(!closable());
  if (_txtLock) {
    // With a 2 second lock, 0.5 seconds in shows "2". Past the lock the number falls to zero and
    // below, but the lock is hidden by then.
    _txtLock->SetText(std::to_string(static_cast<int>(std::ceil(lockedFor - _time))));
  }
}

void HostOverlay::Close() {
  if (_ended || !closable()) return;
  End();
}

void HostOverlay::End() {
  // Set before the callback runs, so a Close from inside it returns at once.
  _ended = true;
  // Taken first: the callback may open the next overlay.
  std::function<void(bool)> ended = std::move(onEnded);
  onEnded = nullptr;
  engine::Destroy(&gameObject());
  if (ended) ended(_watched);
}

}  // namespace bridge
