#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::lang {

// Gives the text label on its object the language text of `_key` once, when the object is
// created. An empty `_key` takes the label's own text as the key (and keeps it).
class QoLangTerm : public engine::Component {
 public:
  QoLangTerm() = default;
  explicit QoLangTerm(std::string key) : _key(std::move(key)) {}

  static void Describe(engine::ComponentType<QoLangTerm>& type);

  const std::string& key() const { return _key; }

 protected:
  void Awake() override;

 private:
  std::string _key;
};

}  // namespace qoro::lang
