/*
 * Builds a short-lived message in code and lets its own per-frame update fade it and destroy it
 * when its time is up. No pointer to the notice on show is kept: it is found by object name under
 * the UI layer, so replacing an earlier one depends on that name. Shake is independent of the
 * notice and runs as a tween on the object it is given.
 */
#include "compui/qo_notice.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qoro::compui {

namespace {

constexpr const char* kName = "QoNotice";
constexpr float kPi = 3.14159265f;

engine::GameObject* Layer(engine::Runtime& runtime) {
  // Tried in order: a scene without the alert layer falls back to the UI root.
  for (const char* path : {"RootUI/alert", "RootUI"}) {
    if (engine::GameObject* found = runtime.scene().Find(path)) return found;
  }
  return nullptr;
}

}  // namespace

QoNotice* QoNotice::Current(engine::Runtime& runtime) {
  engine::GameObject* layer = Layer(runtime);
  engine::GameObject* shown = layer != nullptr ? layer->FindChild(kName) : nullptr;
  return shown != nullptr ? shown->GetComponent<QoNotice>() : nullptr;
}

QoNotice* QoNotice::Show(engine::Runtime& runtime, std::string text) {
  engine::GameObject* layer = Layer(runtime);
  if (layer == nullptr) {
    engine::Log::Error("notice '{}' not shown: the scene has no RootUI", text);
    return nullptr;
  }
  if (QoNotice* old = Current(runtime)) {
    // Renamed at once, so the new one is the one found from now on.
    old->gameObject().SetName("QoNoticeGone");
    engine::Destroy(&old->gameObject());
  }
  engine::GameObject* object = layer->CreateChild(kName, true);
  engine::RectTransform* rect = object->rectTransform();
  rect->SetAnchorMin({0.5f, 0.6f});
  rect->SetAnchorMax({0.5f, 0.6f});
  // Both anchors share one point, so this is the full size; the label's anchors below stretch, so
  // its -40 means 40 narrower than the capsule.
  rect->SetSizeDelta({600, 84});
  auto* back = object->AddComponent<engine::Image>();
  back->SetSprite(runtime.Get<engine::AssetStore>().LoadSprite("module/common/texture/pill"));
  back->SetType(engine::Image::Type::kSliced);
  back->SetColor(engine::Color::Hex(0x1d1640, 0.92f));
  back->SetRaycastTarget(false);
  engine::GameObject* line = object->CreateChild("txtNotice", true);
  engine::RectTransform* lineRect = line->rectTransform();
  lineRect->SetAnchorMin({0, 0});
  lineRect->SetAnchorMax({1, 1});
  lineRect->SetSizeDelta({-40, 0});
  auto* label = line->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(32);
  label->SetColor(engine::Color::White());
  label->SetHorizontalAlign(engine::HorizontalAlign::kCenter);
  label->SetVerticalAlign(engine::VerticalAlign::kMiddle);
  label->SetBestFit(true);
  label->SetBestFitSizes(20, 32);
  label->SetRaycastTarget(false);
  auto* group = object->AddComponent<engine::CanvasGroup>();
  // Starts invisible because Update does the fading in; otherwise the notice could flash at full
  // strength first.
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  auto* notice = object->AddComponent<QoNotice>();
  notice->_text = std::move(text);
  notice->_group = group;
  // Logs the member, since `text` has been moved from by now.
  engine::Log::Info("notice: {}", notice->_text);
  return notice;
}

void QoNotice::Shake(engine::GameObject& object) {
  engine::Scene* scene = object.scene();
  if (scene == nullptr || scene->runtime() == nullptr) return;
  engine::Transform& transform = object.transform();
  engine::Tweens& tweens = scene->runtime()->Get<engine::Tweens>();
  // A shake under way ends first, so its offset never becomes the new rest position.
  tweens.Kill(&transform, true);
  const glm::vec3 rest = transform.localPosition();
  tweens
      .To<float>(
          &transform, [] { return 0.0f; },
          [&transform, rest](float t) {
            // Three full swings whose reach shrinks from 14 units to nothing; the first peak, at t
            // = 1/12, is about 12.8. At t = 1 the offset is zero, so the object ends at rest.
            transform.SetLocalPosition(rest + glm::vec3(std::sin(t * 6 * kPi) * (1 - t) * 14, 0, 0));
          },
          1.0f, kShakeSeconds)
      .SetEase(engine::Ease::kLinear);
}

void QoNotice::Update() {
  _age += engine::Time::deltaTime();
  if (engine::CanvasGroup* group = _group.Get()) {
    const float in = std::min(1.0f, _age / kFadeIn);
    const float out = std::clamp((kSeconds - _age) / kFadeOut, 0.0f, 1.0f);
    // The smaller ramp wins: alpha is 0.5 at 0.075 s on the way in and again at 1.625 s on the way
    // out. It reaches 0 at kSeconds, just as the object is destroyed.
    group->SetAlpha(std::min(in, out));
  }
  if (_age >= kSeconds) engine::Destroy(&gameObject());
}

}  // namespace qoro::compui
