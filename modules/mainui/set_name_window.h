#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "modules/common/once_wind.h"

namespace engine {
class InputField;
}
namespace qoro::util {
class QoHand;
}

namespace modules::mainui {

// Name entry: the field starts with the saved name; the confirm button saves the text exactly
// as typed (also when empty) and calls back. The field's character limit is a template value.
// Template fields: "_txtName" (input field), "_btnSure".
class SetNameWindow : public common::OnceWind {
 public:
  static constexpr const char* PATH = "module/mainui/SetNameWindow";

  static void Describe(engine::ComponentType<SetNameWindow>& type);

  void Show(std::shared_ptr<qoro::util::QoHand> call);

  engine::Ref<engine::InputField> _txtName;
  engine::Ref<qoro::compui::QoBtns> _btnSure;

 protected:
  void InitSet() override;
  // A fresh copy opens every time, so a closed one goes.

 private:
  void OnSure(qoro::compui::QoBtns* obj);

  std::shared_ptr<qoro::util::QoHand> _call;
};

}  // namespace modules::mainui
