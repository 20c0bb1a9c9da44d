/*
 * Checks how a sound event becomes the id handed to the play callback given to Init.
 */
#include "framework/core/qo_sound_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/headless_driver.h"

namespace {

TEST(QoSoundCtrl, PresetsPairUpToTheShorterListOthersPlayByName) {
  engine::HeadlessDriver driver;
  auto* ctrl = driver.scene().CreateObject("sound")->AddComponent<com::qoro::core::QoSoundCtrl>();
  EXPECT_EQ(com::qoro::core::QoSoundCtrl::Ins(), ctrl);
  std::vector<std::string> played;
  // Two events meet one id: "click" pairs with "tick", "open" has no partner and "win" isn't
  // listed, so the last two play under their own names.
  ctrl->Init([&](std::string id) { played.push_back(id); }, std::vector<std::string>{"click", "open"},
             std::vector<std::string>{"tick"});
  for (const char* event : {"click", "open", "win"}) ctrl->OnEventSound(event);
  EXPECT_EQ(played, (std::vector<std::string>{"tick", "open", "win"}));
}

}  // namespace
