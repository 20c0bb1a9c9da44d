#pragma once

#include <string>

#include "compui/qo_comp_ui.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
class Text;
}  // namespace engine

namespace qoro::compui {

// A component with an optional text label on its child "txtComp". Base of buttons, windows
// and progress bars. Without the child, labels are kept but not shown.
class QoTextComp : public QoCompUI {
 public:
  static constexpr const char* P_COMP = "txtComp";

  // Template fields: "_label".
  static void Describe(engine::ComponentType<QoTextComp>& type);

  const std::string& label() const { return _label; }
  void label(std::string value);
  engine::Text* TextField() const { return _txtLabel.Get(); }

  // The label text; a text typed into the template is shown at set-up.
  std::string _label;

 protected:
  void InitGet() override;
  void InitSet() override;

  engine::Ref<engine::Text> _txtLabel;
};

}  // namespace qoro::compui
