#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_fixture.h"
#include "bridge/host_player.h"
#include "compui/toolkit_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/mainui/main_ui.h"
#include "modules/mainui/main_view.h"
#include "support/temp_folder.h"

namespace glint_test {

// The home screen on its layers over saved data in a folder of its own, as the game shows it
// after start-up: the sound module, then "MainUI". Restart() is a new run over the same folder.
class HomeScene {
 public:
  explicit HomeScene(int width = 450, int height = 800, int notch = 0)
      : width_(width), height_(height), notch_(notch) {
    Start();
  }
  ~HomeScene() { Reset(); }

  void Restart() {
    Reset();
    Start();
  }

  modules::mainui::MainView& view() const {
    auto* mainui = dynamic_cast<modules::mainui::MainUI*>(scene->game->GetModule("MainUI").Get());
    return *mainui->view();
  }

  engine::GameObject* Part(std::string_view path) const { return view().gameObject().Find(path); }
  template <class T>
  T* Part(std::string_view path) const {
    engine::GameObject* part = Part(path);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
  }

  void Tap(const engine::GameObject* object) { scene->Tap(object); }
  void Tap(std::string_view path) { scene->Tap(Part(path)); }
  // Past the show fades of a window just opened.
  void Settle() { scene->driver.AdvanceSeconds(1.0f); }

  // The top window of a layer's manager, as its type, or nullptr.
  template <class T>
  T* Top(const char* layer = "popop") const {
    const auto& windows = scene->Windows(layer)->windows();
    return windows.empty() ? nullptr : dynamic_cast<T*>(windows.back());
  }

  // The host's side of the bridge: every message the game sent, and the way to answer.
  void AnswerVideo(bool watched) {
    host->listener()->sendToSceno(watched ? R"({"cmd":"8","flag":"1"})" : R"({"cmd":"8","flag":"0"})");
  }
  int Sent(std::string_view part) const {
    int count = 0;
    for (const std::string& call : host->calls()) count += call.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  std::unique_ptr<ToolkitScene> scene;
  std::shared_ptr<RecordingHost> host;
  TempFolder data;

 private:
  void Start() {
    engine::RuntimeOptions options;
    options.width = width_;
    options.height = height_;
    options.notch = notch_;
    options.data_dir = data.path().string();
    host = std::make_shared<RecordingHost>();
    scene = std::make_unique<ToolkitScene>(options, [this](engine::Runtime& runtime) {
      runtime.Get<bridge::HostPlayer>().SetCurrentActivity(host);
    });
    scene->driver.Advance(1);
  }

  void Reset() { scene.reset(); }

  int width_;
  int height_;
  int notch_;
};

}  // namespace glint_test
