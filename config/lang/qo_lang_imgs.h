#pragma once

#include <memory>

#include "config/lang/qo_lang.h"
#include "engine/assets/sprite.h"
#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::lang {

// Gives the image on its object the picture of the language in use at its own pixel size, when
// the object is created and whenever the language changes. English without an `_EN` picture
// shows `_CN`.
class QoLangImgs : public engine::Component {
 public:
  QoLangImgs() = default;
  explicit QoLangImgs(std::shared_ptr<engine::Sprite> cn, std::shared_ptr<engine::Sprite> en = nullptr)
      : _CN(std::move(cn)), _EN(std::move(en)) {}

  static void Describe(engine::ComponentType<QoLangImgs>& type);

 protected:
  void Awake() override;

 private:
  void Show();

  std::shared_ptr<engine::Sprite> _CN;
  std::shared_ptr<engine::Sprite> _EN;
  QoLang::Listener _listener;
};

}  // namespace qoro::lang
