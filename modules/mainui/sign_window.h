#pragma once

#include <vector>

#include "compui/qo_wind.h"
#include "engine/core/ref.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::mainui {

class SignWindowItem;

// The seven-day sign-in calendar: today's day is signed with the button, or by video with
// its rewards doubled; a missed day of the cycle is signed on its own tile by video. Signing
// today closes the window and shows the rewards; signing a missed day keeps it open. Used
// once: destroyed when hidden.
class SignWindow : public qoro::compui::QoWind {
 public:
  static constexpr const char* PATH = "module/mainui/SignWindow";
  static constexpr int DAYS = 7;

  // Template fields: those of QoWind and "_btnSign", "_btnADAD", "_lisItem" (the seven day
  // tiles in day order).
  static void Describe(engine::ComponentType<SignWindow>& type);

  // Draws the days of the current cycle and shows the window.
  void Show();
  void OnHideOver() override;

  bool isSign() const { return _isSign; }
  const std::vector<engine::Ref<SignWindowItem>>& lisItem() const { return _lisItem; }

 protected:
  void InitSet() override;

 private:
  void OnSign(qoro::compui::QoBtns* obj);
  void OnADAD(qoro::compui::QoBtns* obj);
  void OnViewOver();
  void OnSignDays(bool isDouble);
  void OnReSign(SignWindowItem* item);
  void AddItem(int days, bool isDouble);
  // True, after the "already signed" alert, when today is signed already.
  bool RefuseSigned(int days);
  SignWindowItem* Item(int days) const;

  engine::Ref<qoro::compui::QoBtns> _btnSign;
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
  std::vector<engine::Ref<SignWindowItem>> _lisItem;
  bool _isSign = false;
};

}  // namespace modules::mainui
