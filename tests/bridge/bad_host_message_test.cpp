/*
 * Sends the bridge malformed, oversized and far too many host messages, and checks that they are
 * logged without being taken as the answer to a waiting video. Messages go through the listener's
 * queue, which the next frame empties, or straight to the handler, and a test window counts
 * whether any of them paid. Reading, writing and log escaping are also tested on their own, with a
 * strict UTF-8 check that the logged lines must pass.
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
  // The cases go from text that is no JSON, through JSON of the wrong shape or member type, to a
  // well-formed object whose command is unknown. Numbers are refused even where the digits would
  // be right: cmd has to be the string "8", not the number 8.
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
  // One video waits through all the cases, so a message wrongly accepted in any of them would show
  // up as a reward or as a video no longer waiting.
  admg().ShowVideos(window->PayHand());
  for (const Case& c : cases) {
    log.Clear();
    Answer(c.text);
    // Errors and warnings are added together because the cases differ in severity; what matters is
    // one complaint per message, with the expected words in it.
    EXPECT_EQ(log.Count(engine::LogLevel::kError) + log.Count(engine::LogLevel::kWarning), 1) << c.text;
    EXPECT_EQ(log.Count(c.said), 1) << c.text;
  }
  // A reward is paid about a second after its answer, so two seconds are enough for a wrong one to
  // appear.
  driver.AdvanceSeconds(2);
  EXPECT_EQ(window->paid, 0);
  ASSERT_TRUE(admg().videoWaiting()) << "no bad message counts as the answer";
  // A proper answer still pays, which shows that the bad ones left the request intact.
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 1);
}

TEST_F(BridgeTest, OverlongTextsAreRefusedWhicheverWayTheyCome) {
  Rewarded* window = MakeWindow();
  admg().ShowVideos(window->PayHand());
  // The padding alone fills the limit, so the JSON around it pushes the message over. It is
  // otherwise valid and would pay if it were read.
  const std::string padded =
      R"({"cmd":"8","flag":"1","pad":")" + std::string(ExActivityListener::kMaxMessageBytes, 'x') + "\"}";
  Answer(padded);
  // The first copy goes through the listener and this one straight to the handler, hence two
  // refusals in the log.
  admg().ReceiveJavaMessage(padded);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "refused: longer than 4096 bytes"), 2);
  EXPECT_EQ(log.Count("收到广告回调"), 0) << "never read";
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 0);

  // Exactly at the limit still counts.
  std::string fits = R"({"cmd":"8","flag":"1","pad":""})";
  // The padding goes in before the closing quote and brace. The bare text is 31 bytes, so with a
  // limit of 4096 it takes 4065 more.
  fits.insert(fits.size() - 2, std::string(ExActivityListener::kMaxMessageBytes - fits.size(), 'x'));
  ASSERT_EQ(fits.size(), ExActivityListener::kMaxMessageBytes);
  Answer(fits);
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 1);
}

TEST_F(BridgeTest, AFloodOfAnswersInOneFrameIsCappedAndReportedOnce) {
  // Makes the bridge, which registers the listener fetched on the next line.
  admg();
  std::shared_ptr<ExActivityListener> listener = host->listener();
  const std::size_t sent = ExActivityListener::kMaxWaiting + 40;
  // No frame runs during the loop, so the messages pile up and the last 40 find the queue full.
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
  EXPECT_EQ(bridge::WriteHostMessage(message.members), R"({"cmd":"8","flag":"1","note":"视频"})");
  EXPECT_EQ(bridge::ReadCommand("-6"), -6);
  EXPECT_EQ(bridge::ReadCommand("+8"), std::nullopt);
  EXPECT_EQ(bridge::ReadCommand(""), std::nullopt);
}

}  // namespace

namespace {

// True when `text` is well-formed UTF-8 (the checker the log escaping must satisfy).
bool ValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // C0 and C1 could only begin overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
    // cannot begin a character, so all of these give length 0.
    const std::size_t n = c < 0x80                 ? 1
                          : c >= 0xC2 && c <= 0xDF ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    // For the last byte of the text this reads the byte itself. That is harmless, because the
    // leads tested below have already been found to have their following bytes.
    const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
    // E0 and F0 with a low second byte are overlong, ED above 9F is a surrogate (ED A0 80 would be
    // U+D800), and F4 above 8F is past U+10FFFF.
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F))
      return false;
    i += n;
  }
  return true;
}

TEST(HostLogText, InvalidUtf8AndControlBytesAreEscaped) {
  struct Case {
    std::string text;
    std::string logged;
  };
  // A backslash is doubled so that a logged \xFF can only stand for an escaped byte. The literal
  // with \xff is split because the b after it would be read as another hex digit.
  const Case cases[] = {
      {"{\"cmd\":\"8\"}", "{\"cmd\":\"8\"}"},
      {"视频", "视频"},
      {"a\xff"
       "b",
       "a\\xFFb"},
      {"cut \xe8\xa7", "cut \\xE8\\xA7"},
      {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
      {"line\n[error] forged", "line\\x0A[error] forged"},
      {"back\\slash", "back\\\\slash"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bridge::LogSafe(c.text), c.logged);
    EXPECT_TRUE(ValidUtf8(bridge::LogSafe(c.text)));
  }
}

// Whatever the host sends, every line the bridge logs is valid UTF-8 on one line.
TEST_F(BridgeTest, HostTextReachesTheLogEscaped) {
  admg();
  // The last text is also over the length limit, so the refusal line is checked along with the
  // parse errors.
  for (const std::string& text :
       {std::string("{\"cmd\":\"8\",\"flag\":\"\xff\"}"), std::string("\xfe\xfe not json"),
        std::string("{\"cmd\":\"9\xc3\"}"), std::string("{\"cmd\":\"x\",\"k\":\"\xe4\xb8\"}"),
        std::string(5000, '\xff')}) {
    log.Clear();
    Answer(text);
    // Without a logged line the loop below would check nothing.
    ASSERT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) {
      EXPECT_TRUE(ValidUtf8(line.text)) << line.text;
      EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
  }
}

}  // namespace
