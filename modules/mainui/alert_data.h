#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/payload.h"
#include "framework/util/qo_hand.h"

namespace modules::mainui {

// What "ALERT" carries: a title, a message and up to two buttons with their actions.
class AlertData : public qoro::Payload {
 public:
  // Absent texts take the defaults in the language in use: title TitleAlert, message "",
  // first button BtnSure (also for an empty label). A second button shows only when `hide` is
  // given; the empty text reads BtnCancel.
  explicit AlertData(std::optional<std::string> desc = std::nullopt,
                     std::shared_ptr<qoro::util::QoHand> sureCall = nullptr,
                     std::shared_ptr<qoro::util::QoHand> hideCall = nullptr,
                     std::optional<std::string> sure = std::nullopt,
                     std::optional<std::string> hide = std::nullopt,
                     std::optional<std::string> sureIcon = std::nullopt,
                     std::optional<std::string> name = std::nullopt);

  std::string name;
  std::string desc;
  std::string sure;
  std::optional<std::string> hide;
  // Kept for the caller; the alert does not show it.
  std::optional<std::string> sureIcon;
  std::shared_ptr<qoro::util::QoHand> sureCall;
  std::shared_ptr<qoro::util::QoHand> hideCall;
};

}  // namespace modules::mainui
