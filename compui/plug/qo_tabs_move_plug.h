#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "compui/plug/qo_plug.h"
#include "config/lang/qo_lang.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
class Graphic;
class Text;
}  // namespace engine

namespace qoro::compui {
class QoTabs;
}

namespace qoro::compui::plug {

// A sliding switch on a toggle tab: its bar (child "imgBars") slides between the off and on
// positions and its label ("txtComp") swaps side and text. Positions, language keys and the
// slide time come from the template.
class QoTabsMovePlug : public QoPlug {
 public:
  static constexpr const char* NAME = "QoTabsMovePlug";
  static constexpr const char* P_BARS = "imgBars";

  QoTabsMovePlug() : QoPlug(NAME) {}
  // Template fields: "time", "targPosL", "targPosR", "textPosL", "textPosR", "textStrL",
  // "textStrR".
  static void Describe(engine::ComponentType<QoTabsMovePlug>& type);

  void SetComp(QoCompUI* comp) override;
  void dispose() override;

  // Slide time of the bar in seconds.
  float time = 0.1f;
  engine::Ref<engine::Graphic> targ;
  engine::Ref<engine::Text> text;
  // Bar positions off and on; label positions on and off.
  glm::vec3 targPosL{0.0f}, targPosR{0.0f};
  glm::vec3 textPosL{0.0f}, textPosR{0.0f};
  // Language keys of the label on and off.
  std::string textStrL, textStrR;

 private:
  void OnChange(QoTabs* tabs);

  engine::Ref<QoTabs> _comp;
  // Shows the label again in a new language.
  lang::QoLang::Listener _lang;
};

}  // namespace qoro::compui::plug
