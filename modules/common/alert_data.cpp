/*
 * Fills in an alert's default texts. For the sure label, absent and empty both mean the default.
 * For hide they differ: absent stays absent and gives a single button, while an empty string asks
 * for a back button with the default label.
 */
#include "modules/common/alert_data.h"

namespace modules::common {

AlertData::AlertData(std::optional<std::string> desc, std::shared_ptr<qoro::util::QoHand> sureCall,
                     std::shared_ptr<qoro::util::QoHand> hideCall, std::optional<std::string> sure,
                     std::optional<std::string> hide, std::optional<std::string> sureIcon,
                     std::optional<std::string> name)
    : name(name.value_or("提示")),
      desc(desc.value_or("")),
      sure(sure && !sure->empty() ? *sure : "确定"),
      hide(hide && hide->empty() ? std::optional<std::string>("取消") : std::move(hide)),
      sureIcon(std::move(sureIcon)),
      sureCall(std::move(sureCall)),
      hideCall(std::move(hideCall)) {}

}  // namespace modules::common
