#pragma once

#include <memory>
#include <optional>

#include "config/lang/qo_lang.h"
#include "engine/core/ref.h"
#include "framework/mvc/qo_view.h"

namespace engine {
template <class T>
class ComponentType;
class Image;
class RawImage;
class RectTransform;
class SkinAnimation;
class Text;
}  // namespace engine
namespace qoro::compui {
class QoArts;
class QoBtns;
}  // namespace qoro::compui
class QoProg;

namespace modules::mainui {

class Alert;
class AlertData;

// The home screen: power with its recovery countdown, stars and the star box, the level with
// its chest progress, the skin's background, the menu buttons and the start button. It also
// shows every alert of the game. Made once by the MainUI module; its one-second timer runs for
// the rest of the run.
class MainView : public qoro::mvc::QoView {
 public:
  static constexpr const char* PATH = "module/mainui/MainView";
  static constexpr const char* SKIN = "module/skin/bg";
  static constexpr const char* ALERT = "module/common/Alert";

  // Template fields: the references below, by their names.
  static void Describe(engine::ComponentType<MainView>& type);

  qoro::mvc::ListenList Listen() override;

  // Attaches to "mains" and redraws every value from the saved data.
  void Show();
  // Once a second: applies due recovery; the power count, or the countdown at 0.
  void OnTime();
  void OnPowerChange(int nums);
  void UpdateStarBox();
  // "STAR_CHANGE": the balance and the star box follow the saved stars at once.
  void OnStarChange(int nums);
  // What the screen shows, read off its labels: the star balance, and the power count
  // (nothing while the recovery countdown shows instead).
  std::optional<int> starsShown() const;
  std::optional<int> powerShown() const;
  void RefreshSkin();

  Alert* alert() const { return _alert.Get(); }

  engine::Ref<engine::RawImage> _imgSkin;
  engine::Ref<engine::Text> _txtTime;
  engine::Ref<qoro::compui::QoBtns> _btnHert;
  engine::Ref<qoro::compui::QoArts> _artStar;
  engine::Ref<qoro::compui::QoArts> _artGold;
  engine::Ref<engine::Text> _txtLevs;
  engine::Ref<QoProg> _prgLevs;
  engine::Ref<QoProg> _prgStar;
  engine::Ref<engine::Image> _imgStar;
  engine::Ref<engine::SkinAnimation> _aniStar;
  engine::Ref<qoro::compui::QoBtns> _btnStar;
  engine::Ref<qoro::compui::QoBtns> _btnBoxs;  // the level chest: how many levels to its opening
  engine::Ref<qoro::compui::QoBtns> _btnSkin;
  engine::Ref<qoro::compui::QoBtns> _btnSets;
  engine::Ref<qoro::compui::QoBtns> _btnRank;
  engine::Ref<qoro::compui::QoBtns> _btnShop;
  engine::Ref<qoro::compui::QoBtns> _btnSign;
  engine::Ref<qoro::compui::QoBtns> _btnPriv;
  engine::Ref<qoro::compui::QoBtns> _btnGoGo;
  engine::Ref<engine::RectTransform> _conTops;

 protected:
  // Wires the buttons, starts the one-second timer and moves the top bar below a notch.
  void Awake() override;
  void OnEnable() override;

 private:
  void OnGoGo(qoro::compui::QoBtns* evt);
  void OnStar(qoro::compui::QoBtns* evt);
  void OnBoxs(qoro::compui::QoBtns* evt);
  void OnAddHert(qoro::compui::QoBtns* evt);
  void OnSkin(qoro::compui::QoBtns* obj);
  void OnSets(qoro::compui::QoBtns* obj);
  void OnRank(qoro::compui::QoBtns* obj);
  void OnShop(qoro::compui::QoBtns* obj);
  void OnSign(qoro::compui::QoBtns* obj);
  void OnPriv(qoro::compui::QoBtns* obj);
  void OnAlert(std::shared_ptr<AlertData> data);
  // The labels code writes: the level and the star box.
  void ShowTexts();
  void ShowStars();

  engine::Ref<Alert> _alert;
  qoro::lang::QoLang::Listener _lang;
};

}  // namespace modules::mainui
