#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "framework/mvc/qo_module.h"

namespace qoro::util {
class QoHand;
}

namespace modules::mainui {

class MainView;

// The home screen module ("MainUI"): its main view, and the windows other screens ask for by
// notification (the chest award, the power offer, the skin shop and the skin purchase).
class MainUI : public qoro::mvc::QoModule {
 public:
  MainUI() : QoModule("MainUI") {}

  qoro::mvc::ListenList Listen() override;
  MainView* view() const { return _view.Get(); }

  void ShowBoxAward(int type, std::shared_ptr<qoro::util::QoHand> call);
  void ShowAddHert();
  void ShowSkin();
  void ShowGetsSkin(int UUID);

 protected:
  // Asks the host for the banner and makes the view from "module/mainui/MainView".
  void Init() override;
  void OnShow() override;

 private:
  engine::Ref<MainView> _view;
};

}  // namespace modules::mainui
