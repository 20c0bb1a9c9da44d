/*
 * Checks app::BotHost by feeding it host messages as text and reading back what it leaves behind.
 * The first test counts ticks between a video ask and the answer that appears at the listener,
 * with two asks overlapping so that their countdowns must run independently. The second gives the
 * host a folder and reads the event file line by line. Time passes for the host through Tick
 * alone, so the tests need no clock or engine driver.
 */
#include "app/bot_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/const.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_message.h"
#include "support/temp_folder.h"

namespace {

std::string Ask(int cmd) { return bridge::WriteHostMessage({{"cmd", std::to_string(cmd)}}); }

// A video is answered as watched exactly kAnswerFrames ticks after the ask, on the caller's
// thread; other messages get no answer.
TEST(BotHost, AnswersEachVideoAFixedNumberOfFramesAfterItsAsk) {
  app::BotHost host;
  auto listener = std::make_shared<ExActivityListener>();
  host.setListener(listener);
  host.receiveScenoMessage(Ask(Const::CMD_SHOW_VIEDO));
  // Neither this other command nor the malformed text below may produce an arrival; the single
  // arrival at the first deadline proves both.
  host.receiveScenoMessage(Ask(Const::CMD_SHOW_VIEDO + 100));
  host.receiveScenoMessage("not a message");
  // Runs one tick short of the deadline; the Tick after the loop is number kAnswerFrames.
  for (int frame = 1; frame < app::BotHost::kAnswerFrames; ++frame) {
    host.Tick();
    // Asked after tick 10, this one is due ten ticks after the first answer: nine silent ticks
    // below, then the tenth brings it.
    if (frame == 10) host.receiveScenoMessage(Ask(Const::CMD_SHOW_VIEDO));
    ASSERT_TRUE(listener->TakeArrivals().empty()) << "answered early, at frame " << frame;
  }
  host.Tick();
  const auto first = listener->TakeArrivals();
  ASSERT_EQ(first.size(), 1u);
  const bridge::HostMessage answer = bridge::ReadHostMessage(first[0].text);
  ASSERT_NE(answer.Find("cmd"), nullptr);
  EXPECT_EQ(bridge::ReadCommand(*answer.Find("cmd")), Const::CMD_CLOSE_VIEDO);
  ASSERT_NE(answer.Find(std::string(Const::FLAG)), nullptr);
  EXPECT_EQ(*answer.Find(std::string(Const::FLAG)), Const::FLAG_TRUE);
  for (int frame = 0; frame < 9; ++frame) host.Tick();
  EXPECT_TRUE(listener->TakeArrivals().empty());
  host.Tick();
  EXPECT_EQ(listener->TakeArrivals().size(), 1u);
  EXPECT_EQ(host.answered(), 2);
}

}  // namespace

namespace {

// The bot's host keeps the analytics events as the desktop host does, one JSON line each.
TEST(BotHost, WritesAnalyticsToTheDataFolder) {
  glint_test::TempFolder folder;
  app::BotHost host(folder.path());
  host.receiveScenoMessage(
      bridge::WriteHostMessage({{"cmd", "30"}, {"ID", "xiayiguan3"}, {"Key", ""}, {"Value", ""}}));
  // A video ask between two events must leave no line, so two entries are expected below.
  host.receiveScenoMessage(Ask(Const::CMD_SHOW_VIEDO));
  host.receiveScenoMessage(
      bridge::WriteHostMessage({{"cmd", "30"}, {"ID", "huoqutili3"}, {"Key", "key"}, {"Value", "value"}}));
  std::ifstream file(folder / "analytics.jsonl");
  std::vector<std::string> ids;
  for (std::string line; std::getline(file, line);) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    ids.push_back(event.value("ID", "") + "|" + event.value("key", "") + "|" + event.value("value", ""));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"xiayiguan3||", "huoqutili3|key|value"}));
}

}  // namespace
