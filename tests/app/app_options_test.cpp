/*
 * Checks how command-line arguments become app options: which mode they select, which values they
 * carry, and which combinations are refused. Both tests call ParseAppOptions directly on argument
 * lists; one reads the options it returns, the other expects none and a filled error text.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

namespace {

using app::Mode;

TEST(AppOptions, OneModeFromTheGamesFlagsAndTheEnginesOptionsBeside) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
  } cases[] = {
      {{}, Mode::kGame},
      {{"--field", "12", "--size", "1080x2340"}, Mode::kGame},
      {{"--headless", "--field", "12", "--bot", "--seed", "1"}, Mode::kBot},
      {{"--autoplay", "3", "--field", "2"}, Mode::kAutoplay},
      {{"--gallery", "--state"}, Mode::kGallery},
  };
  // The table covers the mode alone. No arguments, or just a field and size, mean the normal game,
  // and --state beside --gallery leaves the mode as it is.
  for (const Case& c : cases) {
    std::string error;
    auto options = app::ParseAppOptions(c.args, error);
    // ASSERT ends the test here on a failed parse, since the next line dereferences the result.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, c.mode) << testing::PrintToString(c.args);
  }
  std::string error;
  auto options =
      app::ParseAppOptions({"--headless", "--field", "12", "--bot", "--seed", "1", "--state"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->field, 12);
  EXPECT_TRUE(options->state);
  EXPECT_TRUE(options->engine.runtime.headless);
  EXPECT_EQ(options->engine.runtime.seed, 1u);
  EXPECT_EQ(options->engine.runtime.lang, "");
  // The language code is accepted in capitals and stored in lower case.
  EXPECT_EQ(app::ParseAppOptions({"--lang", "EN", "--state"}, error)->engine.runtime.lang, "en");
}

TEST(AppOptions, RefusesWhatCannotBePlayedWithAReason) {
  // The cases mix missing values, values out of range or of the wrong kind, and flags that do not
  // go together. --bot is refused without the field it has in the first test, and in "--seed
  // --field" the second flag must not be taken as the seed.
  const std::vector<std::vector<std::string>> cases = {{"--field", "0"},
                                                       {"--field", "-3"},
                                                       {"--field"},
                                                       {"--field", "x"},
                                                       {"--bot"},
                                                       {"--autoplay", "0"},
                                                       {"--gallery", "--field", "2"},
                                                       {"--wat"},
                                                       {"--seed", "--field"},
                                                       {"--lang"},
                                                       {"--lang", "fr"},
                                                       {"--lang", "--state"},
                                                       {"--adverts", "gap=soon"},
                                                       {"--adverts"}};
  for (const auto& args : cases) {
    std::string error;
    // EXPECT lets the loop go on after a failure, so one run reports every wrongly accepted list,
    // printed with its arguments.
    EXPECT_FALSE(app::ParseAppOptions(args, error)) << testing::PrintToString(args);
    EXPECT_FALSE(error.empty()) << testing::PrintToString(args);
  }
}

}  // namespace
