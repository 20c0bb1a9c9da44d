#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/payload.h"
#include "framework/util/qo_hand.h"

namespace modules::mainui {

// The argument of "ALERT": a message with up to two buttons and what each one does.
class AlertData : public qoro::Payload {
 public:
  using Call = std::shared_ptr<qoro::util::QoHand>;

  // Absent values take the defaults: title "提示", empty text, first button "确定"; `hide`
  // absent means no second button, the empty string a second button "取消".
  explicit AlertData(std::optional<std::string> desc = std::nullopt, Call sureCall = nullptr,
                     Call hideCall = nullptr, std::optional<std::string> sure = std::nullopt,
                     std::optional<std::string> hide = std::nullopt,
                     std::optional<std::string> sureIcon = std::nullopt,
                     std::optional<std::string> name = std::nullopt);

  std::string name;
  std::string desc;
  std::string sure;
  std::optional<std::string> hide;
  std::optional<std::string> sureIcon;
  Call sureCall;
  Call hideCall;
};

}  // namespace modules::mainui
