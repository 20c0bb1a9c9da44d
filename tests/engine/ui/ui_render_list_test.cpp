/*
 * Builds small UI trees and checks the list of draw items made from them: order, pixel geometry,
 * colour, clip rect and text. An item holds no geometry or text itself but points into arrays of
 * the list, through a range of indices or a text index, and leads back to its object through
 * `source`. Positions and sizes in the list are in screen pixels, so the expected values are
 * canvas units times 1.44.
 */
#include "engine/ui/ui_render_list.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::UiDrawItem;

struct UiRenderListTest : ::testing::Test {
  glint_test::UiFixture f{1080, 2340};  // 1.44 pixels per unit

  Image* Panel(const std::string& name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
    return f.Node(name, min, size, parent)->AddComponent<Image>();
  }

  std::vector<std::string> Order(const engine::UiRenderList& list) {
    std::vector<std::string> names;
    for (const UiDrawItem& item : list.items) names.push_back(item.source->gameObject().name());
    return names;
  }

  // Returns the first item of that name, as a reference into the list. A missing name records a
  // failure and falls back to the first item, so the list must not be empty.
  const UiDrawItem& Item(const engine::UiRenderList& list, const std::string& name) {
    for (const UiDrawItem& item : list.items) {
      if (item.source->gameObject().name() == name) return item;
    }
    ADD_FAILURE() << "no item for " << name;
    return list.items.front();
  }
};

TEST_F(UiRenderListTest, ItemsComeInHierarchyOrderInScreenPixels) {
  Image* back = Panel("back", {100, 200}, {300, 100});
  Panel("child", {0, 0}, {10, 10}, &back->gameObject());
  Panel("front", {0, 0}, {10, 10});
  GameObject* hidden = f.Node("hidden", {0, 0}, {10, 10});
  hidden->AddComponent<Image>();
  // An inactive object adds no item, so "hidden" is absent from the order below.
  hidden->SetActive(false);

  const engine::UiRenderList& list = f.ui.BuildRenderList();
  EXPECT_EQ(Order(list), (std::vector<std::string>{"back", "child", "front"}));

  const UiDrawItem& item = list.items[0];
  // Six indices make two triangles. The bounds are taken over all of them, so the check does not
  // depend on the order of the corners.
  ASSERT_EQ(item.index_count, 6u);
  // The bounds start inside out, so that the first vertex sets both.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (std::uint32_t i = item.first_index; i < item.first_index + item.index_count; ++i) {
    lo = glm::min(lo, list.vertices[list.indices[i]].position);
    hi = glm::max(hi, list.vertices[list.indices[i]].position);
  }
  // The panel spans 100..400 by 200..300 in canvas units; times 1.44 that is 144..576 by 288..432.
  EXPECT_NEAR(lo.x, 144.0f, 1e-3f);
  EXPECT_NEAR(lo.y, 288.0f, 1e-3f);
  EXPECT_NEAR(hi.x, 576.0f, 1e-3f);
  EXPECT_NEAR(hi.y, 432.0f, 1e-3f);
  EXPECT_FALSE(item.clipped);
}

TEST_F(UiRenderListTest, CanvasGroupAlphaMultiplies) {
  GameObject* window = f.Node("window", {0, 0}, {400, 400});
  GameObject* panel = f.Node("panel", {0, 0}, {400, 400}, window);
  Image* icon = Panel("icon", {0, 0}, {10, 10}, panel);
  // The icon's own alpha of 0.8 is a factor as well: two groups at 0.5 give 0.5 * 0.5 * 0.8 = 0.2.
  // When the inner group ignores its parents, 0.5 * 0.8 = 0.4 remains.
  icon->SetColor(engine::Color{1, 0.5f, 0.25f, 0.8f});
  auto* outer = window->AddComponent<CanvasGroup>();
  auto* inner = panel->AddComponent<CanvasGroup>();

  struct Case {
    float outer, inner;
    bool ignore_parents;
    float alpha;
  };
  const Case cases[] = {
      {1.0f, 1.0f, false, 0.8f},
      {0.5f, 1.0f, false, 0.4f},
      {0.5f, 0.5f, false, 0.2f},
      {0.5f, 0.5f, true, 0.4f},  // the inner group ignores the outer one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner << (c.ignore_parents ? " ignoring" : ""));
    outer->SetAlpha(c.outer);
    inner->SetAlpha(c.inner);
    inner->SetIgnoreParentGroups(c.ignore_parents);
    const engine::UiRenderList& list = f.ui.BuildRenderList();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_NEAR(list.items[0].color.a, c.alpha, 1e-6f);
    // Groups scale alpha only; the colour channels pass through unchanged.
    EXPECT_FLOAT_EQ(list.items[0].color.g, 0.5f);
    // AlphaFor gives the product of the groups without the icon's own colour, hence the division
    // by 0.8.
    EXPECT_NEAR(CanvasGroup::AlphaFor(icon->gameObject()), c.alpha / 0.8f, 1e-6f);
  }

  outer->SetAlpha(0);
  // The last case left this flag on, which would shield the icon from the outer group's zero. With
  // it off, a total alpha of 0 removes the item from the list instead of drawing it invisibly.
  inner->SetIgnoreParentGroups(false);
  EXPECT_TRUE(f.ui.BuildRenderList().items.empty());
}

TEST_F(UiRenderListTest, MasksGiveTheirChildrenAClipRect) {
  Image* view = Panel("view", {100, 100}, {200, 200});
  view->gameObject().AddComponent<engine::Mask>();
  Image* content = Panel("content", {0, 0}, {500, 500}, &view->gameObject());
  content->gameObject().AddComponent<engine::Mask>();
  Panel("deep", {150, 150}, {500, 500}, &content->gameObject());
  Panel("outside", {0, 0}, {10, 10});

  const engine::UiRenderList& list = f.ui.BuildRenderList();
  // A mask clips what is below it, not its own graphic, and siblings outside it are untouched.
  EXPECT_FALSE(Item(list, "view").clipped);
  EXPECT_FALSE(Item(list, "outside").clipped);
  const UiDrawItem& clipped = Item(list, "content");
  ASSERT_TRUE(clipped.clipped);
  // The clip is the view's rect in pixels: 100 * 1.44 = 144 from the left and 200 * 1.44 = 288
  // wide.
  EXPECT_NEAR(clipped.clip.x, 144.0f, 1e-3f);
  EXPECT_NEAR(clipped.clip.width, 288.0f, 1e-3f);
  // Nested masks intersect: the content mask is larger, so the view's rect still rules.
  const UiDrawItem& deep = Item(list, "deep");
  ASSERT_TRUE(deep.clipped);
  // "deep" starts at canvas 250 and overlaps the view only up to 300. Its clip is still the whole
  // view rect, because an item's own bounds do not narrow it.
  EXPECT_EQ(deep.clip, clipped.clip);

  // Without its graphic the view drops out of the list, but its children stay. The references
  // taken above are not used after this rebuild.
  view->gameObject().GetComponent<engine::Mask>()->SetShowMaskGraphic(false);
  EXPECT_EQ(Order(f.ui.BuildRenderList()), (std::vector<std::string>{"content", "deep", "outside"}));
}

TEST_F(UiRenderListTest, TextRunsCarryTheirLaidOutLines) {
  GameObject* node = f.Node("label", {100, 100}, {200, 100});
  auto* text = node->AddComponent<engine::Text>();
  text->SetText("关卡 Level");
  text->SetFontSize(40);
  text->SetColor(engine::Color::Hex(0xFF0000));
  text->SetHorizontalAlign(engine::HorizontalAlign::kLeft);

  const engine::UiRenderList& list = f.ui.BuildRenderList();
  ASSERT_EQ(list.items.size(), 1u);
  ASSERT_EQ(list.items[0].kind, UiDrawItem::Kind::kText);
  const engine::UiTextRun& run = list.texts[list.items[0].text_index];
  EXPECT_EQ(run.text, "关卡 Level");
  EXPECT_EQ(run.font, "font/main");
  // The font size stays in canvas units, while pixel_size is 40 * 1.44 = 57.6.
  EXPECT_FLOAT_EQ(run.font_size, 40);
  EXPECT_NEAR(run.pixel_size, 57.6f, 1e-3f);
  EXPECT_NEAR(run.rect.x, 144.0f, 1e-3f);
  EXPECT_EQ(list.items[0].color, engine::Color::Hex(0xFF0000));
  // Estimated widths: two wide characters (80) + space (12) + "Level" (110) = 202 > 200.
  ASSERT_EQ(run.lines.size(), 2u);
  // The whole string stays in run.text, but the space where it breaks belongs to neither line.
  EXPECT_EQ(run.lines[0].text, "关卡");
  EXPECT_EQ(run.lines[1].text, "Level");
  // The line rects are in pixels like the run's own rect, and y grows upwards, so the first line
  // has the larger y.
  EXPECT_NEAR(run.lines[0].rect.x, 144.0f, 1e-3f);
  EXPECT_GT(run.lines[0].rect.y, run.lines[1].rect.y);
}

}  // namespace
