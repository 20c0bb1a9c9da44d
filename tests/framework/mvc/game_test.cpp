/*
 * Checks how a scene template brings up the Game facade, and which strings the notification
 * constants hold. Instantiating the template creates the Game component, which becomes the current
 * facade and sends START with its three root transforms. A probe command registered beforehand
 * records what it receives in globals, which the test then compares with the objects in the scene.
 * The second test compares constants with their own names and looks for collisions among the
 * exceptions.
 */
#include "framework/game.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/headless_driver.h"
#include "framework/framework_components.h"
#include "framework/notf.h"

namespace {

// Globals, because the command is registered by type and the test has no instance to ask. They
// keep their values between runs, so the test resets them first.
std::vector<engine::Ref<engine::Transform>> started_with;
int starts = 0;

class StartProbe : public qoro::mvc::Command {
 public:
  void Execute(const std::string& name, const qoro::Value& data, const qoro::Value& param) override {
    EXPECT_EQ(name, mvc::Notf::START);
    // START carries a single argument, the list of roots, so the command's second value is null.
    EXPECT_TRUE(param.IsNull());
    EXPECT_EQ(Game::Ins(), qoro::mvc::QoAPP::Ins()) << "the facade is set before START";
    // If the data is of another type the old list stays, which is empty after the reset. The size
    // check in the test then fails before anything is indexed.
    started_with = data.As<std::vector<engine::Ref<engine::Transform>>>().value_or(started_with);
    ++starts;
  }
};

TEST(Game, TheSceneTemplatesGameSetsTheFacadeAndSendsStartWithItsRoots) {
  // Has to come before Instantiate: START goes out while the template is being instantiated, and
  // the count is already 1 when that call returns.
  Game::SetStartCommand<StartProbe>();
  starts = 0;
  started_with.clear();
  {
    // The inner block ends the driver's life before the checks that the facade is gone. The
    // registry is declared ahead of the driver, so it outlives the driver.
    engine::ComponentRegistry registry;
    qoro::RegisterFrameworkComponents(registry);
    engine::HeadlessDriver driver;
    engine::AssetStore::Current().SetRegistry(registry);
    // The fields use two path forms: "../Canvas/RootUI" climbs from the Game object to Main and
    // down again, while "/Root3D" starts at the template's root.
    auto scene = engine::ParseTemplateText(R"({
      "name": "Main",
      "children": [
        {"name": "Canvas", "rectTransform": {}, "children": [{"name": "RootUI", "rectTransform": {}}]},
        {"name": "Root2D"},
        {"name": "Root3D"},
        {"name": "Game", "components": [{"type": "Game", "fields": {
          "RootUI": "../Canvas/RootUI", "Root2D": "../Root2D", "Root3D": "/Root3D"}}]}
      ]})",
                                           "scene/main");
    ASSERT_NE(scene, nullptr);
    // Parsing only builds the template; no component exists until Instantiate.
    EXPECT_EQ(Game::Ins(), nullptr);
    engine::GameObject* main = engine::AssetStore::Current().Instantiate(*scene);
    ASSERT_NE(main, nullptr);

    ASSERT_NE(Game::Ins(), nullptr);
    EXPECT_EQ(Game::Ins(), main->Find("Game")->GetComponent<Game>());
    EXPECT_EQ(starts, 1);
    // An ASSERT, since the three lines after it index the list. Its order is fixed: UI root, 2D
    // root, 3D root.
    ASSERT_EQ(started_with.size(), 3u);
    EXPECT_EQ(started_with[0], main->Find("Canvas/RootUI")->rectTransform());
    EXPECT_EQ(started_with[1], &main->Find("Root2D")->transform());
    EXPECT_EQ(started_with[2], &main->Find("Root3D")->transform());
    EXPECT_TRUE(Game::Ins()->HasCommand(mvc::Notf::START));
  }
  EXPECT_EQ(Game::Ins(), nullptr) << "the facade goes with its runtime";
  EXPECT_EQ(qoro::mvc::QoAPP::Ins(), nullptr);
  // The start command isn't tied to the driver that has just gone, so it is cleared here to keep
  // the probe out of later tests.
  Game::SetStartCommand(nullptr);
}

TEST(Notf, ValuesAreTheirOwnNamesExceptTheMarkedOnes) {
  struct Row {
    const char* name;
    const char* value;
  };
// Takes the expected text from the constant's identifier through the # operator, so name and value
// in a row can't be mistyped apart.
#define ROW(constant) \
  Row { #constant, mvc::Notf::constant }
  const Row rows[] = {
      ROW(START),
      ROW(SHOW_MODULE),
      ROW(ADD_LAYER_UI),
      ROW(REM_LAYER_UI),
      ROW(ADD_LAYER_2D),
      ROW(REM_LAYER_2D),
      ROW(ADD_LAYER_3D),
      ROW(REM_LAYER_3D),
      ROW(SHOW_LOADING),
      ROW(HIDE_LOADING),
      ROW(ALERT),
      ROW(SET_MUSIC_VOLUME),
      ROW(SET_VOICE_VOLUME),
      ROW(PLAY_MUSIC),
      ROW(PLAY_VOICE),
      ROW(STOP_MUSIC),
      ROW(LOCK_OPER),
      ROW(GOLD_CHANGE),
      ROW(STAR_CHANGE),
      ROW(TOOL_CHANGE),
      ROW(POWER_CHANGE),
      ROW(CHANGE_SKIN),
      ROW(SHOW_BOX_AWARD),
      ROW(SHOW_ADD_HERT),
      ROW(SHOW_SKIN_SHOP),
      ROW(SHOW_GETS_SKIN),
      ROW(SKIN_GETS),
      ROW(FIGHT_COLLECT_ELEMENT),
      ROW(FIGHT_COLLECT_SUCCESS),
      ROW(FIGHT_COLLECT_ALL),
      ROW(FIGHT_USE_TOOL),
      ROW(FIGHT_ADD_STAR),
      ROW(FIGHT_SHOW_RESULT),
      ROW(FIGHT_OVERFLOW),
      ROW(FIGHT_BACK_HOME),
      ROW(FIGHT_SHOW_PAUSE),
      ROW(FIGHT_HIDE_PAUSE),
      ROW(FIGHT_REDO),
      ROW(FIGHT_PEDDLE_SHOW),
      ROW(FIGHT_PEDDLE_Y),
      ROW(FIGHT_PEDDLE_N),
      ROW(SHOW_TIME_OVER),
      ROW(TIME_OVER_Y),
      ROW(TIME_OVER_N),
      ROW(FIGHT_SHOW_GUIDE),
      ROW(FIGHT_NEXT_GUIDE),
      ROW(LOAD_PROGRES),
      ROW(FIGHT_LANDING_COMPLETE),
      ROW(FIGHT_SETS_FOES_PREV),
      ROW(FIGHT_SETS_FOES_WAIT_TIME),
      ROW(FIGHT_SELECT_UINT),
      ROW(FIGHT_DROP_UINT),
      ROW(FIGHT_UINTS_COOL_COMPLETE),
      ROW(FIGHT_LOAD_ENEMY),
  };
#undef ROW
  std::set<std::string> values;
  for (const Row& row : rows) {
    EXPECT_STREQ(row.value, row.name);
    values.insert(row.value);
  }
  EXPECT_STREQ(mvc::Notf::SHOW, "show_");
  EXPECT_STREQ(mvc::Notf::FIGHT_OVERFLOW_N, "FIGHT_OVER_OVERFLOW");
  EXPECT_STREQ(mvc::Notf::FIGHT_OVERFLOW_Y, "FIGHT_OVERFLOW_RELIVE");
  // insert reports false in its second member when the string is already there, so this catches a
  // clash with a row above as well as one between the marked constants.
  for (const char* marked : {mvc::Notf::SHOW, mvc::Notf::FIGHT_OVERFLOW_N, mvc::Notf::FIGHT_OVERFLOW_Y}) {
    EXPECT_TRUE(values.insert(marked).second) << marked << " collides with another notification";
  }
}

}  // namespace
