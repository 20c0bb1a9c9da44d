#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compui/qo_arts.h"
#include "compui/toolkit_scene.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/table.h"
#include "config/lang/qo_lang.h"
#include "engine/core/game_object.h"
#include "engine/platform/desktop_haptics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/text.h"
#include "framework/mvc/qo_module.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/fight/core/element.h"
#include "modules/fight/fight_ui_view.h"
#include "support/temp_folder.h"

namespace glint_test {

// The play HUD from its template on the layers, its handlers registered through a small
// module, saved data in a temp folder, and a level table of chosen clock times (level n is
// row n). Notifications the HUD sends are kept in a journal.
class HudTest : public ::testing::Test {
 public:
  class HudHost : public qoro::mvc::QoModule {
   public:
    explicit HudHost(modules::fight::FightUIView* hud) : QoModule("Hud"), hud_(hud) {}
    qoro::mvc::ListenList Listen() override { return {hud_->Listen()}; }

   private:
    modules::fight::FightUIView* hud_;
  };

  static engine::RuntimeOptions Options(const TempFolder& folder, int width, int height, int notch) {
    engine::RuntimeOptions options;
    options.data_dir = folder.path().string();
    options.width = width;
    options.height = height;
    options.notch = notch;
    return options;
  }

  explicit HudTest(std::vector<int> times = {120, 180, 100, 10}, int width = 450, int height = 800, int notch = 0)
      : scene(Options(folder, width, height, notch)) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < times.size(); ++i) {
      rows.push_back({std::to_string(i + 1), "1,2", std::to_string(times[i])});
    }
    auto table = std::make_shared<Table>();
    table->name = "cfgs/level_cfgs";
    Sheet& sheet = table->list.emplace_back();
    for (const auto& cells : rows) sheet.list.push_back(Rows{cells});
    LevelCfgs::Reset();
    LevelCfgs::Parse(table);
    qoro::lang::QoLang::InitLang(com::qoro::core::AssetCtrl::GetTb("lang/cn"));
    Journal();
  }

  ~HudTest() override {
    LevelCfgs::Reset();
    gamedata::DB::comm.reset();
  }

  // Saved data at `level`, then the HUD made and shown for it.
  modules::fight::FightUIView& Start(int level) {
    engine::KeyValueStore::Current().SetInt(gamedata::DBComm::_saveKeys_Levs, level);
    gamedata::DB::Init();
    com::qoro::core::GoAsset made = com::qoro::core::AssetCtrl::GetGo(modules::fight::FightUIView::PATH, true);
    if (made.instance == nullptr) throw std::runtime_error("no HUD template");
    hud = made->GetComponent<modules::fight::FightUIView>();
    scene.driver.scene().CreateObject("Hud")->AddComponent<HudHost>(hud);
    hud->Show();
    return *hud;
  }

  template <class... T>
  void Send(std::string_view name, T&&... data) {
    scene.Send(name, std::forward<T>(data)...);
  }
  // A match as the collect bar reports it (no field: the stars start at the counter).
  void Match() { Send(mvc::Notf::FIGHT_COLLECT_SUCCESS, std::vector<engine::Ref<Element>>{}); }
  void Seconds(float seconds) { scene.driver.AdvanceSeconds(seconds, 0.05f); }

  // The text of the HUD's label at `path`, "" when it is missing.
  std::string Text(const char* path) const {
    engine::GameObject* found = hud->gameObject().Find(path);
    engine::Text* text = found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : "";
  }
  std::string Time() const { return Text("tops/time/txtTime"); }
  // What the star counter's digit strip shows.
  std::string Stars() const {
    std::string shown;
    for (const auto& c : hud->gameObject().Find("tops/star/txtStar")->GetComponent<qoro::compui::QoArts>()->data()) {
      shown += c;
    }
    return shown;
  }
  bool Shown(const char* path) const {
    engine::GameObject* found = hud->gameObject().Find(path);
    return found != nullptr && found->activeInHierarchy();
  }
  int Vibrations() const {
    return static_cast<engine::DesktopHaptics&>(engine::Haptics::Current().backend()).count();
  }
  std::string LastVoice() const {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
      if (it->rfind("voice ", 0) == 0) return *it;
    }
    return "";
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& entry : journal) n += entry == line ? 1 : 0;
    return n;
  }

  TempFolder folder;
  ToolkitScene scene;
  modules::fight::FightUIView* hud = nullptr;
  // "SHOW_TIME_OVER", "FIGHT_SHOW_PAUSE", "FIGHT_ADD_STAR", "FIGHT_REDO", "result N", "voice NAME".
  std::vector<std::string> journal;

 private:
  void Journal() {
    Game* game = scene.game;
    for (const char* name : {mvc::Notf::SHOW_TIME_OVER, mvc::Notf::FIGHT_SHOW_PAUSE, mvc::Notf::FIGHT_ADD_STAR,
                             mvc::Notf::FIGHT_REDO}) {
      std::string line = name;
      game->RegNotf(name, qoro::Handler([this, line] { journal.push_back(line); }));
    }
    game->RegNotf(mvc::Notf::FIGHT_SHOW_RESULT,
                  qoro::Handler([this](int star) { journal.push_back("result " + std::to_string(star)); }));
    game->RegNotf(mvc::Notf::PLAY_VOICE,
                  qoro::Handler([this](std::string voice) { journal.push_back("voice " + voice); }));
  }
};

}  // namespace glint_test
