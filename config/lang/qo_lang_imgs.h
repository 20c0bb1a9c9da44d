#pragma once

#include <memory>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::lang {

// Gives the image on its object the picture of the language in use (only the Chinese one
// ships) at its own pixel size, once, when the object is created.
class QoLangImgs : public engine::Component {
 public:
  QoLangImgs() = default;
  explicit QoLangImgs(std::shared_ptr<engine::Sprite> cn, std::shared_ptr<engine::Sprite> en = nullptr)
      : _CN(std::move(cn)), _EN(std::move(en)) {}

  static void Describe(engine::ComponentType<QoLangImgs>& type);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<engine::Sprite> _CN;
  std::shared_ptr<engine::Sprite> _EN;
};

}  // namespace qoro::lang
