/*
 * Finds a CJK font installed on the machine and loads it by file path, and checks that an absent
 * file gives null and one error.
 */
#include "engine/assets/system_font.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/required_device.h"

namespace {

TEST(SystemFont, FindsAndReadsTheCjkFont) {
  auto file = engine::FindSystemCjkFont();
  // The result depends on the machine, so this must come before the optional is dereferenced.
  GLINT_REQUIRE_DEVICE(file.has_value(),
                       "no CJK font installed (scripts/packages.sh installs fonts-wqy-microhei)");
  auto font = engine::LoadFontFile(*file);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->file, file->string());
  ASSERT_GE(font->bytes.size(), 4u);
  // A TrueType collection starts with its tag.
  if (file->extension() == ".ttc") {
    // Only collections carry this tag, so other font files skip the check.
    EXPECT_EQ(std::string(font->bytes.begin(), font->bytes.begin() + 4), "ttcf");
  }
}

TEST(SystemFont, AMissingFontFileIsOneError) {
  engine::LogCapture log;
  EXPECT_EQ(engine::LoadFontFile("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "font '/nonexistent/font.ttf': cannot open"), 1);
}

}  // namespace
