/*
 * Sends the bridge broken, oversized and too many host messages, and checks by log lines and paid
 * rewards that none of them disturbs a waiting video. Answer puts a text on the listener's queue
 * and runs one frame, so any complaint is in the log when it returns. A reward comes about a
 * second after its answer, which is why each check of paid follows a longer advance. The last test
 * calls the parser and the writer directly, without a runtime.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/ex_activity_listener.h"
#include "bridge/host_message.h"
#include "tests/bridge/bridge_fixture.h"

namespace {

using glint_test::BridgeTest;
using glint_test::Rewarded;

TEST_F(BridgeTest, BadHostMessagesAreLoggedOnceEachAndChangeNothing) {
  struct Case {
    std::string text;
    const char* said;  // in the one error or warning line
  };
  const Case cases[] = {
      {"null", "======================ReceiveJavaMessage erro null"},
      {"", "not JSON"},
      {"{\"cmd\":\"8\",\"flag\":\"1\"", "not JSON"},
      {"cmd=8&flag=1", "not JSON"},
      {"[\"8\",\"1\"]", "JSON array, not an object"},
      {"8", "JSON number, not an object"},
      {"\"{\\\"cmd\\\":\\\"8\\\"}\"", "JSON string, not an object"},
      {R"({"cmd":8,"flag":"1"})", "member \"cmd\" is a number, not a string"},
      {R"({"cmd":"8","flag":1})", "member \"flag\" is a number, not a string"},
      {R"({"cmd":"8","flag":null})", "member \"flag\" is null, not a string"},
      {R"({"cmd":"8","flag":["1"]})", "member \"flag\" is an array, not a string"},
      {R"({"cmd":"eight","flag":"1"})", "\"cmd\" 'eight' is not an integer"},
      {R"({"cmd":" 8","flag":"1"})", "is not an integer"},
      {R"({"cmd":"8.0","flag":"1"})", "is not an integer"},
      {R"({"cmd":"99999999999","flag":"1"})", "is not an integer"},
      {R"({"flag":"1"})", "has no \"cmd\""},
      {R"({"cmd":"-6"})", "command -6 is not one the game acts on"},
      {"{\"cmd\":\"8\",\"flag\":\"\xff\"}", "not JSON"},
  };
  Rewarded* window = MakeWindow();
  // One video waits through the whole table, so a case wrongly taken as its answer would end the
  // wait or show up as a payment.
  admg().ShowVideos(window->PayHand());
  for (const Case& c : cases) {
    // The counts below belong to this case alone only if earlier lines are dropped.
    log.Clear();
    Answer(c.text);
    EXPECT_EQ(log.Count(engine::LogLevel::kError) + log.Count(engine::LogLevel::kWarning), 1) << c.text;
    EXPECT_EQ(log.Count(c.said), 1) << c.text;
  }
  driver.AdvanceSeconds(2);
  EXPECT_EQ(window->paid, 0);
  ASSERT_TRUE(admg().videoWaiting()) << "no bad message counts as the answer";
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 1);
}

TEST_F(BridgeTest, OverlongTextsAreRefusedWhicheverWayTheyCome) {
  Rewarded* window = MakeWindow();
  admg().ShowVideos(window->PayHand());
  // Apart from its length this is a valid watched answer, so only the size check can stop it.
  const std::string padded =
      R"({"cmd":"8","flag":"1","pad":")" + std::string(ExActivityListener::kMaxMessageBytes, 'x') + "\"}";
  Answer(padded);
  admg().ReceiveJavaMessage(padded);
  // One refusal comes from the listener's queue, the other from the direct call.
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "refused: longer than 4096 bytes"), 2);
  EXPECT_EQ(log.Count("收到广告回调"), 0) << "never read";
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 0);

  // Exactly at the limit still counts.
  std::string fits = R"({"cmd":"8","flag":"1","pad":""})";
  // Two from the end is between the quotes of pad. The text has 31 bytes before filling, so with
  // the 4096 limit 4065 are inserted.
  fits.insert(fits.size() - 2, std::string(ExActivityListener::kMaxMessageBytes - fits.size(), 'x'));
  ASSERT_EQ(fits.size(), ExActivityListener::kMaxMessageBytes);
  Answer(fits);
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 1);
}

TEST_F(BridgeTest, AFloodOfAnswersInOneFrameIsCappedAndReportedOnce) {
  // Making the bridge registers the listener; until then host->listener() is null.
  admg();
  std::shared_ptr<ExActivityListener> listener = host->listener();
  const std::size_t sent = ExActivityListener::kMaxWaiting + 40;
  // No frame runs inside this loop, so nothing leaves the queue: kMaxWaiting messages fill it and
  // the other 40 are dropped.
  for (std::size_t i = 0; i < sent; ++i) listener->sendToSceno(R"({"cmd":"9"})");
  driver.Advance();
  EXPECT_EQ(static_cast<std::size_t>(log.Count("command 9 is not one")), ExActivityListener::kMaxWaiting);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "40 host messages dropped"), 1);
  log.Clear();
  listener->sendToSceno(R"({"cmd":"9"})");
  driver.Advance();
  EXPECT_EQ(log.Count("command 9 is not one"), 1) << "the queue takes messages again";
}

TEST(HostMessage, ReadsStringMembersInOrderAndKeepsTheirText) {
  bridge::HostMessage message =
      bridge::ReadHostMessage(R"( {"cmd" : "8", "flag":"1", "note":"\u89c6\u9891"} )");
  ASSERT_EQ(message.kind, bridge::HostMessage::Kind::kObject) << message.problem;
  EXPECT_EQ(message.members, (bridge::Members{{"cmd", "8"}, {"flag", "1"}, {"note", "视频"}}));
  // Written back, the blanks are gone and the escapes have become plain UTF-8.
  EXPECT_EQ(bridge::WriteHostMessage(message.members), R"({"cmd":"8","flag":"1","note":"视频"})");
  EXPECT_EQ(bridge::ReadCommand("-6"), -6);
  EXPECT_EQ(bridge::ReadCommand("+8"), std::nullopt);
  EXPECT_EQ(bridge::ReadCommand(""), std::nullopt);
}

}  // namespace
