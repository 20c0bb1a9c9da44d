/*
 * Sends layer notifications into a complete toolkit scene and checks where the nodes end up, which
 * view hooks run and when taps get through. A view that loses its place in a layer is parked under
 * "hides" instead of being destroyed, so many checks compare parents. Probe classes write down or
 * count the hook calls, which lets a test compare their order. The later tests cover module
 * creation and the operation lock, whose count decides whether the event system is enabled.
 */
#include "modules/layer/layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/qo_btns.h"
#include "compui/qo_wind.h"
#include "compui/toolkit_scene.h"
#include "engine/core/log.h"
#include "engine/events/event_system.h"
#include "framework/notf.h"
#include "modules/layer/layer_ui_view.h"

namespace {

using mvc::Notf;
using Journal = std::vector<std::string>;

// Writes each hook call to a journal borrowed from the fixture, prefixed with the object's name.
// Several views share one journal, so the order of calls between views can be checked as well.
class ViewProbe : public qoro::mvc::QoView {
 public:
  explicit ViewProbe(Journal* journal) : journal_(journal) {}
  void AddByLayer() override { journal_->push_back(gameObject().name() + " add"); }
  void RemByLayer() override { journal_->push_back(gameObject().name() + " rem"); }

 private:
  Journal* journal_;
};

// Passes the name "Probe" to its base, which is the name SHOW_MODULE requests use to reach it. It
// counts how often it is really shown, as opposed to merely requested.
class ShowProbe : public qoro::mvc::QoModule {
 public:
  ShowProbe() : QoModule("Probe") {}
  int shows = 0;

 protected:
  void OnShow() override { ++shows; }
};

class LayerTest : public ::testing::Test {
 protected:
  engine::GameObject* MakeView(const std::string& name) {
    engine::GameObject* object = scene.driver.scene().CreateObject(name, nullptr, true);
    object->AddComponent<ViewProbe>(&journal);
    return object;
  }
  engine::EventSystem& events() { return scene.driver.runtime().Get<engine::EventSystem>(); }

  glint_test::ToolkitScene scene;
  Journal journal;
};

// Children are read by sibling index. Later siblings are drawn over earlier ones, so "alert"
// covers everything and "popop" lies above "mains".
TEST_F(LayerTest, TheUiRootGetsItsSubLayersInDrawingOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < scene.rootUI->childCount(); ++i) names.push_back(scene.rootUI->GetChild(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"hides", "mains", "popop", "effec", "guide", "loads", "alert"}));
  engine::GameObject* hides = scene.Layer("hides");
  // The parking layer is inactive as well as moved aside, so whatever is parent to it is inactive
  // in the hierarchy too. HOLE must refer to this same node.
  EXPECT_FALSE(hides->activeSelf());
  EXPECT_EQ(hides->transform().localPosition(), glm::vec3(-1000, 0, 0));
  EXPECT_EQ(qoro::compui::QoCompUI::HOLE.Get(), hides->rectTransform());
  EXPECT_EQ(scene.Layer("mains")->rectTransform()->rect().size(), scene.canvas->designSize());
  EXPECT_NE(scene.Windows("alert"), nullptr);
}

TEST_F(LayerTest, OneMainViewAtATime) {
  engine::GameObject* a = MakeView("A");
  engine::GameObject* b = MakeView("B");
  scene.Send(Notf::ADD_LAYER_UI, &a->transform(), "mains");
  scene.Send(Notf::ADD_LAYER_UI, &b->transform(), "mains");
  // The old view is told to leave before the new one is told it was added: adding B gives "A rem",
  // then "B add".
  EXPECT_EQ(journal, (Journal{"A add", "A rem", "B add"}));
  EXPECT_EQ(a->parent(), scene.Layer("hides"));
  EXPECT_EQ(b->parent(), scene.Layer("mains"));

  journal.clear();
  scene.Send(Notf::ADD_LAYER_UI, &b->transform(), "mains");
  // Adding the view that is already the main one is not skipped. It goes through a full removal
  // and addition, so its hooks must cope with being run again while it stays on screen.
  EXPECT_EQ(journal, (Journal{"B rem", "B add"}));
  EXPECT_EQ(b->parent(), scene.Layer("mains"));

  // Names outside the table, and none, give the main layer without a view change.
  engine::GameObject* c = MakeView("C");
  engine::GameObject* d = MakeView("D");
  scene.Send(Notf::ADD_LAYER_UI, &c->transform(), "nowhere");
  // The payload may be the game object itself as well as its transform.
  scene.Send(Notf::ADD_LAYER_UI, d, nullptr);
  EXPECT_EQ(c->parent(), scene.Layer("mains"));
  EXPECT_EQ(d->parent(), scene.Layer("mains"));
  // C and D share the layer with B but never become the main view, so B is not parked and the
  // journal still holds just the two entries from before.
  EXPECT_EQ(scene.layer->rootUI()->mainView(), b->GetComponent<ViewProbe>());
  EXPECT_EQ(journal, (Journal{"B rem", "B add"}));

  scene.Send(Notf::ADD_LAYER_UI, c, "guide");
  EXPECT_EQ(c->parent(), scene.Layer("guide"));
  scene.Send(Notf::REM_LAYER_UI, c, "guide");
  EXPECT_EQ(c->parent(), scene.Layer("hides"));

  engine::LogCapture log;
  // A payload that is no node is reported as one logged error and the send returns normally.
  scene.Send(Notf::ADD_LAYER_UI, "not a node", "mains");
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "ADD_LAYER_UI"), 1);
}

// REM_LAYER_UI only moves the node to "hides". The window manager keeps the window in its list, so
// its count stays 1 although nothing is left in "popop".
TEST_F(LayerTest, RemovingAnOpenWindowBypassesItsManager) {
  engine::GameObject* window = scene.Build(R"({"name": "win", "rectTransform": {},
    "components": [{"type": "CanvasGroup"}, {"type": "QoWind"}]})");
  scene.Send(Notf::ADD_LAYER_UI, &window->transform(), "popop");
  EXPECT_EQ(window->parent(), scene.Layer("popop"));
  scene.Send(Notf::REM_LAYER_UI, &window->transform(), "popop");
  EXPECT_EQ(window->parent(), scene.Layer("hides"));
  EXPECT_EQ(scene.Windows()->windows().size(), 1u) << "the manager was not asked";
}

TEST_F(LayerTest, NodesAttachToTheWorldRootAndLeaveIt) {
  engine::GameObject* field = scene.driver.scene().CreateObject("field");
  field->transform().SetLocalPosition({1, 2, 3});
  scene.Send(Notf::ADD_LAYER_3D, &field->transform());
  EXPECT_EQ(field->parent(), scene.root3D);
  // Unlike UI nodes, a 3D node is not parked: it goes back to having no parent, and its local
  // position survives both moves.
  scene.Send(Notf::REM_LAYER_3D, &field->transform());
  EXPECT_EQ(field->parent(), nullptr);
  EXPECT_EQ(field->transform().localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(LayerTest, ModulesAreCreatedOnceAndShownOnEveryRequest) {
  // With false the module is created but not shown; the later request with true has to find that
  // same module.
  scene.Send(Notf::SHOW_MODULE, "Sound", false);
  EXPECT_TRUE(scene.game->HasModule("Sound"));
  scene.Send(Notf::SHOW_MODULE, "Sound", true);
  int made = 0;
  // A module made twice would leave a second root object named "Sound", which is what this count
  // would reveal.
  for (engine::GameObject* root : scene.driver.scene().roots()) made += root->name() == "Sound" ? 1 : 0;
  EXPECT_EQ(made, 1) << "shown again, not made again";

  // The probe is put into the scene by hand, so the requests reach an existing module. One false
  // and two true requests give two shows.
  auto* probe = scene.driver.scene().CreateObject("probe")->AddComponent<ShowProbe>();
  scene.Send(Notf::SHOW_MODULE, "Probe", false);
  EXPECT_EQ(probe->shows, 0);
  scene.Send(Notf::SHOW_MODULE, "Probe", true);
  scene.Send(Notf::SHOW_MODULE, "Probe", true);
  EXPECT_EQ(probe->shows, 2);

  engine::LogCapture log;
  scene.Send(Notf::SHOW_MODULE, "Nowhere", true);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "Nowhere"), 1);
}

// Positive values are lock times in seconds. Overlapping locks are counted separately, and taps
// stay blocked until the count is back to 0.
TEST_F(LayerTest, TimedLocksBlockTapsUntilTheLastOneEnds) {
  auto* button = scene
                     .Build(R"({"name": "btn", "rectTransform": {"sizeDelta": [300, 200]},
      "components": [{"type": "Image"}, {"type": "Button"}, {"type": "QoBtns", "fields": {"_voice": false}}]})",
                            scene.Layer("mains"))
                     ->GetComponent<qoro::compui::QoBtns>();
  int clicks = 0;
  button->EvtClick.Add([&](qoro::compui::QoBtns*) { ++clicks; });
  const float frame = 0.02f;
  // A tap uses up simulated time too, two frames or 0.04 s. That is why the clock stands at 0.5 +
  // 0.04 + 0.9 = 1.44 s at the second check, and at 1.44 + 0.04 + 0.6 = 2.08 s at the third.
  const auto tap = [&] { scene.driver.Tap(glint_test::ToolkitScene::Centre(&button->gameObject()), frame); };

  scene.Send(Notf::LOCK_OPER, 1.3f);
  scene.driver.AdvanceSeconds(0.5f, frame);
  scene.Send(Notf::LOCK_OPER, 1.5f);  // until 2.0 s after the first
  tap();
  EXPECT_EQ(clicks, 0);
  scene.driver.AdvanceSeconds(0.9f, frame);  // 1.44 s: the first lock is over
  EXPECT_EQ(scene.layer->lockCount(), 1);
  tap();
  EXPECT_EQ(clicks, 0);
  scene.driver.AdvanceSeconds(0.6f, frame);  // 2.08 s
  EXPECT_EQ(scene.layer->lockCount(), 0);
  tap();
  EXPECT_EQ(clicks, 1);
}

// Code -1 adds a lock without a time limit and 0 releases one, stopping at zero: after {0, 0, -1}
// the count is 1, not -1. In these cases a code below -1 also takes a single lock back to zero.
TEST_F(LayerTest, LockCodesHoldAndRelease) {
  struct Case {
    std::vector<float> codes;
    int count;
  };
  const Case cases[] = {
      {{-1, 0}, 0}, {{-1, -1}, 2}, {{-1, -1, 0}, 1}, {{0}, 0}, {{0, 0, -1}, 1}, {{-1, -2}, 0}, {{-1, -7}, 0},
  };
  // The cases share one scene, so each must release what it still holds before the next one starts
  // counting.
  for (const Case& c : cases) {
    for (float code : c.codes) scene.Send(Notf::LOCK_OPER, code);
    EXPECT_EQ(scene.layer->lockCount(), c.count) << c.codes.size() << " codes";
    EXPECT_EQ(events().enabled(), c.count == 0);
    while (scene.layer->lockCount() > 0) scene.Send(Notf::LOCK_OPER, 0);
    EXPECT_TRUE(events().enabled());
  }
}

}  // namespace
