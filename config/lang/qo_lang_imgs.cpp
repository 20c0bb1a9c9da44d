/*
 * Swaps an image's sprite by language: Awake fills it once and subscribes, and each later change
 * of language runs Show again.
 */
#include "config/lang/qo_lang_imgs.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace qoro::lang {

void QoLangImgs::Describe(engine::ComponentType<QoLangImgs>& type) {
  type.Name("QoLangImgs").Field("_CN", &QoLangImgs::_CN).Field("_EN", &QoLangImgs::_EN);
}

void QoLangImgs::Awake() {
  auto* image = GetComponent<engine::Image>();
  if (image == nullptr) {
    engine::Log::Error("QoLangImgs on '{}' has no image to fill", name());
    return;
  }
  Show();
  // The lambda holds a raw this, so the handle must be a member: destroying the component then
  // unregisters the call.
  _listener = QoLang::Listen([this] { Show(); });
}

void QoLangImgs::Show() {
  auto* image = GetComponent<engine::Image>();
  if (image == nullptr) return;
  image->SetSprite(QoLang::Lang() == QoLang::EN && _EN ? _EN : _CN);
  image->SetNativeSize();
}

}  // namespace qoro::lang
