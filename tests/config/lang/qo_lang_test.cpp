/*
 * Checks how QoLang turns a key and its arguments into text, and what it returns when the key, the
 * format or the arguments do not fit. A failed lookup still yields something to show: the key
 * itself if it is unknown, or the unformatted text if formatting fails, with one log line however
 * often it is repeated. Each fixture test starts from the table loaded in SetUp, which replaces
 * the one before it. The locale test at the end needs no table.
 */
#include "config/lang/qo_lang.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "support/tables.h"

namespace {

using qoro::lang::QoLang;

class QoLangText : public ::testing::Test {
 protected:
  void SetUp() override {
    QoLang::InitLang(glint_test::MakeTable("lang/cn", {{"FightLevs", "第"},
                                                       {"Pair", "{0}与{1}"},
                                                       {"Again", "{1}{0}{1}"},
                                                       {"Braces", "{{0}}"},
                                                       {"Broken", "{0"},
                                                       {"Padded", "{0:>6}|{1:.2f}"},
                                                       {"Wide", "{0:2147483647}"},
                                                       {"Precise", "{0:.999999999}"},
                                                       {"Dynamic", "{0:{1}}"}}));
  }
};

TEST_F(QoLangText, FormatsPositionalArguments) {
  EXPECT_EQ(QoLang::Get("FightLevs") + std::to_string(12), "第12");
  EXPECT_EQ(QoLang::Get("Pair", "甲", 2), "甲与2");
  EXPECT_EQ(QoLang::Get("Again", 1, "x"), "x1x");
  // Doubled braces are an escape for a single one, so "{{0}}" comes out as "{0}" and takes no
  // argument.
  EXPECT_EQ(QoLang::Get("Braces"), "{0}") << "formatting applies without arguments too";
}

TEST_F(QoLangText, MissingKeyYieldsTheKeyWithOneWarning) {
  engine::LogCapture log;
  EXPECT_EQ(QoLang::Get("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(QoLang::Get("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning, "NoSuchKey"), 1);
}

TEST_F(QoLangText, BadFormatOrTooFewArgumentsYieldTheRawText) {
  engine::LogCapture log;
  EXPECT_EQ(QoLang::Get("Broken", 1), "{0");
  // Text is never half filled: with no argument for {1}, the whole pattern comes back and "only"
  // is dropped.
  EXPECT_EQ(QoLang::Get("Pair", "only"), "{0}与{1}");
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "\"Broken\""), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "\"Pair\""), 1);
}

TEST_F(QoLangText, FieldsWiderThanAnyTextYieldTheRawTextWithOneError) {
  // Ordinary widths still work: {0:>6} pads 7 with five spaces, and {1:.2f} turns 1.5 into 1.50.
  EXPECT_EQ(QoLang::Get("Padded", 7, 1.5), "     7|1.50");
  for (const char* key : {"Wide", "Precise", "Dynamic"}) {
    SCOPED_TRACE(key);
    engine::LogCapture log;
    // "Dynamic" takes its width from the second argument, here 2147483647, while the other two
    // carry their large number in the pattern. The raw patterns are under 20 characters, so the
    // size check below would catch any padded output.
    const std::string raw = QoLang::Get(key, 1.0, 2147483647);
    EXPECT_EQ(QoLang::Get(key, 1.0, 2147483647), raw);
    EXPECT_LT(raw.size(), 20u);
    EXPECT_EQ(log.Count(engine::LogLevel::kError, std::string("key \"") + key + "\""), 1);
  }
}

TEST_F(QoLangText, SecondInitReplacesTheTableAndRepeatedKeysKeepTheFirst) {
  engine::LogCapture log;
  QoLang::InitLang(glint_test::MakeTable("lang/cn", {{"COMBO", "连击"}, {"COMBO", "again"}}));
  EXPECT_EQ(QoLang::Get("COMBO"), "连击");
  EXPECT_EQ(QoLang::Get("FightLevs"), "FightLevs");
  // Rows count from 0, so row 1 is the second "COMBO". The first text stays, and "FightLevs" from
  // the SetUp table is no longer known.
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "lang/cn: row 1 repeats key \"COMBO\""), 1);
}

// The first start's edition from the system's language: Chinese for zh in any spelling, English
// for any other language, nothing when the system names none.
TEST(QoLangLocale, ChineseForZhEnglishOtherwiseNothingWithoutALanguage) {
  struct Case {
    const char* locale;
    std::optional<std::string> edition;
  };
  // The language part is compared whole and without regard to case: "ZH-hk" is Chinese, but "zha"
  // is another language and gives English. "C" and "POSIX" name no language, with or without an
  // encoding suffix.
  const Case cases[] = {
      {"zh_CN.UTF-8", "cn"},     {"zh_TW", "cn"},         {"zh-Hans-CN", "cn"}, {"zh", "cn"},
      {"ZH-hk", "cn"},           {"en_US.UTF-8", "en"},   {"en-GB", "en"},      {"fr_FR@euro", "en"},
      {"zu_ZA", "en"},           {"ja-JP", "en"},         {"zha", "en"},        {"C", std::nullopt},
      {"C.UTF-8", std::nullopt}, {"POSIX", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QoLang::FromLocale(c.locale), c.edition) << c.locale;
  EXPECT_EQ(QoLang::Known("EN"), "en");
  EXPECT_EQ(QoLang::Known("english"), std::nullopt);
}

}  // namespace
