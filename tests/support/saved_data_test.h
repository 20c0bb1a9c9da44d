#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene.h"
#include "engine/platform/key_value_store.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "support/temp_folder.h"

namespace glint_test {

// A headless game with its own data folder and the facade, noting the saved-data
// notifications as "NAME(args)" in the order they were sent.
class SavedDataTest : public ::testing::Test {
 protected:
  SavedDataTest() { Start(); }

  // A new run over the same data folder, as after a restart.
  void Restart() {
    game_ = nullptr;
    driver_.reset();
    Start();
  }

  engine::HeadlessDriver& driver() { return *driver_; }
  engine::Runtime& runtime() { return driver_->runtime(); }
  engine::KeyValueStore& store() { return driver_->runtime().Get<engine::KeyValueStore>(); }

  std::vector<std::string> sent;

 private:
  void Start() {
    engine::RuntimeOptions options;
    options.data_dir = folder_.path().string();
    driver_ = std::make_unique<engine::HeadlessDriver>(options);
    game_ = driver_->scene().CreateObject("Game")->AddComponent<Game>();
    auto note = [this](std::string text) { sent.push_back(std::move(text)); };
    for (const char* name :
         {mvc::Notf::GOLD_CHANGE, mvc::Notf::STAR_CHANGE, mvc::Notf::POWER_CHANGE, mvc::Notf::SKIN_GETS,
          mvc::Notf::SET_MUSIC_VOLUME, mvc::Notf::SET_VOICE_VOLUME}) {
      std::string label = name;
      game_->RegNotf(name, [note, label](int value) { note(label + "(" + std::to_string(value) + ")"); });
    }
    game_->RegNotf(mvc::Notf::TOOL_CHANGE, [note](int uuid, int nums) {
      note("TOOL_CHANGE(" + std::to_string(uuid) + "," + std::to_string(nums) + ")");
    });
    game_->RegNotf(mvc::Notf::CHANGE_SKIN, [note]() { note("CHANGE_SKIN()"); });
  }

  TempFolder folder_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  Game* game_ = nullptr;
};

}  // namespace glint_test
