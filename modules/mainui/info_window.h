#pragma once

#include "engine/core/ref.h"
#include "modules/common/once_wind.h"

namespace engine {
class Text;
}

namespace modules::mainui {

// Player information: name, level, stars and the four tool stocks. Used once.
// Template fields: "_txtName", "_txtLevs", "_txtStar", "_txtTool1" to "_txtTool4".
class InfoWindow : public common::OnceWind {
 public:
  static constexpr const char* PATH = "module/mainui/InfoWindow";

  static void Describe(engine::ComponentType<InfoWindow>& type);

  void Show();

  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Text> _txtLevs;
  engine::Ref<engine::Text> _txtStar;
  engine::Ref<engine::Text> _txtTool1;
  engine::Ref<engine::Text> _txtTool2;
  engine::Ref<engine::Text> _txtTool3;
  engine::Ref<engine::Text> _txtTool4;

 protected:
};

}  // namespace modules::mainui
