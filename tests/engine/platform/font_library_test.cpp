/*
 * Checks that a font name standing for a list of faces measures and draws each character with the
 * first face that has it, and that changing the list takes effect at once. The fixture maps two
 * face names to installed font files and shares `faces_` with the library, so a later Set on it
 * reaches the library without rebuilding it.
 */
#include "engine/platform/font_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/assets/system_font.h"
#include "engine/platform/font_text_measurer.h"
#include "support/required_device.h"

namespace {

constexpr const char* kLatinFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr int kPixels = 40;

// The game's two faces by resource path, and a label font drawn with both: Latin first.
class FontFaceChain : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cjk = engine::FindSystemCjkFont();
    GLINT_REQUIRE_DEVICE(cjk.has_value(),
                         "no CJK font installed (scripts/packages.sh installs fonts-wqy-microhei)");
    GLINT_REQUIRE_DEVICE(std::filesystem::exists(kLatinFile),
                         "no Latin font installed (scripts/packages.sh installs fonts-quicksand)");
    // "label" has no file here, so the loader returns null for it and the name works only through
    // its list of faces.
    files_ = {{"cjk", *cjk}, {"latin", kLatinFile}};
    faces_->Set("label", {"latin", "cjk"});
    // The loader captures the fixture and reads `files_` at each call, so the library must not be
    // used after the fixture is gone.
    fonts_ = std::make_shared<engine::FontLibrary>(
        [this](const std::string& path) {
          auto it = files_.find(path);
          return it != files_.end() ? engine::LoadFontFile(it->second) : nullptr;
        },
        faces_);
  }

  std::map<std::string, std::filesystem::path> files_;
  std::shared_ptr<engine::FontFaces> faces_ = std::make_shared<engine::FontFaces>();
  std::shared_ptr<engine::FontLibrary> fonts_;
};

TEST_F(FontFaceChain, EachCharacterIsMeasuredAndDrawnByTheFirstFaceThatHasIt) {
  // Latin letters from the Latin face, Chinese ones from the CJK face, the line being the sum.
  EXPECT_EQ(fonts_->Advance("label", kPixels, U'W'), fonts_->Advance("latin", kPixels, U'W'));
  // Shows that the two faces differ on this letter; otherwise the equality above would pass with
  // either face.
  EXPECT_NE(fonts_->Advance("label", kPixels, U'W'), fonts_->Advance("cjk", kPixels, U'W'));
  EXPECT_EQ(fonts_->Advance("label", kPixels, U'星'), fonts_->Advance("cjk", kPixels, U'星'));
  const float mixed = fonts_->Width("label", kPixels, "Hi 小明");
  EXPECT_FLOAT_EQ(mixed, fonts_->Width("latin", kPixels, "Hi ") + fonts_->Width("cjk", kPixels, "小明"));
  // The first face sets the line.
  EXPECT_EQ(fonts_->LineSkip("label", kPixels), fonts_->LineSkip("latin", kPixels));

  auto drawn = fonts_->DrawLine("label", kPixels, "Hi 小明");
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(drawn->width, mixed, 2);
  int covered_right_half = 0;
  // Counts pixels whose fourth byte is above 128 in the right half, which belongs to the Chinese
  // run as long as "Hi " is the narrower part.
  for (int y = 0; y < drawn->height; ++y) {
    for (int x = drawn->width / 2; x < drawn->width; ++x)
      covered_right_half += drawn->pixels[(static_cast<std::size_t>(y) * drawn->width + x) * 4 + 3] > 128;
  }
  EXPECT_GT(covered_right_half, 40) << "the Chinese run is drawn, not left as missing boxes";
}

TEST_F(FontFaceChain, ChangingTheFacesChangesTheGenerationAndWhatIsMeasured) {
  engine::FontTextMeasurer measurer(fonts_);
  // This first call also gives the measurer a chance to keep the Latin advance, which the last
  // check after the change would expose.
  EXPECT_FLOAT_EQ(measurer.Advance("label", 64, U'W'), fonts_->Advance("latin", 64, U'W'));
  const auto before = fonts_->generation();
  faces_->Set("label", {"cjk"});
  EXPECT_NE(fonts_->generation(), before);
  EXPECT_FLOAT_EQ(measurer.Width("label", 64, "Wow"), fonts_->Width("cjk", 64, "Wow"));
  EXPECT_FLOAT_EQ(measurer.Advance("label", 64, U'W'), fonts_->Advance("cjk", 64, U'W'))
      << "no advance is kept from the old faces";
  // Without an entry a font is its own face.
  faces_->Set("label", {});
  EXPECT_FALSE(fonts_->Has("label", kPixels));
  EXPECT_TRUE(fonts_->Has("latin", kPixels));
}

}  // namespace
