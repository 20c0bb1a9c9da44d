/*
 * Runs the whole game headless and checks the play module from outside, with two fixtures.
 * FightTest swaps the HUD and the play windows for probes, sends notifications and reads how often
 * each probe was called. FightCoreViewFitting starts the shipped assets on screens of several
 * shapes and measures walls, tray, shelf, guide line and tool buttons, in world units or in pixels
 * through the field's camera. Both write the saved level before the game starts and then send
 * SHOW_MODULE, since that is the level the module builds when shown.
 */
#include "modules/fight/fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/banner.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/model_cfgs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/common/alert_data.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/tray.h"
#include "modules/fight/fight_core_view.h"
#include "modules/fight/fight_guide_view.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/fight_windows.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"
#include "support/asset_overlay.h"
#include "support/temp_folder.h"

namespace {

// The screen rectangle (pixels, min and max) round every mesh of `object` and its children.
std::pair<glm::vec2, glm::vec2> ScreenBox(engine::Camera& eye, engine::GameObject& object) {
  // The box starts inside out, so the first point sets both ends. An object without meshes gives
  // it back that way, with the minimum above the maximum.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (engine::MeshFilter* filter : object.GetComponentsInChildren<engine::MeshFilter>()) {
    if (!filter->mesh()) continue;
    const glm::vec3 a = filter->mesh()->boundsMin(), b = filter->mesh()->boundsMax();
    const glm::mat4 world = filter->transform().localToWorldMatrix();
    // The bits of the counter pick the corner: 5 is binary 101 and takes the maximum x, the
    // minimum y and the maximum z. All eight are projected because a turned object or camera can
    // put any of them at the edge on screen.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
      const glm::vec2 at(eye.WorldToScreenPoint(glm::vec3(world * glm::vec4(p, 1))));
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
    }
  }
  return {lo, hi};
}

}  // namespace

namespace {

using modules::fight::Fight;
using mvc::Notf;

// Stand-ins for the HUD and the play windows, written into the test's asset root: they count
// how the play module drives them.
std::map<std::string, int>& Calls() {
  // One map for the whole process, so counts would run on from test to test if the fixture did not
  // clear them. Reading a name that was not counted adds it with 0, which lets tests expect 0
  // without a lookup first.
  static std::map<std::string, int> calls;
  return calls;
}

// Takes the place of the real HUD: the overlay's FightUIView template names this type, so the
// module gets a FightHud whose calls are only counted.
class ProbeHud : public modules::fight::FightHud {
 public:
  static void Describe(engine::ComponentType<ProbeHud>& type) { type.Name("ProbeHud"); }
  void Show() override { ++Calls()["hud show"]; }
  void Clear() override { ++Calls()["hud clear"]; }
};

// One class serves all four windows. It counts under its object's name, which each template sets
// to the window's own name, so "PauseWindow" and "OverflowWindow" are told apart.
class ProbeWindow : public engine::Component, public modules::fight::FightWindow {
 public:
  static void Describe(engine::ComponentType<ProbeWindow>& type) { type.Name("ProbeWindow"); }
  void Show() override { ++Calls()[gameObject().name()]; }
};

class FightTest : public ::testing::Test {
 protected:
  FightTest() {
    Calls().clear();
    // The templates below name these types as strings, so both are registered before a game can
    // build anything from them.
    engine::ComponentRegistry::Global().Register<ProbeHud>();
    engine::ComponentRegistry::Global().Register<ProbeWindow>();
    assets.Put("module/fight/FightUIView",
               R"({"name": "FightUIView", "components": [{"type": "ProbeHud"}]})");
    for (const char* name : {"PeddleWindow", "TimeOverWindow", "OverflowWindow", "PauseWindow"}) {
      assets.Put(std::string("module/fight/") + name,
                 std::string(R"({"name": ")") + name + R"(", "components": [{"type": "ProbeWindow"}]})");
    }
    // The missing-window test needs a path with no template behind it. Without the guide's
    // template, level 1 can be restarted here with no guide on top.
    assets.Remove("module/fight/RestuleWindow");
    assets.Remove("module/fight/FightGuideView");
  }

  // The game started at `level` with the play module shown, as `glintbox --field` does.
  Fight& Start(int level) {
    engine::RuntimeOptions options;
    options.assets_dir = assets.root().string();
    options.data_dir = data.path().string();
    driver = std::make_unique<engine::HeadlessDriver>(options);
    // The level goes into the saved data before StartGame, so the game reads it as its own from
    // the start.
    gamedata::Saves(driver->runtime()).SetInt(gamedata::DBComm::_saveKeys_Levs, level);
    modules::StartGame(driver->runtime());
    Game::Ins()->RegNotf(Notf::ALERT,
                         qoro::Handler([this](std::shared_ptr<modules::common::AlertData> alert) {
                           alerts.push_back(alert);
                         }));
    // Registered before the module is shown, so the opening show is in the list too. Tests that
    // look for a later one read the last entry.
    Game::Ins()->RegNotf(Notf::SHOW_MODULE,
                         qoro::Handler([this](std::string name, bool) { shown.push_back(name); }));
    Game::Ins()->Send(Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
    fight = dynamic_cast<Fight*>(Game::Ins()->GetModule(Fight::NAME).Get());
    // An exception and not an ASSERT, because gtest's fatal assertions only work in functions that
    // return void and this one returns a reference.
    if (fight == nullptr || fight->core() == nullptr) throw std::runtime_error("no play module");
    return *fight;
  }

  // Addresses serve as identities: equal lists mean the level was left alone, different ones that
  // it was built again. They are only compared, so it does not matter that the old elements may be
  // gone.
  std::vector<const Element*> Elements() const {
    std::vector<const Element*> list;
    for (const auto& e : fight->factory()->elements()) list.push_back(e.Get());
    return list;
  }

  // Members are destroyed in reverse order, so the driver, declared after both folders, ends the
  // game while its assets and saved data are still on disk.
  glint_test::AssetOverlay assets;
  glint_test::TempFolder data;
  std::unique_ptr<engine::HeadlessDriver> driver;
  Fight* fight = nullptr;
  std::vector<std::shared_ptr<modules::common::AlertData>> alerts;
  std::vector<std::string> shown;
};

TEST_F(FightTest, AShowBuildsTheSavedLevelAndStartsTheHud) {
  Fight& play = Start(4);
  EXPECT_EQ(play.core()->gameObject().parent()->name(), "Root3D");
  EXPECT_FALSE(play.factory()->elements().empty());
  EXPECT_EQ(Calls()["hud show"], 1);
  EXPECT_NE(play.main(), nullptr);
  // Level 4 is high enough for the offer, so the 0 here shows that it depends on the restart and
  // not on the level alone.
  EXPECT_EQ(Calls()["PeddleWindow"], 0) << "a first start never offers the magnet";
  EXPECT_EQ(engine::Camera::main()->clearFlags(), engine::Camera::ClearFlags::kDepth)
      << "the field covers the screen: the main camera clears only depth";
}

// A level of 2 or more started again right after it was played offers the magnet; level 1 never.
TEST_F(FightTest, ARestartPaysPowerAndOffersThePeddleFromLevelTwo) {
  // The expected number of PeddleWindow shows after one restart; 1 and 2 stand on either side of
  // the limit.
  struct Case {
    int level;
    int offers;
  } cases[] = {{1, 0}, {2, 1}, {5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Calls().clear();
    Start(c.level);
    // The cases share one data folder, so power spent in one may still be missing in the next. It
    // is read after each start and only the difference is checked.
    const int power = gamedata::DB::time->GetPower();
    const std::vector<const Element*> before = Elements();
    Game::Ins()->Send(Notf::FIGHT_REDO);
    EXPECT_EQ(gamedata::DB::time->GetPower(), power - 1);
    EXPECT_EQ(Calls()["hud clear"], 1);
    // One show comes from the start and one from the restart.
    EXPECT_EQ(Calls()["hud show"], 2);
    EXPECT_NE(Elements(), before) << "the level is built afresh";
    EXPECT_EQ(Calls()["PeddleWindow"], c.offers);
    // The game ends here because assigning a new driver in Start would build the second one while
    // the first was still alive.
    driver.reset();
  }
}

TEST_F(FightTest, ARestartOnTheLastPowerSpendsItAndAlertsWithoutRebuilding) {
  Fight& play = Start(3);
  // ChangePower takes a difference, so 1 minus the present value leaves exactly one point: from 5
  // it would add -4. The restart then spends that last one.
  gamedata::DB::time->ChangePower(1 - gamedata::DB::time->GetPower());
  const std::vector<const Element*> before = Elements();
  Game::Ins()->Send(Notf::FIGHT_REDO);
  EXPECT_EQ(gamedata::DB::time->GetPower(), 0) << "the point stays spent";
  EXPECT_EQ(Elements(), before) << "nothing is rebuilt";
  // The HUD was not cleared either, so the restart stopped before it touched the running level.
  EXPECT_EQ(Calls()["hud clear"], 0);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->desc, "体力不足");
  EXPECT_EQ(alerts[0]->name, "提示");
  EXPECT_EQ(alerts[0]->sure, "确定");
  EXPECT_FALSE(alerts[0]->hide) << "one button";
  // Fatal, since the call is invoked just below.
  ASSERT_NE(alerts[0]->sureCall, nullptr);

  // Confirming goes home: the level is cleared away and the home screen asked for.
  alerts[0]->sureCall->Invoke();
  EXPECT_FALSE(play.core()->gameObject().activeSelf());
  EXPECT_EQ(Calls()["hud clear"], 1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), modules::ModuleCfgs::MAINS);
  // The counterpart of the depth-only clear set while the field is shown: with the field hidden,
  // the main camera has to paint the background again.
  EXPECT_EQ(engine::Camera::main()->clearFlags(), engine::Camera::ClearFlags::kSolidColor);
}

TEST_F(FightTest, RescueWindowsAreMadeOnceAndShownAgainWhileTheyExist) {
  Start(3);
  Game::Ins()->Send(Notf::FIGHT_OVERFLOW);
  Game::Ins()->Send(Notf::FIGHT_OVERFLOW);
  Game::Ins()->Send(Notf::SHOW_TIME_OVER);
  EXPECT_EQ(Calls()["OverflowWindow"], 2);
  EXPECT_EQ(Calls()["TimeOverWindow"], 1);
  int overflow_windows = 0;
  // Windows stand at the root of the scene under their template's name, so counting roots tells
  // one window shown twice from two windows shown once each.
  for (const engine::GameObject* root : driver->scene().roots())
    overflow_windows += root->name() == "OverflowWindow";
  EXPECT_EQ(overflow_windows, 1) << "the second overflow shows the same window";
  Game::Ins()->Send(Notf::FIGHT_SHOW_PAUSE);
  EXPECT_EQ(Calls()["PauseWindow"], 1);
}

// A window whose template is not there yet: one error naming its path, and play goes on.
TEST_F(FightTest, AMissingWindowIsOneErrorNamingItsPath) {
  Start(3);
  // Capturing starts after the level is up, so what the start logs is not counted. The two counts
  // together say that there is one error and that it is the one with the path.
  engine::LogCapture log;
  Game::Ins()->Send(Notf::FIGHT_SHOW_RESULT, 3);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "module/fight/RestuleWindow"), 1);
  driver->Advance(5);
  EXPECT_FALSE(fight->factory()->elements().empty());
}

TEST_F(FightTest, LeavingALevelReleasesTheAssetsOnlyItUsed) {
  Fight& play = Start(3);
  // The path is copied out now because the element it is read from is gone after leaving.
  const std::string path = ModelCfgs::Get(play.factory()->elements().front()->UUID())->path();
  engine::AssetStore& store = engine::AssetStore::Current();
  // Without this the last check would prove nothing, as a template that was never cached is also
  // not cached at the end.
  ASSERT_TRUE(store.IsCached(path, engine::AssetKind::kTemplate));
  Game::Ins()->Send(Notf::FIGHT_BACK_HOME);
  // The checks look at the state one frame after the notification, not at the moment it returns.
  driver->Advance(1);
  EXPECT_TRUE(play.factory()->elements().empty());
  EXPECT_FALSE(store.IsCached(path, engine::AssetKind::kTemplate));
}

// The shipped game started on a screen of a chosen shape with saved data of its own, as
// `glintbox --field` starts it.
class FightCoreViewFitting : public ::testing::Test {
 protected:
  // Sizes in pixels; the notch is taken off the top, so the usable height is height - notch. The
  // output operator lets SCOPED_TRACE name the shape that failed.
  struct Shape {
    int width, height, notch;
    friend std::ostream& operator<<(std::ostream& out, const Shape& shape) {
      return out << shape.width << "x" << shape.height << " notch " << shape.notch;
    }
  };
  // Phones short and tall, notched or not, a tall one with a deep notch and a squat tablet.
  static constexpr Shape kShapes[] = {
      {450, 800, 0}, {1080, 1920, 80}, {1080, 2340, 80}, {1440, 3200, 120}, {900, 1200, 0}};

  // The play module made and fitted to `shape`, its level not built.
  Fight& FieldAt(Shape shape) { return Boot(shape, std::nullopt, false); }
  // `level` saved (none: a first start's), then the play module shown with that level built.
  Fight& PlayAt(Shape shape, std::optional<int> level = std::nullopt) { return Boot(shape, level, true); }

  // In this order, so the saved data outlives the game that writes it.
  std::unique_ptr<glint_test::TempFolder> data;
  std::unique_ptr<engine::HeadlessDriver> driver;

 private:
  Fight& Boot(Shape shape, std::optional<int> level, bool show) {
    // The old game has to end before its folder is replaced on the next line, since replacing the
    // folder deletes it. A new folder for each boot keeps one shape's saved data out of the next.
    driver.reset();
    data = std::make_unique<glint_test::TempFolder>();
    engine::RuntimeOptions options;
    options.width = shape.width;
    options.height = shape.height;
    options.notch = shape.notch;
    options.data_dir = data->path().string();
    driver = std::make_unique<engine::HeadlessDriver>(options);
    // Without a level nothing is written, and the game finds the empty saved data of a first
    // start.
    if (level) gamedata::Saves(driver->runtime()).SetInt(gamedata::DBComm::_saveKeys_Levs, *level);
    modules::StartGame(driver->runtime());
    // With show false the module and its field are made and fitted, but no level is built, which
    // is enough for tests that only measure walls, bar and tray.
    Game::Ins()->Send(Notf::SHOW_MODULE, std::string(Fight::NAME), show);
    auto* play = dynamic_cast<Fight*>(Game::Ins()->GetModule(Fight::NAME).Get());
    if (play == nullptr || play->core() == nullptr) throw std::runtime_error("no play module");
    return *play;
  }
};

// The field fitted to the screen's shape above the banner strip, against the template's own placement.
TEST_F(FightCoreViewFitting, FitsWallsBackdropBarAndCameraToTheScreen) {
  // Expected moves relative to the template. In the first two rows the values hang together: up is
  // 0.6 of side (0.88652 * 0.6 = 0.53191) and backdrop is 0.75 + 0.2 * side (0.75 + 0.17730 =
  // 0.92730). The tallest shape leaves walls, bar and backdrop where the template has them.
  struct Case {
    Shape shape;
    float side;      // each side wall moves out
    float backdrop;  // x scale of the backdrop (0: unchanged)
    float up;        // bottom wall, bar background and bar move up (z)
    float size;      // orthographic size (0: the template's)
    float eye;       // camera move along z
  } cases[] = {
      {{1080, 1920, 80}, 0.88652f, 0.92730f, 0.53191f, 8.24270f, -0.64320f},
      {{1080, 2160, 0}, 0.32650f, 0.81530f, 0.19590f, 8.15299f, -0.56551f},
      {{1080, 2340, 80}, 0, 0, 0, 8.12500f, -0.51182f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // Made before the boot, because the line with the screen size is logged while the game starts.
    engine::LogCapture log;
    Fight& play = FieldAt(c.shape);
    EXPECT_TRUE(
        log.Contains("手机尺寸" + std::to_string(c.shape.width) + "/" + std::to_string(c.shape.height)));

    // The template is read again as the reference, so the table holds only moves and not absolute
    // positions. The map points into the template, which this shared pointer keeps alive for the
    // whole case.
    auto shipped = engine::AssetStore::Current().LoadTemplate(Fight::FIELD);
    std::map<std::string, const engine::TemplateObject*> part;
    for (const auto& child : shipped->root().children) part[child.name] = &child;
    engine::GameObject& field = play.core()->gameObject();
    auto moved = [&](const char* name) {
      // A template object may leave out its position, which counts as the origin. The name must be
      // a direct child of the template's root, or the map would hand back a null pointer.
      return field.FindChild(name)->transform().localPosition() - part[name]->position.value_or(glm::vec3(0));
    };
    EXPECT_NEAR(moved("wallL").x, -c.side, 1e-4);
    EXPECT_NEAR(moved("wallR").x, c.side, 1e-4);
    for (const char* name : {"wallB", "collebg", "collect"}) EXPECT_NEAR(moved(name).z, c.up, 1e-4) << name;
    // A hundredth of a unit for each notch pixel: 80 pixels bring the top wall 0.8 units down, and
    // no notch leaves it in place.
    EXPECT_NEAR(moved("wallT").z, -c.shape.notch * 0.01f, 1e-4) << "the top wall clears the notch";
    const glm::vec3 scale = field.FindChild("back")->transform().localScale();
    EXPECT_NEAR(scale.x, c.backdrop > 0 ? c.backdrop : part["back"]->scale->x, 1e-4);
    engine::Camera* eye = play.camera();
    float template_size = 0;
    for (const auto& component : part["camera"]->components)
      if (component.type == "Camera") template_size = component.fields["orthographicSize"].get<float>();
    EXPECT_NEAR(eye->orthographicSize(), c.size > 0 ? c.size : template_size, 1e-4);
    EXPECT_NEAR(moved("camera").z, c.eye, 1e-4);
  }
}

// At every screen shape the walled field and the bar are on screen, the top of the field clears
// the notch, and a tap on an element's screen point reaches that element.
TEST_F(FightCoreViewFitting, TheWholeFieldAndBarAreOnScreenAtEveryShape) {
  // Wider in range than the table above: besides the usual phones it takes in a small screen, a
  // very tall one and a squat one, each booted as a game of its own.
  const Shape shapes[] = {{450, 800, 0},    {1080, 1920, 80},  {1080, 2160, 0},
                          {1080, 2340, 80}, {1440, 3200, 120}, {900, 1200, 0}};
  for (const Shape& c : shapes) {
    SCOPED_TRACE(c);
    Fight& play = PlayAt(c, 12);
    engine::GameObject& field = play.core()->gameObject();
    engine::Camera* eye = play.camera();
    // A wall's inner face is its position plus half the collider's size toward the field. This
    // counts on the collider being centred on its object and not scaled. Each caller reads just
    // the one coordinate that its direction changes.
    auto inner = [&](const char* wall, glm::vec3 toward) {
      engine::GameObject* object = field.FindChild(wall);
      const glm::vec3 half = object->GetComponent<engine::BoxCollider>()->size() * 0.5f;
      return object->transform().position() + toward * half;
    };
    const float left = inner("wallL", {1, 0, 0}).x, right = inner("wallR", {-1, 0, 0}).x;
    const float bottom = inner("wallB", {0, 0, 1}).z, top = inner("wallT", {0, 0, -1}).z;
    // The upper limit is a parameter because the near corners may use the full height, while the
    // far ones have to stay under the notch.
    const auto on_screen = [&](glm::vec3 world, float top_limit) {
      const glm::vec3 at = eye->WorldToScreenPoint(world);
      EXPECT_GE(at.x, 0) << world.x << "," << world.z;
      EXPECT_LE(at.x, c.width) << world.x << "," << world.z;
      EXPECT_GE(at.y, 0) << world.x << "," << world.z;
      EXPECT_LE(at.y, top_limit) << world.x << "," << world.z;
    };
    // The floor's corners, and the top row of a pile one unit high against the top wall.
    for (float x : {left, right}) {
      on_screen({x, 0, bottom}, c.height);
      on_screen({x, 1, top}, static_cast<float>(c.height - c.notch));
    }
    // The shelf is checked against the sides and the bottom only; the shelf's place below the tray
    // has a test of its own.
    const auto [shelf_lo, shelf_hi] = ScreenBox(*eye, *field.FindChild("collebg"));
    EXPECT_GE(shelf_lo.x, 0);
    EXPECT_LE(shelf_hi.x, c.width);
    EXPECT_GE(shelf_lo.y, 0);

    // Time for the elements to fall and come to rest, so their screen points belong to a settled
    // pile.
    driver->AdvanceSeconds(4.0f);
    int reached = 0;
    for (const auto& element : play.factory()->elements()) {
      const glm::vec3 at = eye->WorldToScreenPoint(element->transform().position());
      // The ray goes through the point where the element's centre appears. Buried elements are
      // hidden by those above them and the ray hits something else first, so the test asks for
      // some hits and not for one per element.
      std::optional<engine::PhysicsHit> hit =
          engine::Physics::Current().Raycast(eye->ScreenPointToRay({at.x, at.y}));
      if (hit && hit->object != nullptr &&
          (hit->object == &element->gameObject() || hit->object->IsChildOf(&element->gameObject())))
        ++reached;
    }
    EXPECT_GT(reached, 0) << "the pile's top elements take taps at their screen points";
  }
}

// The first level's rows are the guide's: at every screen shape they stand on the tray's floor
// inside its walls, centred on it and spread over most of it rather than bunched at one end.
TEST_F(FightCoreViewFitting, TheFirstLevelsRowsFillTheTrayAtEveryShape) {
  for (const Shape& c : kShapes) {
    SCOPED_TRACE(c);
    Fight& play = PlayAt(c, 1);
    const modules::fight::core::Tray* tray = play.core()->tray();
    ASSERT_NE(tray, nullptr);
    // The tray's corners are two-dimensional: x is the world's x and y is the world's z. That is
    // why z values are compared with .y below.
    const glm::vec2 in_lo = tray->innerMin(), in_hi = tray->innerMax();
    const auto& elements = play.factory()->elements();
    ASSERT_EQ(elements.size(), 6u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& element : elements) {
      // The local box is carried into the world corner by corner and boxed again, since an element
      // may stand turned or scaled and its local minimum and maximum would then no longer be the
      // outer ones.
      const auto [a, b] = element->LocalBounds();
      const glm::mat4 world = element->transform().localToWorldMatrix();
      glm::vec3 e_lo(1e9f), e_hi(-1e9f);
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
        const glm::vec3 at(world * glm::vec4(p, 1));
        e_lo = glm::min(e_lo, at);
        e_hi = glm::max(e_hi, at);
      }
      EXPECT_NEAR(e_lo.y, 0.0f, 0.02f) << "stands on the floor";
      EXPECT_GE(e_lo.x, in_lo.x);
      EXPECT_LE(e_hi.x, in_hi.x);
      EXPECT_GE(e_lo.z, in_lo.y);
      EXPECT_LE(e_hi.z, in_hi.y);
      lo = glm::min(lo, e_lo);
      hi = glm::max(hi, e_hi);
    }
    // lo and hi now span all six elements from outer edge to outer edge. Being centred alone would
    // also hold for a tight cluster in the middle, so the spread is checked separately: on a tray
    // 10 units wide the rows must cover more than 6.
    const glm::vec2 tray_size = in_hi - in_lo, tray_mid = (in_lo + in_hi) * 0.5f;
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, tray_mid.x, 0.3f) << "centred across";
    EXPECT_NEAR((lo.z + hi.z) * 0.5f, tray_mid.y, 0.3f) << "centred from near to far";
    EXPECT_GT(hi.x - lo.x, 0.6f * tray_size.x) << "spread across the tray";
    EXPECT_GT(hi.z - lo.z, 0.5f * tray_size.y) << "spread from near to far";
  }
}

// The first level's guide line says what to do without hiding what it speaks of: at every
// screen shape and each of the guide's steps it lies on screen and over none of the elements
// left in the tray.
TEST_F(FightCoreViewFitting, TheGuideLineCoversNoElementAtEveryShape) {
  for (const Shape& c : kShapes) {
    SCOPED_TRACE(c);
    Fight& play = PlayAt(c, 1);
    driver->Advance(2);
    // A copy of the references taken before any tap, so elements[step] stays the one the guide
    // points at even as elements leave the field.
    const std::vector<engine::Ref<Element>> elements = play.factory()->elements();
    for (int step = 0; step < modules::fight::FightGuideView::STEPS; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      modules::fight::FightGuideView* guide = nullptr;
      // Looked up again at each step, walking the scene's roots until one of them holds the view.
      for (engine::GameObject* root : driver->scene().roots())
        if (!guide) guide = root->GetComponentInChildren<modules::fight::FightGuideView>();
      ASSERT_NE(guide, nullptr);
      ASSERT_EQ(guide->step(), step);
      const auto corners = guide->gameObject().Find("imgH/txtTip")->rectTransform()->GetWorldCorners();
      const glm::vec2 lo(corners[0]), hi(corners[2]);
      EXPECT_GE(lo.x, 0);
      EXPECT_LE(hi.x, c.width);
      EXPECT_GE(lo.y, 0);
      EXPECT_LE(hi.y, c.height - c.notch);
      for (const engine::Ref<Element>& element : elements) {
        // Elements already tapped are no longer LIVE, or their reference is empty, and the line
        // may pass over where they stood.
        if (!element || element->stat() != Element::Stat::LIVE) continue;
        const auto [e_lo, e_hi] = ScreenBox(*play.camera(), element->gameObject());
        // Two rectangles are apart when one lies wholly to the left, right, above or below the
        // other, so one true comparison is enough. Edges that just touch count as apart: a line
        // from 300 up passes over an element that ends at 300.
        EXPECT_TRUE(hi.x <= e_lo.x || e_hi.x <= lo.x || hi.y <= e_lo.y || e_hi.y <= lo.y)
            << "the line " << lo.y << "-" << hi.y << " over kind " << element->UUID() << " at " << e_lo.y
            << "-" << e_hi.y;
      }
      // The tap goes through the driver at the element's place on screen, so it has to pass the
      // guide's hole like a player's. It moves the guide on, which the step check at the top of
      // the loop relies on.
      const glm::vec3 at = play.camera()->WorldToScreenPoint(elements[step]->transform().position());
      driver->Tap({at.x, at.y});
      driver->Advance(1);
    }
  }
}

// The host's banner strip takes the bottom of the screen: the tool buttons sit wholly above it
// and the bar above the tool row.
TEST_F(FightCoreViewFitting, TheToolsClearTheBannerAndTheBarClearsTheTools) {
  const Shape shapes[] = {{450, 800, 80}, {1080, 1920, 80}, {1080, 2340, 80}};
  for (const Shape& c : shapes) {
    SCOPED_TRACE(c);
    Fight& play = PlayAt(c);
    driver->Advance(2);
    // main() gives the HUD's base type; with the shipped assets it has to be the real view, whose
    // tool buttons are measured here.
    auto* hud = dynamic_cast<modules::fight::FightUIView*>(play.main());
    ASSERT_NE(hud, nullptr);

    // The banner's height is in design units on a screen 750 wide, so it grows with the width: at
    // 1080 pixels it is multiplied by 1.44.
    const float strip = bridge::kBannerHeight * c.width / 750.0f;
    float row_top = 0;
    for (int id = 1; id <= 4; ++id) {
      engine::GameObject* tool = hud->gameObject().Find("tools/tool" + std::to_string(id));
      ASSERT_NE(tool, nullptr) << id;
      const auto corners = tool->rectTransform()->GetWorldCorners();
      EXPECT_GE(corners[0].y, strip) << "tool " << id << " clears the banner";
      EXPECT_GE(corners[0].x, 0) << id;
      EXPECT_LE(corners[2].x, static_cast<float>(c.width)) << id;
      // Corner 1 is the top left, so this keeps the highest upper edge of the four buttons, and
      // the shelf has to clear the tallest of them.
      row_top = std::max(row_top, corners[1].y);
    }
    const auto [shelf_lo, shelf_hi] =
        ScreenBox(*play.camera(), *play.core()->gameObject().FindChild("collebg"));
    EXPECT_GE(shelf_lo.y, row_top) << "the shelf's lower edge clears the tool row";
  }
}

// The tray lines the walls wherever the screen's shape puts them: its floor is the inside of the
// walls, it is wholly on screen below the notch, and the shelf sits below it with its seven
// sockets evenly along it.
TEST_F(FightCoreViewFitting, TheTrayLinesTheWallsAndTheShelfSitsBelowIt) {
  for (const Shape& c : kShapes) {
    SCOPED_TRACE(c);
    Fight& play = FieldAt(c);
    engine::GameObject& field = play.core()->gameObject();
    engine::Camera& eye = *play.camera();
    // Gives one coordinate of a wall's inner face. Axis 0 is x and 2 is z, and toward is the
    // direction to the inside: a wall at x = -5 that is 1 thick, with toward 1, has its face at
    // -4.5.
    auto face = [&](const char* wall, int axis, float toward) {
      engine::GameObject* object = field.FindChild(wall);
      return object->transform().position()[axis] +
             toward * object->GetComponent<engine::BoxCollider>()->size()[axis] * 0.5f;
    };
    modules::fight::core::Tray* tray = play.core()->tray();
    ASSERT_NE(tray, nullptr);
    const glm::vec2 inside_lo(face("wallL", 0, 1), face("wallB", 2, 1));
    const glm::vec2 inside_hi(face("wallR", 0, -1), face("wallT", 2, -1));
    EXPECT_LT(glm::distance(tray->innerMin(), inside_lo), 1e-4f);
    EXPECT_LT(glm::distance(tray->innerMax(), inside_hi), 1e-4f);
    engine::GameObject* floor = tray->gameObject().FindChild("floor");
    const std::shared_ptr<engine::Mesh>& mesh = floor->GetComponent<engine::MeshFilter>()->mesh();
    ASSERT_TRUE(mesh);
    // Position plus mesh bounds is the world box only while the floor is neither turned nor
    // scaled, nor any of its parents.
    const glm::vec3 a = floor->transform().position() + mesh->boundsMin();
    const glm::vec3 b = floor->transform().position() + mesh->boundsMax();
    EXPECT_LT(glm::distance(glm::vec2(a.x, a.z), inside_lo), 1e-3f) << "the floor covers the inside";
    EXPECT_LT(glm::distance(glm::vec2(b.x, b.z), inside_hi), 1e-3f);
    EXPECT_NEAR(a.y, 0.0f, 0.01f) << "level with the physical floor";

    // The box round the whole tray, rims included, and so larger than the inside measured above.
    // It is this outer edge that must fit the screen.
    const auto [tray_lo, tray_hi] = ScreenBox(eye, tray->gameObject());
    EXPECT_GE(tray_lo.x, 0);
    EXPECT_LE(tray_hi.x, c.width);
    EXPECT_LE(tray_hi.y, static_cast<float>(c.height - c.notch)) << "the far rim clears the notch";
    EXPECT_GT(tray_hi.x - tray_lo.x, 0.85f * c.width) << "the tray spans the screen";
    const auto [shelf_lo, shelf_hi] = ScreenBox(eye, *field.FindChild("collebg"));
    EXPECT_LE(shelf_hi.y, tray_lo.y) << "the shelf below the tray, not over it";
    // Each sum is twice a centre, so a tolerance of 2 lets the centres differ by one pixel.
    EXPECT_NEAR(shelf_lo.x + shelf_hi.x, tray_lo.x + tray_hi.x, 2.0f) << "centred under the tray";

    const std::vector<glm::vec3>& slots = play.collect()->slotPositions();
    ASSERT_EQ(slots.size(), 7u);
    std::vector<float> xs;
    for (const glm::vec3& slot : slots) {
      const glm::vec3 at = eye.WorldToScreenPoint(slot);
      EXPECT_GT(at.x, shelf_lo.x);
      EXPECT_LT(at.x, shelf_hi.x);
      EXPECT_GT(at.y, shelf_lo.y);
      EXPECT_LT(at.y, shelf_hi.y);
      xs.push_back(at.x);
    }
    // Seven sockets have six gaps, and each is held to the mean: with 600 pixels between the first
    // and the last, every step must be within half a pixel of 100.
    for (std::size_t i = 1; i < xs.size(); ++i)
      EXPECT_NEAR(xs[i] - xs[i - 1], (xs.back() - xs.front()) / 6.0f, 0.5f) << "sockets evenly left to right";
  }
}

}  // namespace
