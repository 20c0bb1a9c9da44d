#pragma once

#include <string>

#include "config/lang/qo_lang.h"
#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::lang {

// Gives the text label on its object the language text of `_key` when the object is created,
// and again whenever the language in use changes. An empty `_key` takes the label's own text
// as the key (and keeps it).
class QoLangTerm : public engine::Component {
 public:
  QoLangTerm() = default;
  explicit QoLangTerm(std::string key) : _key(std::move(key)) {}

  static void Describe(engine::ComponentType<QoLangTerm>& type);

  const std::string& key() const { return _key; }

 protected:
  void Awake() override;

 private:
  void Show();

  std::string _key;
  QoLang::Listener _listener;
};

}  // namespace qoro::lang
