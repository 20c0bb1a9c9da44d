/*
 * Checks the skin shop from the tap that opens it to the backgrounds it changes. Tapping an owned
 * skin puts it in use, while tapping a locked one makes the home screen open a purchase window,
 * where a watched video unlocks it. The tests follow both paths through the tiles' looks, the
 * saved text, the notifications noted by the base fixture and the textures on the home screen and
 * the play field. Restarts on the same data show what was kept.
 */
#include "modules/mainui/skin_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/managers/qo_wind_ctrl.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "mainui_windows_scene.h"
#include "modules/fight/core/skin_ctrl.h"
#include "modules/mainui/get_skin_window.h"
#include "modules/mainui/main_view.h"
#include "modules/mainui/skin_wind_item.h"
#include "modules/module_cfgs.h"

namespace {

using gamedata::DB;
using modules::mainui::GetSkinWindow;
using modules::mainui::SkinWindItem;
using modules::mainui::SkinWindow;

class SkinWindowTest : public glint_test::MainuiWindowsTest {
 protected:
  // The home screen's skin button opens the shop.
  SkinWindow* OpenSkins() {
    Tap(Home()->gameObject().Find("tops/menuL/btnSkin"));
    Settle();
    auto* window = dynamic_cast<SkinWindow*>(scene().Windows()->top());
    EXPECT_NE(window, nullptr);
    return window;
  }
  // The purchase window the home screen opened for a locked skin.
  GetSkinWindow* Purchase() {
    // The window opens with a fade after the tap, so it is given time first. The result is null if
    // another window is on top.
    Settle();
    return dynamic_cast<GetSkinWindow*>(scene().Windows()->top());
  }
  // Looked up at each call, since a restart replaces the scene and the home screen with it.
  modules::mainui::MainView* Home() {
    return scene().rootUI->GetComponentInChildren<modules::mainui::MainView>(true);
  }
  std::shared_ptr<engine::Texture> HomeBackground() {
    return Home()->gameObject().FindChild("bg")->GetComponent<engine::RawImage>()->texture();
  }
  // Comparing two textures compares their pointers, so the checks rely on the store handing out
  // the same object for the same path.
  static std::shared_ptr<engine::Texture> Skin(int uuid) {
    return engine::AssetStore::Current().LoadTexture("module/skin/bg" + std::to_string(uuid));
  }

  // Skins are numbered from 1, tiles from 0. The cast would turn a `uuid` of 0 into a huge index,
  // so it has to be at least 1.
  static SkinWindItem* Tile(const SkinWindow* window, int uuid) {
    return window->lisItem()[static_cast<std::size_t>(uuid - 1)].Get();
  }
  // Each tile as "L" locked, "O" owned or "U" in use.
  static std::string Looks(const SkinWindow* window) {
    std::string looks;
    // The lock is asked first, so a locked tile reads as "L" whatever its mark says.
    for (const auto& item : window->lisItem()) looks += item->locked() ? 'L' : item->marked() ? 'U' : 'O';
    return looks;
  }
  static std::string Stat(const SkinWindItem* item) {
    return item->gameObject().FindChild("txtStat")->GetComponent<engine::Text>()->text();
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(sent.begin(), sent.end(), line));
  }
  // The skin in use comes first, then one owned flag for each of the skins 1 to 6: "3-1-0-1-0-0-0"
  // has skin 3 in use and owns 1 and 3.
  std::string Saved() { return store().GetString("glint_box_Skin"); }
};

TEST_F(SkinWindowTest, OpeningShowsOwnedInUseAndLockedSkins) {
  DB::skin->AddSkin(3);
  DB::skin->ChangSkin(3);
  // Forgets the changes made above, so the CHANGE_SKIN counted below comes from opening the shop.
  sent.clear();
  SkinWindow* window = OpenSkins();
  ASSERT_EQ(window->lisItem().size(), 6u);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Tile(window, k)->UUID, k);
  EXPECT_EQ(Looks(window), "OLULLL");
  EXPECT_EQ(window->nows(), Tile(window, 3));
  EXPECT_EQ(Count("CHANGE_SKIN"), 1);
  EXPECT_EQ(InsertsAsked(), 1);
  EXPECT_EQ(Stat(Tile(window, 3)), "使用中");
  EXPECT_EQ(Stat(Tile(window, 1)), "已拥有");
  EXPECT_EQ(Stat(Tile(window, 2)), "未解锁");
}

TEST_F(SkinWindowTest, ChoosingAnOwnedSkinMovesTheMarkAndSurvivesARestart) {
  DB::skin->AddSkin(3);
  SkinWindow* window = OpenSkins();
  // Adding a skin does not put it in use; skin 1 keeps the mark.
  EXPECT_EQ(Looks(window), "ULOLLL");
  sent.clear();
  Tap(&Tile(window, 3)->gameObject());
  EXPECT_EQ(Looks(window), "OLULLL");
  EXPECT_EQ(DB::skin->GetSkin(), 3);
  EXPECT_EQ(Saved(), "3-1-0-1-0-0-0");
  // The tile already in use stays marked and puts itself in use again.
  Tap(&Tile(window, 3)->gameObject());
  EXPECT_EQ(Looks(window), "OLULLL");
  // One for each tap, the repeated one included.
  EXPECT_EQ(Count("CHANGE_SKIN"), 2);

  Restart(kStart + 60);
  EXPECT_EQ(DB::skin->GetSkin(), 3);
  EXPECT_EQ(Looks(OpenSkins()), "OLULLL");
}

TEST_F(SkinWindowTest, ALockedSkinIsBoughtWithAWatchedVideoOnly) {
  SkinWindow* window = OpenSkins();
  sent.clear();
  Tap(&Tile(window, 5)->gameObject());
  // The whole list is compared: a tap on a locked tile asks for the purchase and sends no
  // CHANGE_SKIN.
  EXPECT_EQ(sent, std::vector<std::string>{"SHOW_GETS_SKIN(5)"});
  GetSkinWindow* purchase = Purchase();
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->skin(), 5);
  const auto* preview = purchase->gameObject().Find("preview/imgSkin")->GetComponent<engine::RawImage>();
  EXPECT_EQ(preview->texture(), engine::AssetStore::Current().LoadTexture("module/skin/bg5"));

  Tap(purchase->gameObject().FindChild("btnADAD"));
  AnswerVideo(false);
  EXPECT_FALSE(DB::skin->Check(5));
  EXPECT_EQ(Looks(window), "ULLLLL");

  // The unwatched video left the purchase window open, so the same button serves for a second try.
  Tap(purchase->gameObject().FindChild("btnADAD"));
  AnswerVideo(true);
  EXPECT_TRUE(DB::skin->Check(5));
  // Skin 1 is still in use; the flag of skin 5 is the one that changed.
  EXPECT_EQ(Saved(), "1-1-0-0-0-1-0");
  // Owned at once in the open shop, not put in use.
  EXPECT_EQ(Looks(window), "ULLLOL");
  EXPECT_EQ(DB::skin->GetSkin(), 1);
  EXPECT_EQ(Count("CHANGE_SKIN"), 0);
  // The purchase window closed itself; the shop is on top again.
  std::vector<std::string> open;
  for (auto* shown : scene().Windows()->windows()) open.push_back(shown->windName);
  EXPECT_EQ(open, std::vector<std::string>{"skin"});

  Tap(&Tile(window, 5)->gameObject());
  EXPECT_EQ(Looks(window), "OLLLUL");
  EXPECT_EQ(DB::skin->GetSkin(), 5);
}

TEST_F(SkinWindowTest, ClosingThePurchaseWithoutAVideoSavesNothing) {
  SkinWindow* window = OpenSkins();
  Tap(&Tile(window, 2)->gameObject());
  GetSkinWindow* purchase = Purchase();
  ASSERT_NE(purchase, nullptr);
  // Taken with the purchase window already open, so the comparison covers its closing.
  const std::string before = Saved();
  Tap(purchase->gameObject().FindChild("btnHide"));
  Settle();
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Looks(window), "ULLLLL");
}

TEST_F(SkinWindowTest, AClosedShopNoLongerHearsPurchases) {
  SkinWindow* window = OpenSkins();
  Tap(window->gameObject().FindChild("btnHide"));
  Settle();
  engine::LogCapture log;
  DB::skin->AddSkin(4);  // sends "SKIN_GETS" with no shop open
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0);
  // The reopened shop takes its looks from the saved data, so it shows the skin gained while it
  // was closed.
  EXPECT_EQ(Looks(OpenSkins()), "ULLOLL");
}

// The texture on the play field's backdrop, once the field has been shown.
std::string Backdrop(glint_test::ToolkitScene& scene) {
  scene.Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
  scene.driver.AdvanceSeconds(0.5f);
  auto* ctrl = scene.root3D->GetComponentInChildren<modules::fight::core::SkinCtrl>(true);
  // A text instead of a null access, so a failed comparison shows what was absent.
  if (ctrl == nullptr) return "no backdrop";
  return ctrl->GetComponent<engine::MeshRenderer>()->material().texture_path;
}

TEST_F(SkinWindowTest, TheChosenSkinIsBothBackgroundsAlsoAfterARestart) {
  DB::skin->AddSkin(4);
  SkinWindow* window = OpenSkins();
  EXPECT_EQ(HomeBackground(), Skin(1));
  Tap(&Tile(window, 4)->gameObject());
  EXPECT_EQ(HomeBackground(), Skin(4));
  // The shop is closed before `Backdrop` switches to the play field.
  Tap(window->gameObject().FindChild("btnHide"));
  Settle();
  EXPECT_EQ(Backdrop(scene()), "module/skin/bg4");

  // Nothing is tapped in this run, so both backgrounds have to come from the saved skin.
  Restart(kStart + kDay);
  EXPECT_EQ(HomeBackground(), Skin(4));
  EXPECT_EQ(Backdrop(scene()), "module/skin/bg4");
}

}  // namespace

namespace {

// Stacked windows show one ribbon and one close button: the purchase hides the shop under it,
// and closing the purchase brings the shop back.
TEST_F(SkinWindowTest, ThePurchaseHidesTheShopUnderItUntilItCloses) {
  SkinWindow* window = OpenSkins();
  Tap(&Tile(window, 5)->gameObject());
  GetSkinWindow* purchase = Purchase();
  ASSERT_NE(purchase, nullptr);
  Settle();
  // Hidden but still in the stack, so the pointer stays valid.
  EXPECT_FALSE(window->gameObject().activeSelf());
  purchase->HideType(0);
  Settle();
  EXPECT_TRUE(window->gameObject().activeSelf());
  // The same object as before: the shop was shown again, not built anew.
  EXPECT_EQ(scene().Windows()->top(), window);
}

}  // namespace
