#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "framework/game.h"

namespace glint_test {

// A headless runtime with the scene's Game facade created (and no start-up command).
class FacadeTest : public ::testing::Test {
 protected:
  FacadeTest() {
    Game::SetStartCommand(nullptr);
    game = driver.scene().CreateObject("Game")->AddComponent<Game>();
  }

  engine::HeadlessDriver driver;
  Game* game = nullptr;
  std::vector<std::string> journal;
};

}  // namespace glint_test
