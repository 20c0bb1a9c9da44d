// A child process plays window actions and is killed with SIGKILL at random moments; after
// each kill the saved data must be what the child last reported, or what the action under
// way was about to make of it: never half of one action.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "modules/common/award_window.h"
#include "modules/common/shop_item.h"
#include "modules/common/shop_window.h"
#include "modules/fight/main/pause_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/unlock_window.h"
#include "modules/fight/main/window_fixture.h"

namespace {

using gamedata::DB;
using namespace modules::fight::main;
using namespace modules::common;

// level, stars, power, tools 1 to 4
using State = std::vector<int>;

State Now() {
  return {DB::comm->Levs(), DB::star->Star(), DB::time->GetPower(), DB::tool->Get(1),
          DB::tool->Get(2), DB::tool->Get(3), DB::tool->Get(4)};
}

std::string Line(const char* kind, const State& state) {
  std::ostringstream out;
  out << kind;
  for (int value : state) out << ' ' << value;
  out << '\n';
  return out.str();
}

State Saved(const std::filesystem::path& file) {
  engine::KeyValueStore store(file);
  std::string power = store.GetString(gamedata::DBTime::_saveKeys_Power, "0-5");
  return {store.GetInt(gamedata::DBComm::_saveKeys_Levs, 1),
          store.GetInt(gamedata::DBStar::_saveKeys_Star, 0),
          std::stoi(power.substr(power.find('-') + 1)),
          store.GetInt("glint_box_Tool1", 1),
          store.GetInt("glint_box_Tool2", 1),
          store.GetInt("glint_box_Tool3", 1),
          store.GetInt("glint_box_Tool4", 1)};
}

// The child: wins with the next button (chests taken), buys a shop pack, leaves by pause.
class Player : public glint_test::WindowTest {
 public:
  explicit Player(const std::filesystem::path& data) : WindowTest(data) {}
  void TestBody() override {}

  [[noreturn]] void Play(int fd) {
    auto say = [fd](const std::string& text) {
      if (write(fd, text.data(), text.size()) < 0) _exit(3);
    };
    say(Line("done", Now()));
    for (int round = 0;; ++round) {
      State plan = Now();
      plan[0] += 1;
      plan[1] += 4;
      say(Line("plan", plan));
      RestultWindow* wind = Open<RestultWindow>(RestultWindow::PATH, 4);
      for (int i = 0; i < 400 && IsOpen(wind); ++i) {
        scene.driver.Advance(1);
        auto windows = scene.Windows()->windows();
        if (auto* award = dynamic_cast<AwardWindow*>(windows.back())) {
          scene.driver.AdvanceSeconds(0.3f);
          plan[award->toolUUID() == 5 ? 2 : 2 + award->toolUUID()] += 1;
          say(Line("plan", plan));
          Tap("btnSure", &award->gameObject());
        } else if (auto* unlock = dynamic_cast<UnlockWindow*>(windows.back())) {
          Tap("btnSure", &unlock->gameObject());
        } else if (windows.back() == wind && i > 90) {
          Tap("btnNext", &wind->gameObject());
        }
      }
      scene.driver.AdvanceSeconds(0.3f);
      say(Line("done", Now()));

      ShopWindow* shop = Open<ShopWindow>(ShopWindow::PATH);
      plan = Now();
      plan[2] += 1;
      plan[3 + round % 4] += 2;
      say(Line("plan", plan));
      Tap(shop->items()[static_cast<std::size_t>(round % 4)]->buys());
      AwaitVideo();
      say(Line("done", Now()));
      scene.Windows()->Clear();
      scene.driver.AdvanceSeconds(0.3f);

      PauseWindow* pause = Open<PauseWindow>(PauseWindow::PATH);
      plan = Now();
      plan[2] -= 1;
      say(Line("plan", plan));
      Tap("btnHome", &pause->gameObject());
      scene.driver.AdvanceSeconds(0.3f);
      say(Line("done", Now()));
    }
  }
};

// The child: a level won, the result window left open (the player never acts on it) while
// power recovers, a point now and then, and is spent again once full.
class Waiter : public glint_test::WindowTest {
 public:
  explicit Waiter(const std::filesystem::path& data) : WindowTest(data) {}
  void TestBody() override {}

  [[noreturn]] void Play(int fd) {
    auto say = [fd](const std::string& text) {
      if (write(fd, text.data(), text.size()) < 0) _exit(3);
    };
    say(Line("done", Now()));
    State plan = Now();
    plan[0] += 1;
    plan[1] += 4;
    say(Line("plan", plan));
    RestultWindow* wind = Open<RestultWindow>(RestultWindow::PATH, 4);
    for (int i = 0; i < 200; ++i) {
      scene.driver.Advance(1);
      if (auto* unlock = dynamic_cast<UnlockWindow*>(scene.Windows()->top()))
        Tap("btnSure", &unlock->gameObject());
      if (auto* award = dynamic_cast<AwardWindow*>(scene.Windows()->top())) {
        scene.driver.AdvanceSeconds(0.3f);
        plan = Now();
        plan[award->toolUUID() == 5 ? 2 : 2 + award->toolUUID()] += 1;
        say(Line("plan", plan));
        Tap("btnSure", &award->gameObject());
      }
    }
    if (!IsOpen(wind)) _exit(4);
    say(Line("done", Now()));
    for (;;) {
      plan = Now();
      const bool full = DB::time->GetPower() >= gamedata::DBTime::POWER_MAX;
      plan[2] += full ? -3 : 1;
      say(Line("plan", plan));
      if (full) {
        DB::time->ChangePower(-3);
      } else {
        // The clock moves on by one recovery period, and the home screen's tick applies it.
        DB::time->_powerTime -= gamedata::DBTime::POWER_REC;
        DB::time->GetRecover();
      }
      say(Line("done", Now()));
      scene.driver.Advance(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

// Children are killed with SIGKILL at random moments, ten times; after each kill the saved data
// must be what the child last reported done, or one of the plans it said since.
template <class Child>
void KillAndCheck(std::uint32_t seed, int least_actions) {
  glint_test::TempFolder folder;
  const std::filesystem::path file = folder / engine::KeyValueStore::kFileName;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> wait_ms(20, 400);
  int actions = 0;
  int mid_action = 0;
  for (int run = 0; run < 10; ++run) {
    int pipe_fd[2];
    ASSERT_EQ(pipe(pipe_fd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fd[0]);
      Child player(folder.path());
      player.Play(pipe_fd[1]);
    }
    close(pipe_fd[1]);
    // The random moment counts from the child's first line, not from its start-up, so a busy
    // machine that starts the game slowly still kills it in the middle of its actions.
    std::string said;
    char buffer[4096];
    for (ssize_t n;
         said.find('\n') == std::string::npos && (n = read(pipe_fd[0], buffer, sizeof buffer)) > 0;) {
      said.append(buffer, static_cast<std::size_t>(n));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (ssize_t n; (n = read(pipe_fd[0], buffer, sizeof buffer)) > 0;)
      said.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fd[0]);

    // The last finished state, and the plans said since: a win's save and then its chest's
    // award are two actions under one report, so each plan is a whole state of its own.
    std::optional<State> done;
    std::vector<State> plans;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string kind;
      words >> kind;
      State state;
      for (int value; words >> value;) state.push_back(value);
      if (state.size() != 7) continue;  // a line cut by the kill
      if (kind == "done") {
        done = state;
        plans.clear();
        ++actions;
      } else {
        plans.push_back(state);
      }
    }
    if (!done) continue;  // killed before it said anything
    const State saved = Saved(file);
    const bool planned = std::find(plans.begin(), plans.end(), saved) != plans.end();
    EXPECT_TRUE(saved == *done || planned)
        << "run " << run << ": saved " << ::testing::PrintToString(saved) << ", last done "
        << ::testing::PrintToString(*done) << ", planned since " << ::testing::PrintToString(plans);
    if (planned && saved != *done) ++mid_action;
  }
  EXPECT_GT(actions, least_actions) << "the child got far enough to be killed in the middle of things";
  std::printf("kill test: %d actions reported, %d kills after an action's writes but before its report\n",
              actions, mid_action);
}

TEST(KillConsistency, EveryActionIsSavedWholeOrNotAtAll) { KillAndCheck<Player>(20240611, 10); }

// What happens while a window is open (power recovering) is saved at once, not held back
// until the player acts on the window.
TEST(KillConsistency, PowerRecoveredWhileTheResultWindowIsOpenIsKept) { KillAndCheck<Waiter>(20241230, 10); }

}  // namespace
