/*
 * Paints small layer lists, written as JSON text, through Render and checks single pixels of the
 * resulting Canvas. Boxes are chosen so that the expected coverage of a pixel can be worked out by
 * hand. Canvas keeps premultiplied colours, so the tests read colour through a helper that divides
 * by alpha. Faulty layers are expected to throw, and the last test uses Canvas directly to check
 * its conversion to bytes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/art/generator.h"

namespace {

using nlohmann::json;
using tools::art::Canvas;

// The font set is built once from the shipped manifest and reused by each call to Paint.
tools::art::FontSet& Fonts() {
  static tools::art::FontSet fonts(tools::art::LoadCatalog(GLINT_ART_MANIFEST).fonts);
  return fonts;
}

// Lets exceptions from Render pass through, which LayerFaultsNameTheLayer relies on.
Canvas Paint(int width, int height, const char* layers) {
  tools::art::SpriteDescription sprite;
  sprite.path = "test";
  sprite.width = width;
  sprite.height = height;
  sprite.layers = json::parse(layers);
  return tools::art::Render(sprite, Fonts());
}

float Alpha(const Canvas& c, int x, int y) { return c.At(x, y).a; }

// Straight colour of a pixel, 0..255 per channel.
std::array<int, 3> Rgb(const Canvas& c, int x, int y) {
  // Stored channels are multiplied by alpha, so half-covered red is held as 0.5 and 0.5 / 0.5 *
  // 255 gives back 255. A clear pixel has no colour to recover and is returned as black, which
  // avoids dividing by zero.
  const auto& p = c.At(x, y);
  if (p.a <= 0) return {0, 0, 0};
  return {static_cast<int>(std::lround(p.r / p.a * 255)), static_cast<int>(std::lround(p.g / p.a * 255)),
          static_cast<int>(std::lround(p.b / p.a * 255))};
}

TEST(ArtPainter, FillsExactlyTheBoxWithSoftenedEdges) {
  // The box is [x, y, width, height], so it spans x from 2 to 7.5 and y from 2 to 6. Row 6 is the
  // first one below it.
  const Canvas c = Paint(10, 10, R"([{"box": [2, 2, 5.5, 4], "fill": "#FF0000"}])");
  EXPECT_FLOAT_EQ(Alpha(c, 3, 3), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(c, 1, 3), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(c, 3, 6), 0.0f);
  EXPECT_NEAR(Alpha(c, 7, 3), 0.5f, 0.01f);  // the box ends half-way across this column
  EXPECT_EQ(Rgb(c, 3, 3), (std::array<int, 3>{255, 0, 0}));
}

TEST(ArtPainter, OutsideStrokeSurroundsTheFill) {
  // The fill spans 4 to 8 on both axes and the stroke adds 2 pixels outside it. Column 2 is
  // therefore the first stroked column and column 1 stays clear.
  const Canvas c = Paint(
      12, 12, R"([{"box": [4, 4, 4, 4], "fill": "#FFFFFF", "stroke": {"width": 2, "color": "#0000FF"}}])");
  EXPECT_EQ(Rgb(c, 5, 5), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(Rgb(c, 2, 5), (std::array<int, 3>{0, 0, 255}));
  EXPECT_FLOAT_EQ(Alpha(c, 2, 5), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(c, 1, 5), 0.0f);
}

TEST(ArtPainter, StrokeWithoutFillLeavesTheMiddleClear) {
  // The inset leaves a shape from 4 to 16, and the inside stroke takes its outer 2 pixels. Column
  // 4 is stroke, while the centre must stay empty.
  const Canvas c = Paint(
      20, 20, R"([{"inset": 4, "fill": "none", "stroke": {"width": 2, "color": "#FFFFFF", "align": "inside"},
                                      "shadow": {"blur": 1, "color": "#000000"}}])");
  EXPECT_FLOAT_EQ(Alpha(c, 4, 10), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(c, 10, 10), 0.0f);  // neither paint nor shadow fills the hole
}

TEST(ArtPainter, ClipKeepsALayerInsideAnEarlierOne) {
  // The first layer is painted fully transparent, so the second can only be limited by its shape
  // and not by its visible paint.
  const Canvas c = Paint(10, 10, R"([{"name": "left", "box": [0, 0, 5, 10], "fill": "#00000000"},
                                      {"fill": "#00FF00", "clip": "left"}])");
  EXPECT_FLOAT_EQ(Alpha(c, 2, 5), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(c, 7, 5), 0.0f);
}

TEST(ArtPainter, DropShadowFallsOnTheOffsetSide) {
  // The box covers rows 5 to 10 and its shadow, moved down by 4, covers rows 9 to 14. Row 13
  // therefore shows shadow alone, and row 3 lies above both.
  const Canvas c = Paint(20, 20, R"([{"box": [5, 5, 10, 6], "fill": "#FFFFFF",
                                      "shadow": {"offset": [0, 4], "color": "#000000"}}])");
  EXPECT_EQ(Rgb(c, 10, 13), (std::array<int, 3>{0, 0, 0}));
  EXPECT_FLOAT_EQ(Alpha(c, 10, 13), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(c, 10, 3), 0.0f);
}

TEST(ArtPainter, LinearGradientRunsBetweenItsStops) {
  // An odd height puts the centre of row 50 exactly half-way, at 50.5 / 101 = 0.5, where the grey
  // is about 128. The end rows are sampled half a pixel inside the gradient, hence the small
  // tolerances.
  const Canvas c = Paint(4, 101, R"([{"fill": {"linear": ["#000000", "#FFFFFF"]}}])");
  EXPECT_LE(Rgb(c, 1, 0)[0], 3);
  EXPECT_NEAR(Rgb(c, 1, 50)[0], 128, 3);
  EXPECT_GE(Rgb(c, 1, 100)[0], 252);
}

TEST(ArtPainter, FiguresFitTheirBox) {
  for (const char* shape : {"star", "heart", "circle"}) {
    const std::string layers =
        std::string(R"([{"shape": ")") + shape + R"(", "box": [10, 10, 40, 40], "fill": "#FFFFFF"}])";
    const Canvas c = Paint(60, 60, layers.c_str());
    EXPECT_FLOAT_EQ(Alpha(c, 30, 32), 1.0f) << shape;
    float outside = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        // The box runs from 10 to 50. Pixels 9 and 50 are left out of the check, which allows one
        // pixel of softened edge on each side.
        if (x < 9 || y < 9 || x > 50 || y > 50) outside = std::max(outside, Alpha(c, x, y));
      }
    }
    EXPECT_EQ(outside, 0.0f) << shape;
  }
}

TEST(ArtPainter, IconGlyphFillsItsBoxAndHolesStayOpen) {
  // The "circle outline" icon is a ring with a hollow middle; "solid" fills it.
  const Canvas ring = Paint(
      64, 64, R"([{"shape": "text", "font": "icons", "glyph": "f10c", "inset": 4, "fill": "#FFFFFF"}])");
  const Canvas solid = Paint(
      64, 64,
      R"([{"shape": "text", "font": "icons", "glyph": "f10c", "inset": 4, "solid": true, "fill": "#FFFFFF"}])");
  // The inset puts the top of the glyph near row 4, so row 6 falls within the band of the ring.
  EXPECT_FLOAT_EQ(Alpha(ring, 32, 6), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(ring, 32, 32), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(solid, 32, 32), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(ring, 1, 32), 0.0f);
}

TEST(ArtPainter, LayerFaultsNameTheLayer) {
  struct Case {
    const char* layers;
    const char* fault;
  };
  // The "clip" case shows that order matters: the named layer exists, but only after the layer
  // that refers to it.
  const Case cases[] = {
      {R"([{"shape": "blob"}])", "layers[0]: unknown shape 'blob'"},
      {R"([{}, {"fill": "red"}])", "layers[1]: fill: expected a colour"},
      {R"([{"clip": "later"}, {"name": "later"}])", "layers[0]: \"clip\": no earlier layer is named 'later'"},
      {R"([{"shape": "text", "font": "sans", "glyph": "f005"}])", "has no glyph for U+F005"},
      {R"([{"shape": "text", "font": "serif", "text": "a"}])", "unknown font 'serif'"},
      {R"([{"fil": "#FFFFFF"}])", "layers[0]: unknown key 'fil'"},
      {R"([{"picture": "module/common/texture/star"}])", "\"picture\" names another sprite"},
  };
  for (const Case& c : cases) {
    try {
      Paint(8, 8, c.layers);
      // Reached only when Paint did not throw, so a fault that is silently accepted fails the
      // test.
      ADD_FAILURE() << "no error for " << c.layers;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(ArtCanvas, ClearEdgesTakeTheColourOfTheirNeighbours) {
  Canvas c(3, 1);
  c.Blend(0, 0, {1, 0, 0, 1}, 1.0f);
  const auto rgba = c.ToRgba8();
  // Still fully transparent, but red rather than black, so filtering draws no dark fringe.
  EXPECT_EQ(rgba[4 + 3], 0);
  EXPECT_EQ(rgba[4 + 0], 255);
  // Blue may be 1 instead of 0, because edge bleeding raises each borrowed channel to at least 1.
  EXPECT_LE(rgba[4 + 2], 1);
}

}  // namespace
