/*
 * Drives the loader through its public calls against real files in a temporary folder and a
 * headless runtime, so that the asynchronous path from request to callback runs as it would in a
 * program. A request only moves forward when the driver advances a frame, so each test that waits
 * for an outcome issues its load, steps frames and then looks at the callbacks, the log and the
 * cached asset. The fixture gives every test its own folder and runtime, while the loader is
 * reached through its shared accessor.
 */
#include "framework/net/qo_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"

namespace {

using qoro::net::QoLoader;
using qoro::net::core::LoaderCore;

// A runtime on a throw-away asset root holding one small table, read a few bytes per frame.
class QoLoaderTest : public ::testing::Test {
 protected:
  static std::filesystem::path MakeRoot() {
    static int count = 0;
    // The process id keeps test processes running side by side apart, and the count keeps the
    // tests within one process apart.
    auto dir = std::filesystem::temp_directory_path() /
               ("glint_loader_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
    std::filesystem::create_directories(dir / "cfgs");
    std::ofstream(dir / "cfgs" / "tiny.json") << R"({"list": [{"list": [{"list": ["1", "2"]}]}]})";
    return dir;
  }
  engine::RuntimeOptions Options() const {
    engine::RuntimeOptions options;
    options.assets_dir = root.string();
    return options;
  }
  // The body runs after the members are built, so the driver's runtime already exists when the
  // current store is asked for. The table is 44 bytes long, so at 16 a frame it needs three reads
  // (16, 32, 44).
  QoLoaderTest() { engine::AssetStore::Current().SetAsyncBudget(16); }
  ~QoLoaderTest() override { std::filesystem::remove_all(root); }

  // Declaration order matters here: Options() reads root, so root must be built before driver, and
  // the loader is fetched only once a runtime is there.
  const std::filesystem::path root = MakeRoot();
  engine::HeadlessDriver driver{Options()};
  QoLoader& loader = QoLoader::Ins();
};

TEST_F(QoLoaderTest, ProgressEveryFrameThenSuccessAndTheCachedAsset) {
  std::vector<std::string> journal;
  std::vector<float> fractions;
  loader.LoadDiscrete(
      "cfgs/tiny", [&] { journal.push_back("done"); },
      [&](float fraction) {
        fractions.push_back(fraction);
        journal.push_back("progress");
      },
      [&] { journal.push_back("error"); });
  // The cap of 30 frames makes a load that never completes fail the checks below instead of
  // hanging the test.
  for (int frame = 0; frame < 30 && (journal.empty() || journal.back() != "done"); ++frame) driver.Advance();

  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "done");
  ASSERT_GE(fractions.size(), 3u) << "a small read budget spreads the load over frames";
  EXPECT_EQ(journal[journal.size() - 2], "progress") << "the completion frame reports progress first";
  EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
  EXPECT_LT(fractions.front(), 1.0f);

  auto table = loader.GetRes<const engine::TableAsset>("cfgs/tiny");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(loader.GetRes<engine::Texture>("cfgs/tiny"), nullptr) << "a table is no texture";
  loader.RemRes("cfgs/tiny");
  EXPECT_EQ(loader.GetRes<const engine::TableAsset>("cfgs/tiny"), nullptr);

  // The request's callbacks went with it: a later event from its loader calls nothing.
  auto* core = loader.gameObject().GetComponentInChildren<LoaderCore>();
  ASSERT_NE(core, nullptr);
  // Taken after the asset was removed, so any growth past this count can only come from the event
  // dispatched by hand.
  const std::size_t heard = fractions.size();
  core->DispatchEvent(qoro::core::events::QoEvent(qoro::core::events::QoEvent::PROGRESS, 0.5f));
  driver.Advance(3);
  EXPECT_EQ(fractions.size(), heard);
}

TEST_F(QoLoaderTest, LoadersAreNamedByCountUnlessNamed) {
  loader.LoadDiscrete("cfgs/tiny");
  loader.LoadDiscrete("cfgs/other", {}, {}, {}, "mine");
  // The count includes the loader that was given a name, so the third request becomes number 3,
  // not 2.
  loader.LoadDiscrete("cfgs/third");
  std::vector<std::string> names;
  for (int i = 0; i < loader.gameObject().childCount(); ++i)
    names.push_back(loader.gameObject().GetChild(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Laoder1", "mine", "Laoder3"}));
}

TEST_F(QoLoaderTest, AMissingPathReportsAnIOError) {
  int done = 0;
  int errors = 0;
  engine::LogCapture log;
  loader.LoadDiscrete(
      "cfgs/nowhere", [&] { ++done; }, {}, [&] { ++errors; });
  driver.Advance(5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(log.Count("加载失败cfgs/nowhere"), 1);
  EXPECT_EQ(log.Count("离散加载器:Laoder1 path:cfgs/nowhere IO错误"), 1);
  EXPECT_EQ(loader.GetRes<const engine::TableAsset>("cfgs/nowhere"), nullptr);

  // The path is free again.
  loader.LoadDiscrete("cfgs/nowhere", {}, {}, [&] { ++errors; });
  // errors runs on from the first request, so 2 means that this request also ran and failed by
  // itself, rather than being refused as a duplicate.
  driver.Advance(5);
  EXPECT_EQ(errors, 2);
}

TEST_F(QoLoaderTest, ASecondLoadOfAPathStillLoadingIsRefused) {
  int first = 0;
  int second = 0;
  loader.LoadDiscrete("cfgs/tiny", [&] { ++first; });
  // Capturing starts after the first request, so the single error counted below belongs to the
  // second one.
  engine::LogCapture log;
  loader.LoadDiscrete("cfgs/tiny", [&] { ++second; });
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "cfgs/tiny"), 1);
  driver.Advance(30);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // The refused request left no loader object behind; the one child belongs to the first request.
  EXPECT_EQ(loader.gameObject().childCount(), 1);
}

TEST(QoLoader, ChangeURLWritesSeparatorsAsSlashes) {
  EXPECT_EQ(QoLoader::ChangeURL("module\\fight/PauseWindow"), "module/fight/PauseWindow");
}

}  // namespace
