/*
 * Turns lists of argument strings into run settings and checks both outcomes. A good list gives a
 * result that holds the parsed options; a bad one gives an empty result and puts the reason in the
 * caller's error string. Each test parses its own list, so none depends on another.
 */
#include "engine/platform/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ParsesEveryFlag) {
  std::string error;
  auto line = engine::ParseCommandLine({"--headless", "--frames", "100", "--seed", "9", "--size", "1080x2340",
                                        "--notch", "80", "--data-dir", "/tmp/d", "--host", "skip"},
                                       error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->runtime.headless);
  EXPECT_EQ(line->frames, 100);
  EXPECT_EQ(line->runtime.seed, 9u);
  EXPECT_EQ(line->runtime.width, 1080);
  EXPECT_EQ(line->runtime.height, 2340);
  EXPECT_EQ(line->runtime.notch, 80);
  EXPECT_EQ(line->runtime.data_dir, "/tmp/d");
  EXPECT_EQ(line->runtime.host, "skip");
}

// A program's own flags come back in order, values included; the engine's are taken out.
TEST(CommandLine, HandsBackWhatIsNotTheEngines) {
  std::string error;
  std::vector<std::string> rest;
  // Passing `rest` makes unknown arguments go to the caller instead of failing the parse. Without
  // it an unknown flag is an error, as "--wat" is below.
  auto line =
      engine::ParseCommandLine({"--field", "12", "--seed", "3", "--bot", "--size", "300x600"}, error, &rest);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->runtime.seed, 3u);
  EXPECT_EQ(line->runtime.width, 300);
  EXPECT_EQ(rest, (std::vector<std::string>{"--field", "12", "--bot"}));
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
  // Covers missing values, text in place of a number, half a size, a zero width, an unknown flag,
  // a negative count and a host name that is not accepted.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "ten"}, {"--size", "1080"}, {"--size", "0x10"},
      {"--wat"},    {"--frames", "-1"},  {"--host"},         {"--host", "desktop"}};
  for (const auto& args : cases) {
    // Declared inside the loop so that a message from an earlier row cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(engine::ParseCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace

namespace {

TEST(CommandLine, OpensAWindowUnlessHeadless) {
  std::string error;
  auto line = engine::ParseCommandLine({"--size", "1080x1920"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_FALSE(line->runtime.headless);
}

}  // namespace
