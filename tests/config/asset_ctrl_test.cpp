/*
 * Checks that AssetCtrl finds window templates and tables by path, and that assets added in packs
 * answer to the last part of their name. The tests run on a headless runtime whose asset root is a
 * temporary folder, and that folder is filled before the runtime is built. AssetCtrl keeps its
 * dictionaries in static state, so the fixture resets it on both sides of a test; otherwise a pack
 * added in one test could answer a lookup in the next.
 */
#include "config/asset_ctrl.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace {

using com::qoro::core::AssetCtrl;

// A game whose asset root is a fresh folder holding one window template and one table.
class AssetCtrlTest : public ::testing::Test {
 protected:
  AssetCtrlTest() : driver_(Options(folder_)) { AssetCtrl::Reset(); }
  ~AssetCtrlTest() override { AssetCtrl::Reset(); }

  static engine::RuntimeOptions Options(const glint_test::TempFolder& folder) {
    Write(folder / "module/fight/PauseWindow.json",
          R"({"name": "PauseWindow", "children": [{"name": "panel"}]})");
    // The lists nest as sheets, rows and cells: one sheet with one row of three cells. The comma
    // at the end of "3,5," must survive loading as part of the cell.
    Write(folder / "cfgs/x.json", R"({"list": [{"list": [{"list": ["1", "3,5,", "120"]}]}]})");
    engine::RuntimeOptions options;
    options.assets_dir = folder.path().string();
    return options;
  }
  static void Write(const std::filesystem::path& file, const char* text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Must stay declared before driver_: members are built in this order, and Options(folder_)
  // writes into the folder while driver_ is being initialised. Destruction runs the other way, so
  // the driver is gone before its folder.
  glint_test::TempFolder folder_;
  engine::HeadlessDriver driver_;
  engine::AssetStore& assets() { return driver_.runtime().Get<engine::AssetStore>(); }
};

TEST_F(AssetCtrlTest, GetGoInstantiatesFreshCopiesOrSharesTheTemplate) {
  auto first = AssetCtrl::GetGo(assets(), "module/fight/PauseWindow", true);
  auto second = AssetCtrl::GetGo(assets(), "module/fight/PauseWindow", true);
  ASSERT_NE(first.instance, nullptr);
  ASSERT_NE(second.instance, nullptr);
  EXPECT_NE(first.instance, second.instance);
  EXPECT_EQ(first->scene(), &driver_.scene());
  EXPECT_NE(first->Find("panel"), nullptr);

  // With false no object is created: instance stays null and repeated calls give the same prefab
  // pointer.
  auto shared = AssetCtrl::GetGo(assets(), "module/fight/PauseWindow", false);
  EXPECT_EQ(shared.instance, nullptr);
  EXPECT_EQ(shared.prefab, AssetCtrl::GetGo(assets(), "module/fight/PauseWindow", false).prefab);
}

TEST_F(AssetCtrlTest, MissingAssetsAreEmptyAndLogged) {
  engine::LogCapture log;
  EXPECT_FALSE(AssetCtrl::GetGo(assets(), "module/fight/NoWindow", true));
  EXPECT_EQ(AssetCtrl::GetTb(assets(), "cfgs/none"), nullptr);
  EXPECT_TRUE(log.Contains("module/fight/NoWindow"));
  EXPECT_TRUE(log.Contains("cfgs/none"));
}

TEST_F(AssetCtrlTest, GetTbReadsTheTableByPath) {
  auto table = AssetCtrl::GetTb(assets(), "cfgs/x");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->name, "cfgs/x");
  ASSERT_EQ(table->list.size(), 1u);
  ASSERT_EQ(table->list[0].list.size(), 1u);
  EXPECT_EQ(table->list[0].list[0].list, (std::vector<std::string>{"1", "3,5,", "120"}));
}

TEST_F(AssetCtrlTest, PacksKeepTheFirstAssetOfANameAndSkipOtherKinds) {
  // Both names shorten to the key "x". Only the second table has a sheet, and the pointer
  // comparison below shows which one was kept.
  auto first = std::make_shared<Table>(Table{"a/x", {}});
  auto second = std::make_shared<Table>(Table{"b/x", {Sheet{}}});
  auto clip = std::make_shared<engine::AudioClip>();
  clip->path = "sound/click";
  auto atlas = std::make_shared<com::qoro::core::SpriteAtlas>();
  atlas->name = "ui/icons";
  atlas->sprites["star"] = std::make_shared<engine::Sprite>();

  AssetCtrl::AddPack(std::vector<std::shared_ptr<const Table>>{first, second});
  // The mixed pack also holds the table cfgs/x, a third claim on the key "x", so _dicTb must still
  // have one entry afterwards.
  AssetCtrl::AddPack(
      std::vector<engine::AnyAsset>{clip, std::make_shared<engine::Texture>(),
                                    AssetCtrl::GetGo(assets(), "module/fight/PauseWindow", false).prefab,
                                    engine::AssetStore::Current().LoadTable("cfgs/x")});
  AssetCtrl::AddPack(std::vector{atlas});

  EXPECT_EQ(AssetCtrl::_dicTb.at("x"), first);
  EXPECT_EQ(AssetCtrl::_dicTb.size(), 1u);
  EXPECT_EQ(AssetCtrl::GetAC("click"), clip);
  EXPECT_EQ(AssetCtrl::GetAC("win"), nullptr);
  EXPECT_EQ(AssetCtrl::_dicGo.count("PauseWindow"), 1u);
  EXPECT_EQ(AssetCtrl::GetSA("icons"), atlas);
  EXPECT_EQ(AssetCtrl::GetSP("icons", "star"), atlas->sprites["star"]);
  EXPECT_EQ(AssetCtrl::GetSP("icons", "moon"), nullptr);
  EXPECT_EQ(AssetCtrl::GetSP("none", "star"), nullptr);
}

}  // namespace
