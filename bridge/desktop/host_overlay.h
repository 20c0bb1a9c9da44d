#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace bridge {

// The behaviour of one of the desktop host's full-screen overlays, on the root of its template
// (module/host/...): a rewarded video that plays `length` seconds with a visible countdown
// ("safe/ring/...", "progress/fill", "caption"), or an interstitial / dialog that
// shows "safe/btnClose" locked for `lockedFor` seconds ("safe/btnClose/count"). The close button, or
// Close(), ends it early. A video watched to the end runs `onWatched` at once and stays a
// moment to show the reward; when it ends, `onEnded(watched)` runs once and the overlay goes.
class HostOverlay : public engine::Component {
 public:
  float length = 0;     // seconds of video; 0 for no video
  float lockedFor = 0;  // seconds before the close button works
  std::function<void()> onWatched;
  std::function<void(bool watched)> onEnded;

  // The close button or the back key: ends the overlay unless the close button is still locked.
  void Close();

  float elapsed() const { return _time; }
  bool watched() const { return _watched; }
  bool closable() const { return _time >= lockedFor; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static constexpr float kShowReward = 1.2f;  // the "reward earned" line stays this long

  void ShowTime();
  void End();

  engine::Ref<engine::Button> _btnClose;
  engine::Ref<engine::GameObject> _goLock;
  engine::Ref<engine::Text> _txtLock;
  engine::Ref<engine::Image> _imgRing;
  engine::Ref<engine::Text> _txtCount;
  engine::Ref<engine::Image> _imgProg;
  engine::Ref<engine::Text> _txtCaption;
  engine::Ref<engine::Image> _imgDone;
  float _time = 0;
  float _timeDone = 0;
  bool _watched = false;
  bool _ended = false;
};

}  // namespace bridge
