#pragma once

#include <string>

#include "engine/core/component.h"

namespace qoro::compui {
class QoCompUI;
}

namespace qoro::compui::plug {

// An add-on behaviour placed beside a UI component on the same object. The component
// registers it under `name()` when its set-up ends and hands itself over with SetComp.
class QoPlug : public engine::Component {
 public:
  explicit QoPlug(std::string name = "") : _name(std::move(name)) {}

  const std::string& name() const { return _name; }

  // The component this plug now belongs to; hook into its events here.
  virtual void SetComp(QoCompUI* comp) { (void)comp; }
  // The component let go of the plug (DegPlug).
  virtual void dispose() {}

 protected:
  std::string _name;
};

}  // namespace qoro::compui::plug
