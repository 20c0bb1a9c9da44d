#pragma once

#include <string>

#include "framework/core/qo_node.h"
#include "framework/mvc/listen_list.h"

namespace qoro::mvc {

// A view owned by a module; its handlers are registered as part of the module's listen list.
class QoView : public ::com::qoro::core::QoNode {
 public:
  explicit QoView(std::string name = "") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // The notification pairs this view handles; built fresh on every call.
  virtual ListenList Listen() { return {}; }
  // The UI layer calls these when the view becomes, or stops being, the one main view.
  virtual void AddByLayer() {}
  virtual void RemByLayer() {}

 private:
  std::string name_;
};

}  // namespace qoro::mvc
