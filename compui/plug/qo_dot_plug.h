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

// A notification dot on a button: the button's child "imgDots", with an optional count on the
// dot's own "txtComp". By default the first click hides the dot.
class QoDotPlug : public QoPlug {
 public:
  static constexpr const char* NAME = "QoDotPlug";
  static constexpr const char* P_Dots = "imgDots";
  // The dot stays when the button is clicked, or hides itself.
  static constexpr int REM_NONE = 0;
  static constexpr int REM_AUTO = 1;

  QoDotPlug() : QoPlug(NAME) {}
  static void Describe(engine::ComponentType<QoDotPlug>& type);

  void SetComp(QoCompUI* comp) override;
  void SetRem(int autoRems);
  // Shows or hides the dot; a label, when given, becomes its text.
  void SetMark(bool value, std::optional<std::string> label);
  void SetMark(const std::string& label);
  // The sprite is not used; a label, when given, becomes the text.
  void SetMark(const std::shared_ptr<engine::Sprite>& t, std::optional<std::string> label);
  void dispose() override;

  bool shown() const;
  int rems() const { return _rems; }

 private:
  void OnClick(QoBtns* evt);

  engine::Ref<QoBtns> _comp;
  engine::Ref<engine::Graphic> _mark;
  int _rems = REM_AUTO;
};

}  // namespace qoro::compui::plug
