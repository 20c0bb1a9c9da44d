#pragma once

#include "config/lang/qo_lang.h"
#include "engine/core/ref.h"
#include "modules/common/once_wind.h"

namespace engine {
class Text;
}
namespace qoro::compui {
class QoTabs;
}

namespace modules::mainui {

// Settings: the sound, vibration, relaxed play and reduced motion switches and the language
// button (saved, and in effect at once; relaxed play from the next level), the player's name with
// a button to change it, and a button to the player information. Used once. Template fields:
// "_tabSoun", "_tabVibr", "_tabRelx", "_tabCalm", "_btnLang", "_btnName", "_txtName", "_btnDans".
class SetWindow : public common::OnceWind {
 public:
  static constexpr const char* PATH = "module/mainui/SetWindow";

  static void Describe(engine::ComponentType<SetWindow>& type);

  void Show();
  // Shows the saved name.
  void OnSetName();

  engine::Ref<qoro::compui::QoTabs> _tabSoun;
  engine::Ref<qoro::compui::QoTabs> _tabVibr;
  engine::Ref<qoro::compui::QoTabs> _tabRelx;
  engine::Ref<qoro::compui::QoTabs> _tabCalm;
  // Shows the language in use; a tap switches to the other one.
  engine::Ref<qoro::compui::QoBtns> _btnLang;
  engine::Ref<qoro::compui::QoBtns> _btnName;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<qoro::compui::QoBtns> _btnDans;

 protected:
  void InitGet() override;
  void InitSet() override;
  // Writes both switches through their change events once, so the saved values and the
  // volumes agree the moment the window opens.
  void Start() override;

 private:
  void OnDans(qoro::compui::QoBtns* obj);
  void OnName(qoro::compui::QoBtns* obj);
  void OnLang(qoro::compui::QoBtns* obj);
  void OnSoundChange(qoro::compui::QoTabs* obj);
  void OnVibriChange(qoro::compui::QoTabs* obj);
  void OnRelaxChange(qoro::compui::QoTabs* obj);
  void OnCalmChange(qoro::compui::QoTabs* obj);

  // A default name follows the language.
  qoro::lang::QoLang::Listener _lang;
};

}  // namespace modules::mainui
