#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/autoplay.h"
#include "app/bot_driver.h"
#include "app/bot_host.h"
#include "app/game_state.h"
#include "app/launch.h"
#include "bridge/host_player.h"
#include "engine/core/headless_driver.h"
#include "gamedata/db.h"
#include "support/temp_folder.h"

namespace {

// A slow player: it answers every window at once but thinks half a minute before each tap on
// the field, so the level's clock runs out before the field is cleared.
class SlowOnTheField final : public app::BotDriver {
 public:
  static constexpr int kThinkFrames = 60 * 30;

  explicit SlowOnTheField(engine::HeadlessDriver& driver) : frames_(driver) {}
  void Advance(int frames) override { frames_.Advance(frames); }
  void PointerDown(glm::vec2 at) override {
    dropped_ = false;
    if (OnTheBareField()) {
      frames_.Advance(kThinkFrames);
      // The clock may have run out meanwhile: the tap meant for the field is not made.
      dropped_ = !OnTheBareField();
    }
    if (!dropped_) frames_.PointerDown(at);
  }
  void PointerUp(glm::vec2 at) override {
    if (!dropped_) frames_.PointerUp(at);
  }

 private:
  static bool OnTheBareField() {
    const nlohmann::json state = nlohmann::json::parse(app::GameStateJson());
    return state["main"] == "FightUIView" && state["popop"].empty() && state["alert"].empty();
  }

  app::HeadlessBotDriver frames_;
  bool dropped_ = false;
};

std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

// The clock runs out: autoplay watches the rescue video once (more time on the clock), and
// when the clock runs out again it declines, the level starting again at the cost of one power.
TEST(AutoplayTimeOver, TheRescueVideoOnceThenTheDeclineRestartsTheLevel) {
  glint_test::TempFolder data;
  engine::RuntimeOptions runtime;
  runtime.data_dir = data.path().string();
  engine::HeadlessDriver driver(runtime);
  auto host = std::make_shared<app::BotHost>();
  driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
  app::AppOptions options;
  options.field = 2;
  ASSERT_NE(app::Launch(driver.runtime(), options), nullptr);
  const int power = gamedata::DB::time->GetPower();

  SlowOnTheField player(driver);
  testing::internal::CaptureStdout();
  const int code = app::Autoplay(player, host, false).Play(1);
  const std::vector<nlohmann::json> lines = JsonLines(testing::internal::GetCapturedStdout());

  EXPECT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 2u) << "a level line and the summary";
  const nlohmann::json& level = lines[0];
  EXPECT_EQ(level["level"], 2);
  EXPECT_EQ(level["result"], "time_over");
  EXPECT_EQ(level["rescues"], 1);
  EXPECT_GT(level["taps"], 0);
  EXPECT_EQ(gamedata::DB::comm->Levs(), 2) << "the level was not won";
  const nlohmann::json state = nlohmann::json::parse(app::GameStateJson());
  EXPECT_EQ(state["main"], "FightUIView") << "the level starts again";
  EXPECT_TRUE(state["popop"].empty()) << state.dump();
  EXPECT_EQ(gamedata::DB::time->GetPower(), power - 1) << "the restart after the decline costs one power";
}

}  // namespace
