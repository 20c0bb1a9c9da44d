#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/qo_btns.h"
#include "engine/core/game_object.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/mvc/qo_module.h"
#include "gamedata/db.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_guide_view.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/tool_item.h"
#include "modules/fight/main/window_fixture.h"
#include "modules/module_cfgs.h"

namespace glint_test {

// A level as the player meets it: the game started, the play module shown with its field and
// the HUD with its tool bar, saved data and a scripted host. Taps go through the headless
// driver to the UI and the field camera's physics.
class ToolBarTest : public WindowTest {
 public:
  ~ToolBarTest() override { gamedata::DB::comm.reset(); }

  // Saved level `level` and tool stocks, then the play module shown, as the start button does.
  void Start(int level, std::vector<int> stocks = {3, 3, 3, 3}) {
    scene.driver.runtime().Get<engine::KeyValueStore>().SetInt(gamedata::DBComm::_saveKeys_Levs, level);
    gamedata::DB::Init(scene.driver.runtime());
    for (int id = 1; id <= 4; ++id)
      gamedata::DB::tool->Change(id, stocks[id - 1] - gamedata::DB::tool->Get(id));
    scene.Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
    fight = dynamic_cast<modules::fight::Fight*>(scene.game->GetModule(modules::fight::Fight::NAME).Get());
    ASSERT_NE(fight, nullptr);
    hud = dynamic_cast<modules::fight::FightUIView*>(fight->main());
    ASSERT_NE(hud, nullptr);
    scene.driver.Advance(2);
  }

  modules::fight::main::ToolItem& Tool(int id) const {
    auto* found = hud->gameObject().Find("tools/tool" + std::to_string(id));
    auto* tool = found ? found->GetComponent<modules::fight::main::ToolItem>() : nullptr;
    if (tool == nullptr) throw std::runtime_error("no tool " + std::to_string(id));
    return *tool;
  }
  engine::GameObject* Part(int id, const char* name) const {
    return Tool(id).gameObject().FindInDescendants(name);
  }
  bool Shown(int id, const char* name) const {
    engine::GameObject* part = Part(id, name);
    return part != nullptr && part->activeInHierarchy();
  }
  std::string Label(int id, const char* name) const {
    return Part(id, name)->GetComponent<engine::Text>()->text();
  }
  float Cover(int id) const { return Part(id, "imgCool")->GetComponent<engine::Image>()->fillAmount(); }
  int Stock(int id) const { return gamedata::DB::tool->Get(id); }

  void PressTool(int id) {
    scene.Tap(&Tool(id).gameObject());
    scene.driver.Advance(1);
  }
  void PressBadge(int id) {
    scene.Tap(Part(id, "imgNums"));
    scene.driver.Advance(1);
  }

  // The screen pixel of an element through the field camera.
  glm::vec2 ScreenOf(const Element& element) const {
    const glm::vec3 at = fight->camera()->WorldToScreenPoint(element.transform().position());
    return {at.x, at.y};
  }
  void TapElement(const Element& element) {
    scene.driver.Tap(ScreenOf(element));
    scene.driver.Advance(1);
  }
  // Elements still in the field.
  std::vector<Element*> Live() const {
    std::vector<Element*> live;
    for (const auto& element : fight->factory()->elements()) {
      if (element && element->stat() == Element::Stat::LIVE) live.push_back(element.Get());
    }
    return live;
  }
  int InBar() const { return static_cast<int>(fight->collect()->elements().size()); }
  void Seconds(float seconds) { scene.driver.AdvanceSeconds(seconds, 0.05f); }

  modules::fight::FightUIView* hud = nullptr;
  modules::fight::Fight* fight = nullptr;
};

}  // namespace glint_test
