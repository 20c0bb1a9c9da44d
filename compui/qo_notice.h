#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace qoro::compui {

// A short line that answers a tap the game otherwise lets pass ("第3关解锁提示"): a dark
// capsule over the middle of the screen, on the top UI layer ("RootUI/alert"), that fades in,
// stays kSeconds and fades out. A newer notice replaces the one on show. Made by code, so any
// screen can give one: QoNotice::Show(runtime(), QoLang::Get("NoticeToolLocked", 3)).
class QoNotice : public engine::Component {
 public:
  static constexpr float kSeconds = 1.8f;
  static constexpr float kFadeIn = 0.15f;
  static constexpr float kFadeOut = 0.35f;

  // Nothing (and one logged error) when `runtime`'s scene has no UI root to show it on.
  static QoNotice* Show(engine::Runtime& runtime, std::string text);
  // The notice on show in `runtime`'s scene, if any.
  static QoNotice* Current(engine::Runtime& runtime);

  const std::string& text() const { return _text; }

  // A short sideways shake of `object` (a button that cannot act now), back where it was.
  static constexpr float kShakeSeconds = 0.35f;
  static void Shake(engine::GameObject& object);

 protected:
  void Update() override;

 private:
  std::string _text;
  float _age = 0;
  engine::Ref<engine::CanvasGroup> _group;
};

}  // namespace qoro::compui
