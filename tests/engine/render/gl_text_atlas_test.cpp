/*
 * Checks how the text atlas caches rasterised lines, drops unused ones and adds pages, using the
 * atlas that belongs to the window's GL backend. A line is requested by font, pixel size and text,
 * a repeated request returns the same pointer, and unused lines age with each EndFrame.
 */
#include "engine/render/gl/gl_text_atlas.h"

#include <gtest/gtest.h>

#include "engine/render/gl/gl_render_backend.h"
#include "support/gl_fixture.h"

namespace {

using engine::gl::TextAtlas;

class TextAtlasTest : public glint_test::GlFixture {
 protected:
  TextAtlas& atlas() { return window->backend()->text(); }
  const TextAtlas::Line* Get(const std::string& text, int pixels = 32) {
    return atlas().Get("font/main", pixels, text);
  }
};

TEST_F(TextAtlasTest, LinesShareAPageAndComeBackFromTheCache) {
  const TextAtlas::Line* first = Get("第一行");
  const TextAtlas::Line* second = Get("Second line");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->texture, second->texture);
  EXPECT_GE(second->uv.x, first->uv.z) << "side by side on one shelf, not overlapping";
  EXPECT_NEAR(first->width, 3 * 32, 6) << "three full-width glyphs";
  EXPECT_EQ(atlas().drawnThisFrame(), 2);
  EXPECT_EQ(Get("第一行"), first);
  EXPECT_EQ(atlas().drawnThisFrame(), 2);
  // Null means there is nothing to draw, so callers have to test for it before reading a line.
  EXPECT_EQ(Get(""), nullptr);
  EXPECT_EQ(atlas().Get("font/none", 32, "x"), nullptr) << "a missing font draws nothing";
}

TEST_F(TextAtlasTest, UnusedLinesGoAndAnEmptyPageIsRefilledFromItsStart) {
  // Copied by value, since the line it belongs to is dropped by the loop below.
  glm::vec4 first_uv = Get("old label")->uv;
  // Runs kKeepFrames + 2 times, enough to pass the keeping limit.
  for (int i = 0; i <= TextAtlas::kKeepFrames + 1; ++i) atlas().EndFrame();
  EXPECT_EQ(atlas().lineCount(), 0u);
  const TextAtlas::Line* fresh = Get("new label");
  ASSERT_NE(fresh, nullptr);
  EXPECT_FLOAT_EQ(fresh->uv.x, first_uv.x);
  EXPECT_FLOAT_EQ(fresh->uv.y, first_uv.y);
  EXPECT_EQ(atlas().pageCount(), 1u);
}

TEST_F(TextAtlasTest, FullPagesMakeRoomOnANewOne) {
  // 100 px text makes lines about 120 px tall: eight shelves fill a 1024 page.
  for (int i = 0; i < 40; ++i) Get("行" + std::to_string(i) + " wide enough to fill", 100);
  EXPECT_GE(atlas().pageCount(), 2u);
  const TextAtlas::Line* huge = Get(std::string(200, 'W'), 64);
  ASSERT_NE(huge, nullptr);
  EXPECT_GT(huge->width, TextAtlas::kPageSize) << "a line longer than a page gets one of its own";
  EXPECT_LE(huge->uv.z, 1.0f);
}

}  // namespace
