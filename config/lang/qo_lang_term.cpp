/*
 * Fills a text label from the language table: Awake settles the key, shows its text and subscribes
 * Show to later changes.
 */
#include "config/lang/qo_lang_term.h"

#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace qoro::lang {

void QoLangTerm::Describe(engine::ComponentType<QoLangTerm>& type) {
  type.Name("QoLangTerm").Field("_key", &QoLangTerm::_key);
}

void QoLangTerm::Awake() {
  auto* label = GetComponent<engine::Text>();
  if (label == nullptr) {
    engine::Log::Error("QoLangTerm on '{}' has no text label to fill (key \"{}\")", name(), _key);
    return;
  }
  // This must come before Show, which overwrites the label; afterwards its text may be a
  // translation, not a key.
  if (_key.empty()) _key = label->text();
  Show();
  _listener = QoLang::Listen([this] { Show(); });
}

void QoLangTerm::Show() {
  if (auto* label = GetComponent<engine::Text>()) label->SetText(QoLang::Get(_key));
}

}  // namespace qoro::lang
