/*
 * Checks which environment variable app::SystemLocale takes its answer from, by setting the three
 * candidates for each case and comparing the result. The environment belongs to the whole process,
 * so the test saves it first and restores it last.
 */
#include "app/system_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The C library's order: LC_ALL over LC_MESSAGES over LANG, an empty one counting as unset.
TEST(SystemLocale, TheFirstSetOfLcAllLcMessagesAndLang) {
  struct Case {
    std::optional<std::string> all, messages, lang;
    std::string expected;
  } cases[] = {
      {std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh_CN.UTF-8"},
      {std::nullopt, "en_GB.UTF-8", "zh_CN.UTF-8", "en_GB.UTF-8"},
      {"fr_FR", "en_GB.UTF-8", "zh_CN.UTF-8", "fr_FR"},
      {"", "", "zh_TW", "zh_TW"},
      {std::nullopt, std::nullopt, std::nullopt, ""},
  };
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // Holds copies, since setenv may invalidate what getenv returned; an empty optional keeps unset
  // apart from set but empty.
  std::optional<std::string> kept[3];
  for (int i = 0; i < 3; ++i) {
    if (const char* value = std::getenv(names[i])) kept[i] = value;
  }
  for (const Case& c : cases) {
    const std::optional<std::string>* values[] = {&c.all, &c.messages, &c.lang};
    for (int i = 0; i < 3; ++i) {
      if (*values[i]) {
        setenv(names[i], (*values[i])->c_str(), 1);
      } else {
        // Without this, a value from the previous case would remain.
        unsetenv(names[i]);
      }
    }
    EXPECT_EQ(app::SystemLocale(), c.expected);
  }
  for (int i = 0; i < 3; ++i) {
    if (kept[i]) {
      setenv(names[i], kept[i]->c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

}  // namespace
