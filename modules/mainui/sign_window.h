#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "modules/common/video_wind.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::mainui {

class SignWindowItem;

// The seven-day sign-in calendar: today's day is signed with the button, or by video with
// its rewards doubled; a missed day of the cycle is signed on its own tile by video. Signing
// today closes the window and shows the rewards; signing a missed day keeps it open. Used
// once: destroyed when hidden.
class SignWindow : public common::VideoWind {
 public:
  static constexpr const char* PATH = "module/mainui/SignWindow";
  static constexpr int DAYS = 7;

  // Template fields: those of QoWind and "_btnSign", "_btnADAD", "_lisItem" (the seven day
  // tiles in day order).
  static void Describe(engine::ComponentType<SignWindow>& type);

  // Draws the days of the current cycle and shows the window.
  void Show();
  // Today signed by the video: the window closes and shows the doubled rewards.
  void OnVideoOver() override;
  void OnHideOver() override;

  // The saved-data half of a sign-in, which needs no window: signs day `days` of the cycle
  // (today with `today`, else an earlier missed day) and pays `tools`, twice with `isDouble`,
  // together. False, with a logged line, when that day cannot be signed now.
  static bool PaySign(int days, bool today, const std::vector<glm::vec2>& tools, bool isDouble);

  bool isSign() const { return _isSign; }
  const std::vector<engine::Ref<SignWindowItem>>& lisItem() const { return _lisItem; }

 protected:
  void InitSet() override;

 private:
  void OnSign(qoro::compui::QoBtns* obj);
  // The video doubles today's rewards; refused, after the alert, once today is signed.
  qoro::compui::QoBtns* VideoButton() const override { return _btnADAD.Get(); }
  bool OfferNow() override;
  common::VideoPay VideoReward() override;
  // Today's sign-in shown: the tile, the window closing, the list of what was paid.
  void ShowSigned(int days, bool isDouble);
  void OnReSign(SignWindowItem* item);
  // Opens the list of what day `days` paid.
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
