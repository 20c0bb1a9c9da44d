#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bridge/admg.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_player.h"
#include "bridge/scripted_host.h"
#include "compui/qo_btns.h"
#include "compui/toolkit_scene.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"
#include "support/temp_folder.h"

namespace glint_test {

// The host of a test: a scripted host whose mode the test may change between videos (the
// bridge registers with one host for the whole run). Keeps every message it is sent.
class SwitchHost final : public bridge::HostActivity {
 public:
  void setListener(std::shared_ptr<ExActivityListener> listener) override {
    listener_ = listener;
    if (inner_) inner_->setListener(listener);
  }
  void receiveScenoMessage(const std::string& text) override {
    received_.push_back(text);
    if (inner_) inner_->receiveScenoMessage(text);
  }
  void Use(bridge::ScriptedHost::Mode mode) {
    inner_ = std::make_shared<bridge::ScriptedHost>(mode, std::chrono::milliseconds(1));
    if (listener_) inner_->setListener(listener_);
  }
  const std::vector<std::string>& received() const { return received_; }
  // The host answers by itself, as a phone's host would (use Mode::kSilent to be the only one).
  void Say(const std::string& text) {
    ASSERT_TRUE(listener_) << "the bridge registers its listener when made";
    listener_->sendToSceno(text);
  }

 private:
  std::shared_ptr<ExActivityListener> listener_;
  std::shared_ptr<bridge::ScriptedHost> inner_;
  std::vector<std::string> received_;
};

// The toolkit's scene with saved data in a folder of its own, the shipped tables, and a scripted
// host answering videos ("watch" unless a test changes it). The play notifications the windows
// send are written down; "FIGHT_REDO" also charges a point of power, as the play module does.
class WindowTest : public ::testing::Test {
 protected:
  using Mode = bridge::ScriptedHost::Mode;

  // Saved data in `data`, or in a folder of the test's own.
  // The host is in place before start-up, whose home screen already talks to it.
  explicit WindowTest(const std::filesystem::path& data = {})
      : scene(Options(data.empty() ? folder.path() : data), [this](engine::Runtime& runtime) {
          runtime.Get<bridge::HostPlayer>().SetCurrentActivity(host);
        }) {
    static const bool parsed = [&assets = scene.driver.runtime().Get<engine::AssetStore>()] {
      using com::qoro::core::AssetCtrl;
      cfgs::LocksCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/locks_cfgs"));
      ModelCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/model_cfgs"));
      ScaleCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/scale_cfgs"));
      return true;
    }();
    (void)parsed;
    UseHost(Mode::kWatch);
    gamedata::DB::Init(scene.driver.runtime());
    for (const char* name : {mvc::Notf::FIGHT_REDO, mvc::Notf::FIGHT_BACK_HOME, mvc::Notf::FIGHT_HIDE_PAUSE,
                             mvc::Notf::FIGHT_PEDDLE_SHOW, mvc::Notf::FIGHT_PEDDLE_Y,
                             mvc::Notf::FIGHT_PEDDLE_N, mvc::Notf::FIGHT_OVERFLOW_Y,
                             mvc::Notf::FIGHT_OVERFLOW_N, mvc::Notf::TIME_OVER_Y, mvc::Notf::TIME_OVER_N}) {
      std::string label = name;
      scene.game->RegNotf(name, [this, label]() { sent.push_back(label); });
    }
    scene.game->RegNotf(mvc::Notf::FIGHT_REDO, [] { gamedata::DB::time->ChangePower(-1); });
  }

  void UseHost(Mode mode) { host->Use(mode); }

  // A fresh window from its template, shown, its fade over.
  template <class T, class... A>
  T* Open(const char* path, A&&... args) {
    T* wind = modules::common::OpenWind<T>(scene.driver.runtime(), path);
    EXPECT_NE(wind, nullptr) << path;
    if (wind == nullptr) return nullptr;
    wind->Show(std::forward<A>(args)...);
    scene.driver.AdvanceSeconds(0.3f);
    return wind;
  }

  void Tap(qoro::compui::QoBtns* button) {
    ASSERT_NE(button, nullptr);
    scene.Tap(&button->gameObject());
    scene.driver.Advance(1);
  }
  void Tap(std::string_view path, engine::GameObject* root) {
    engine::GameObject* found = root->Find(path);
    ASSERT_NE(found, nullptr) << path;
    Tap(found->GetComponent<qoro::compui::QoBtns>());
  }
  void Back() {
    scene.driver.BackKey();
    scene.driver.Advance(1);
  }

  // Frames on the simulated clock while the host's thread answers in real time; then the
  // bridge's one second before the success callback, and a close fade.
  void AwaitVideo() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scene.driver.runtime().Get<ADMG>().videoWaiting() && std::chrono::steady_clock::now() < give_up) {
      scene.driver.Advance();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(scene.driver.runtime().Get<ADMG>().videoWaiting()) << "the scripted host never answered";
    scene.driver.AdvanceSeconds(1.3f);
  }

  // The analytics events sent so far, as "ID key value".
  std::vector<std::string> Analytics() const {
    std::vector<std::string> events;
    for (const std::string& text : host->received()) {
      auto message = nlohmann::json::parse(text, nullptr, false);
      if (message.is_object() && message.value("cmd", "") == "30") {
        events.push_back(message.value("ID", "") + " " + message.value("Key", "") + " " +
                         message.value("Value", ""));
      }
    }
    return events;
  }
  // How many messages of one command the host got.
  int Sent(const char* cmd) const {
    int count = 0;
    for (const std::string& text : host->received()) {
      auto message = nlohmann::json::parse(text, nullptr, false);
      if (message.is_object() && message.value("cmd", "") == cmd) ++count;
    }
    return count;
  }
  bool IsOpen(const qoro::compui::QoWind* wind) const {
    for (const auto* open : scene.Windows()->windows()) {
      if (open == wind) return true;
    }
    return false;
  }

  static engine::RuntimeOptions Options(const std::filesystem::path& data) {
    engine::RuntimeOptions options;
    options.data_dir = data.string();
    options.seed = 7;
    return options;
  }

  TempFolder folder;
  std::shared_ptr<SwitchHost> host = std::make_shared<SwitchHost>();
  ToolkitScene scene;
  std::vector<std::string> sent;
  engine::LogCapture log;
};

}  // namespace glint_test
