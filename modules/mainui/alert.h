#pragma once

#include <memory>

#include "compui/qo_wind.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace modules::mainui {

class AlertData;

// The general message window on the "alert" layer, over everything else. The main view makes
// one on the first "ALERT" and reuses it: it is parked, not destroyed, when it closes.
// Template parts: "txtDesc" (message), "comBtns/btnSure", "comBtns/btnBack".
class Alert : public qoro::compui::QoWind {
 public:
  static void Describe(engine::ComponentType<Alert>& type);

  // A new alert replaces the data of the one on show.
  void Show(std::shared_ptr<AlertData> data);

  const std::shared_ptr<AlertData>& data() const { return _data; }

 protected:
  void InitGet() override;

 private:
  void OnSure(qoro::compui::QoBtns* btn);
  void OnBack(qoro::compui::QoBtns* btn);

  engine::Ref<engine::Text> _txtDesc;
  engine::Ref<qoro::compui::QoBtns> _btnSure;
  engine::Ref<engine::RectTransform> _trsSure;
  engine::Ref<qoro::compui::QoBtns> _btnBack;
  std::shared_ptr<AlertData> _data;
  // Where the template puts the first button beside the second; alone it is centred.
  float _sureX = 0;
};

}  // namespace modules::mainui
