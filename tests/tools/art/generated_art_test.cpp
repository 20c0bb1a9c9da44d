// Checks on what the build painted into the asset root, against the descriptions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/temp_folder.h"
#include "tools/art/generator.h"
#include "tools/art/png_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The static local is loaded on the first call and then shared by every test here, so the manifest
// is read once. Callers get a const reference and cannot alter what a later test sees.
const tools::art::Catalog& ShippedArtCatalog() {
  static const tools::art::Catalog catalog = tools::art::LoadCatalog(GLINT_ART_MANIFEST);
  return catalog;
}

// A file that cannot be opened comes back as an empty string, not as an error, so callers that
// need the file to exist must check for that themselves.
std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedArt, DescriptionsHaveNoErrors) {
  for (const auto& e : ShippedArtCatalog().errors) ADD_FAILURE() << e;
  EXPECT_FALSE(ShippedArtCatalog().sprites.empty());
}

// Paths the game's code builds from numbers and names; templates name the rest.
TEST(ShippedArt, CoversThePathsTheCodeAsksFor) {
  std::set<std::string> paths;
  for (const auto& s : ShippedArtCatalog().sprites) paths.insert(s.path);
  std::vector<std::string> wanted;
  for (int i = 1; i <= 5; ++i) wanted.push_back("module/common/texture/tool" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) wanted.push_back("module/mainui/texture/rank_" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) wanted.push_back("module/skin/bg" + std::to_string(i));
  for (const char* strip : {"module/common/texture/num_white/", "module/common/texture/num_gold/"}) {
    for (const char* c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "slash"})
      wanted.push_back(std::string(strip) + c);
  }
  // A non-fatal check, so one run lists all the missing paths instead of stopping at the first.
  for (const auto& path : wanted) EXPECT_TRUE(paths.contains(path)) << path;
}

TEST(ShippedArt, EverySpriteIsPaintedAtItsDeclaredSize) {
  for (const auto& sprite : ShippedArtCatalog().sprites) {
    const auto image = tools::art::ReadPng(fs::path(GLINT_GENERATED_ROOT) / (sprite.path + ".png"));
    // ReadPng answers width 0 for a file it cannot read, so stop here before comparing sizes that
    // mean nothing.
    ASSERT_GT(image.width, 0) << sprite.path << " was not generated";
    EXPECT_EQ(image.width, sprite.width) << sprite.path;
    EXPECT_EQ(image.height, sprite.height) << sprite.path;
    std::size_t visible = 0;
    // Counts pixels that are not fully transparent. Alpha is the fourth byte of each RGBA group: a
    // 4x4 picture has 64 bytes, and the loop visits 3, 7, ... 63.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) visible += image.rgba[i] > 0;
    EXPECT_GT(visible, 0u) << sprite.path << " is blank";
  }
}

TEST(ShippedArt, SlicedSpritesHaveSidecarsWithBordersInsideThePicture) {
  int sliced = 0;
  for (const auto& sprite : ShippedArtCatalog().sprites) {
    const fs::path file = fs::path(GLINT_GENERATED_ROOT) / (sprite.path + ".sprite.json");
    if (!sprite.border) {
      // Without a border, only a pivot calls for a sidecar. The equality works both ways: a
      // missing sidecar fails, and so does a needless one.
      EXPECT_EQ(fs::exists(file), sprite.pivot.has_value()) << sprite.path;
      continue;
    }
    ++sliced;
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const json sidecar = json::parse(in);
    EXPECT_EQ(sidecar["rect"], json::array({0, 0, sprite.width, sprite.height})) << sprite.path;
    const auto& b = sidecar["border"];
    ASSERT_EQ(b.size(), 4u) << sprite.path;
    // Same order as SpriteDescription::border, so the horizontal pair is entries 0 and 2 and the
    // vertical pair is 1 and 3.
    const float left = b[0], bottom = b[1], right = b[2], top = b[3];
    // Checked one by one because a negative border could hide in the sums below: -5 and 10 add up
    // to 5, which would pass for a picture 6 wide.
    for (float v : {left, bottom, right, top}) EXPECT_GE(v, 0) << sprite.path;
    // Something must be left in the middle to stretch.
    EXPECT_LT(left + right, sprite.width) << sprite.path;
    EXPECT_LT(bottom + top, sprite.height) << sprite.path;
  }
  // If no sprite had a border, the loop would skip all the border checks and still pass.
  EXPECT_GT(sliced, 0);
}

TEST(ShippedArt, PaintingAgainGivesTheSameBytes) {
  glint_test::TempFolder again;
  const auto result = tools::art::Generate(ShippedArtCatalog(), again.path().string());
  for (const auto& e : result.errors) ADD_FAILURE() << e;
  ASSERT_FALSE(result.written.empty());
  // The names in `written` are relative to the output root, so the same name finds both the fresh
  // file and the built one.
  for (const auto& file : result.written) {
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the binary
    // contents of both files.
    EXPECT_TRUE(FileBytes(again.path() / file) == FileBytes(fs::path(GLINT_GENERATED_ROOT) / file))
        << file << " differs";
  }
}

TEST(ShippedArt, ReadmeListsEveryPath) {
  const std::string readme = FileBytes(GLINT_ART_README);
  ASSERT_FALSE(readme.empty());
  for (const auto& sprite : ShippedArtCatalog().sprites) {
    // The backticks make the whole path match; without them a listed `bg10` would also satisfy a
    // search for `bg1`.
    EXPECT_NE(readme.find("`" + sprite.path + "`"), std::string::npos)
        << sprite.path << " is missing from tools/art/README.md";
  }
}

TEST(ArtGenerator, ABrokenSpriteIsReportedAndTheOthersAreWritten) {
  tools::art::Catalog catalog;
  catalog.fonts = ShippedArtCatalog().fonts;
  // The bad sprite sits between two good ones, and its own first layer is valid, so the test shows
  // that work goes on after a failure and that the message points at the right layer, counting
  // from zero.
  tools::art::ExpandFamily(json::parse(R"({"sprites": [
      {"path": "ok/a", "size": [4, 4], "layers": [{"fill": "#FFFFFF"}]},
      {"path": "bad/b", "size": [4, 4], "layers": [{"fill": "#FFFFFF"}, {"shape": "blob"}]},
      {"path": "ok/c", "size": [6, 2], "border": [1, 0, 1, 0], "layers": [{"fill": "#FFFFFF"}]}]})"),
                           "t.json", catalog);
  glint_test::TempFolder out;
  const auto result = tools::art::Generate(catalog, out.path().string());
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].find("t.json: sprites[1] (bad/b): layers[1]: unknown shape 'blob'"),
            std::string::npos)
      << result.errors[0];
  // Files appear in catalog order, each picture before its sidecar. Only ok/c has a border, hence
  // the single sidecar.
  EXPECT_EQ(result.written, (std::vector<std::string>{"ok/a.png", "ok/c.png", "ok/c.sprite.json"}));
  EXPECT_FALSE(fs::exists(out.path() / "bad/b.png"));
}

}  // namespace
