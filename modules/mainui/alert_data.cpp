/*
 * Settles the texts of an alert when it is built, so a later language change does not reword it.
 */
#include "modules/mainui/alert_data.h"

#include "config/lang/qo_lang.h"

namespace modules::mainui {

using qoro::lang::QoLang;

// For `hide`, absent stays absent and means no second button, while "" becomes BtnCancel. An empty
// `name` is kept as an empty title; only an absent one takes the default.
AlertData::AlertData(std::optional<std::string> desc, std::shared_ptr<qoro::util::QoHand> sureCall,
                     std::shared_ptr<qoro::util::QoHand> hideCall, std::optional<std::string> sure,
                     std::optional<std::string> hide, std::optional<std::string> sureIcon,
                     std::optional<std::string> name)
    : name(name.value_or(QoLang::Get("TitleAlert"))),
      desc(desc.value_or("")),
      sure(sure && !sure->empty() ? *sure : QoLang::Get("BtnSure")),
      hide(hide && hide->empty() ? std::optional<std::string>(QoLang::Get("BtnCancel")) : std::move(hide)),
      sureIcon(std::move(sureIcon)),
      sureCall(std::move(sureCall)),
      hideCall(std::move(hideCall)) {}

}  // namespace modules::mainui
