#pragma once

#include <string>

#include "framework/mvc/command.h"

namespace engine {
class Runtime;
}

namespace mvc::ctrl {

// The start-up command, run once on "START" with the three scene roots (UI, 2D, 3D): design
// size, layers, saved data, loading screen, the five tables and the language in use, then the
// sound module and the home screen.
class Com_Start : public qoro::mvc::Command {
 public:
  static constexpr int DESIGN_W = 750;

  void Execute(const std::string& name, const qoro::Value& data, const qoro::Value& param) override;

  // The design height for a screen: the width is fixed, the height follows the aspect ratio.
  static int DesignHeight(int screen_width, int screen_height);
  // The language of `runtime`'s run: --lang when given, else the player's saved choice, else (the
  // first start) the system's, which is then saved; Chinese when the system names none.
  static void UseLang(engine::Runtime& runtime);
};

}  // namespace mvc::ctrl
