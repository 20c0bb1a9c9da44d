#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/admg.h"
#include "bridge/host_player.h"
#include "bridge/scripted_host.h"
#include "compui/toolkit_scene.h"
#include "config/asset_ctrl.h"
#include "config/config_components.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/key_value_store.h"
#include "framework/notf.h"
#include "framework/util/qo_util.h"
#include "gamedata/db.h"
#include "support/temp_folder.h"

namespace glint_test {

// The home screen's windows over saved data of their own: a toolkit scene on a data folder
// that survives restarts, the saved data started at a wall-clock time the test picks, the
// language table, and the notifications the windows send noted in order.
class MainuiWindowsTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kDay = 86400;

  MainuiWindowsTest() { Start(kStart); }
  ~MainuiWindowsTest() override { Stop(); }

  // A new run over the same saved data, started at `wallClock`.
  void Restart(std::int64_t wallClock) {
    Stop();
    Start(wallClock);
  }

  ToolkitScene& scene() { return *scene_; }
  engine::KeyValueStore& store() { return scene_->driver.runtime().Get<engine::KeyValueStore>(); }

  // Lets open and close fades run out.
  void Settle() { scene_->driver.AdvanceSeconds(1.5f); }
  void Tap(const engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    scene_->Tap(object);
    scene_->driver.Advance(2);
  }

  // The host's answer to the latest video request, and the bridge's delay after it.
  void AnswerVideo(bool watched) {
    scene_->driver.runtime().Get<ADMG>().ReceiveJavaMessage(watched ? R"({"cmd":"8","flag":"1"})"
                                                                    : R"({"cmd":"8","flag":"0"})");
    Settle();
  }
  // Messages of one command the game sent the host in this run.
  int Asked(const std::string& cmd) const {
    int count = 0;
    for (const std::string& call : Host().received()) count += call == R"({"cmd":")" + cmd + R"("})" ? 1 : 0;
    return count;
  }
  int VideosAsked() const { return Asked("6"); }
  int InsertsAsked() const { return Asked("7"); }
  // The analytics events sent, as "ID|key|value".
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& call : Host().received()) {
      auto message = nlohmann::json::parse(call, nullptr, false);
      if (message.is_object() && message.value("cmd", "") == "30")
        events.push_back(message.value("ID", "") + "|" + message.value("Key", "") + "|" +
                         message.value("Value", ""));
    }
    return events;
  }

  // The game starts on the real clock and the test then moves to its own: noon UTC on a day
  // well after today, so the start-up's own look at the calendar never ends the test's cycle.
  const std::int64_t kStart = (qoro::util::QoUtil::GetUTC() / kDay + 1000) * kDay + 12 * 3600;
  const int kFirstDay = static_cast<int>(kStart / kDay);

  std::vector<std::string> sent;

 private:
  void Start(std::int64_t wallClock) {
    engine::RuntimeOptions options;
    options.data_dir = folder_.path().string();
    // Videos stay unanswered until the test answers them.
    options.host = "silent";
    scene_ = std::make_unique<ToolkitScene>(options);
    RegisterConfigComponents(engine::ComponentRegistry::Global());
    engine::Runtime& runtime = scene_->driver.runtime();
    qoro::lang::QoLang::InitLang(
        com::qoro::core::AssetCtrl::GetTb(runtime.Get<engine::AssetStore>(), "lang/cn"));
    using gamedata::DB;
    DB::comm = std::make_unique<gamedata::DBComm>(runtime);
    DB::star = std::make_unique<gamedata::DBStar>(runtime);
    DB::tool = std::make_unique<gamedata::DBTool>(runtime);
    DB::time = std::make_unique<gamedata::DBTime>(runtime, wallClock);
    DB::skin = std::make_unique<gamedata::DBSkin>(runtime);
    DB::sets = std::make_unique<gamedata::DBSets>(runtime);
    DB::rank = std::make_unique<gamedata::DBRank>(runtime);
    runtime.AtEnd(&DB::Clear);
    auto note = [this](std::string text) { sent.push_back(std::move(text)); };
    Game* game = scene_->game;
    game->RegNotf(mvc::Notf::CHANGE_SKIN, [note]() { note("CHANGE_SKIN"); });
    for (const char* name : {mvc::Notf::SKIN_GETS, mvc::Notf::SHOW_GETS_SKIN, mvc::Notf::POWER_CHANGE}) {
      std::string label = name;
      game->RegNotf(name, [note, label](int value) { note(label + "(" + std::to_string(value) + ")"); });
    }
    game->RegNotf(mvc::Notf::TOOL_CHANGE, [note](int uuid, int nums) {
      note("TOOL_CHANGE(" + std::to_string(uuid) + "," + std::to_string(nums) + ")");
    });
  }
  bridge::ScriptedHost& Host() const {
    return dynamic_cast<bridge::ScriptedHost&>(
        *scene_->driver.runtime().Get<bridge::HostPlayer>().currentActivity());
  }
  void Stop() {
    sent.clear();
    scene_.reset();
  }

  TempFolder folder_;
  std::unique_ptr<ToolkitScene> scene_;
};

}  // namespace glint_test
