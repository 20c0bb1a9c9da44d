/*
 * Starts the whole game on a headless driver and checks the loading overlay through the
 * notifications other modules would send. The state of three child nodes is reduced to one word,
 * so a test can follow the overlay through a sequence of shows and hides. The view's counter is
 * read directly only where hides outnumber shows.
 */
#include "modules/loading/loading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/ui/image.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/game_start.h"
#include "modules/loading/loading_ui_view.h"
#include "support/temp_folder.h"

namespace {

using mvc::Notf;

class LoadingTest : public ::testing::Test {
 protected:
  LoadingTest() : driver(Options(folder)) {
    game = modules::StartGame(driver.runtime());
    auto* module = dynamic_cast<modules::loading::Loading*>(game->GetModule("Loading").Get());
    // Stays null when the module is absent or of another type. Look() and Background() dereference
    // it unchecked, so each test asserts it first.
    view = module != nullptr ? module->view() : nullptr;
  }

  static engine::RuntimeOptions Options(const glint_test::TempFolder& folder) {
    engine::RuntimeOptions options;
    options.data_dir = folder.path().string();
    return options;
  }

  // Which look shows: "loading", "waiting", or "hidden".
  std::string Look() const {
    // The whole hierarchy is asked first, because a child's own flag can be true while its parent
    // is hidden.
    if (!view->gameObject().activeInHierarchy()) return "hidden";
    const bool back = view->gameObject().FindChild("imgBGBG")->activeSelf();
    const bool bar = view->gameObject().FindChild("comProg")->activeSelf();
    const bool wait = view->gameObject().FindChild("imgWait")->activeSelf();
    // Both looks need all three flags to agree. A half-switched overlay falls through to "mixed"
    // and fails any comparison.
    if (back && bar && !wait) return "loading";
    if (!back && !bar && wait) return "waiting";
    return "mixed";
  }

  const engine::Sprite* Background() const {
    return view->gameObject().FindChild("imgBGBG")->GetComponent<engine::Image>()->sprite().get();
  }

  // Must stand before the driver: members are built in this order, and the driver's options take
  // the folder's path. On teardown the driver goes first, while its folder still exists.
  glint_test::TempFolder folder;
  engine::HeadlessDriver driver;
  Game* game = nullptr;
  modules::loading::LoadingUIView* view = nullptr;
};

TEST_F(LoadingTest, StartsHiddenInTheLoadsLayer) {
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Look(), "hidden");
  EXPECT_EQ(view->gameObject().parent()->name(), "loads");
  EXPECT_EQ(Background(), nullptr) << "the big picture waits for the first loading look";
}

// Shows and hides are counted; the overlay takes the look of the latest show.
TEST_F(LoadingTest, NestedShowsStayUpUntilTheLastHide) {
  ASSERT_NE(view, nullptr);
  game->Send(Notf::SHOW_LOADING, std::string("LOADING"));
  EXPECT_EQ(Look(), "loading");
  ASSERT_NE(Background(), nullptr);
  EXPECT_EQ(Background()->path, "module/loading/texture/bg");
  game->Send(Notf::SHOW_LOADING, std::string("WAITING"));
  EXPECT_EQ(Look(), "waiting");
  game->Send(Notf::HIDE_LOADING);
  EXPECT_EQ(Look(), "waiting") << "one show is still outstanding";
  game->Send(Notf::HIDE_LOADING);
  EXPECT_EQ(Look(), "hidden");
  game->Send(Notf::SHOW_LOADING, std::string("NETTING"));
  EXPECT_EQ(Look(), "waiting") << "every kind but LOADING waits";
}

// The counter is not held at zero. After a stray hide it is -1, and the next show brings it to 0
// yet still displays the overlay, so visibility cannot be derived from a count above 0. The hide
// that follows takes it to -1 and hides it again.
TEST_F(LoadingTest, AHideWithNothingShownCountsBelowZero) {
  ASSERT_NE(view, nullptr);
  game->Send(Notf::HIDE_LOADING);
  EXPECT_EQ(view->nums(), -1);
  EXPECT_EQ(Look(), "hidden");
  game->Send(Notf::SHOW_LOADING, std::string("LOADING"));
  EXPECT_EQ(view->nums(), 0);
  EXPECT_EQ(Look(), "loading");
  game->Send(Notf::HIDE_LOADING);
  EXPECT_EQ(Look(), "hidden");
}

}  // namespace
