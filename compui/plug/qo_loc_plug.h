#pragma once

#include <memory>
#include <optional>
#include <string>

#include "compui/plug/qo_plug.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
class Graphic;
struct Sprite;
}  // namespace engine

namespace qoro::compui {
class QoBtns;
}

namespace qoro::compui::plug {

// A lock badge on a button: the button's child "imgLock", with an optional text on the
// badge's own "txtComp".
class QoLocPlug : public QoPlug {
 public:
  static constexpr const char* NAME = "QoLocPlug";
  static constexpr const char* P_Lock = "imgLock";

  QoLocPlug() : QoPlug(NAME) {}
  static void Describe(engine::ComponentType<QoLocPlug>& type);

  void SetComp(QoCompUI* comp) override;
  void SetLock(bool value, std::optional<std::string> label);
  void SetLock(const std::string& label);
  // The sprite is not used; a label, when given, becomes the text.
  void SetLock(const std::shared_ptr<engine::Sprite>& t, std::optional<std::string> label);

  bool shown() const;

 private:
  engine::Ref<QoBtns> _comp;
  engine::Ref<engine::Graphic> _lock;
};

}  // namespace qoro::compui::plug
