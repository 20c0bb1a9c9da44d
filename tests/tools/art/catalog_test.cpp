/*
 * Feeds small JSON families to ExpandFamily and compares the sprites and error texts it appends to
 * a Catalog. Good input must leave the error list empty, while broken input must add one message
 * and leave the neighbouring sprite listed. The last test also goes through LoadCatalog, with a
 * manifest path that cannot be opened.
 */
#include "tools/art/catalog.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using tools::art::Catalog;
using tools::art::ExpandFamily;

// The "for" list turns the first entry into two sprites, so the catalog holds dots/1, dots/2 and
// plain, in that order.
TEST(ArtCatalog, ExpandsVariablesRecipesAndForLists) {
  // The nearest definition of a variable wins. For dots/2, "pad" is 1 from the sprite rather than
  // 3 from the family, and "ink" is #00FF00 from its "for" item.
  const json family = R"({
    "vars": {"ink": "#FF0000", "pad": 3},
    "recipes": {"dot": [{"shape": "circle", "fill": "$ink", "inset": "$pad"}]},
    "sprites": [
      {"path": "dots/{n}", "about": "dot {n}", "size": [8, "$h"], "border": [1, 2, 3, 4], "use": "dot",
       "vars": {"pad": 1},
       "for": [{"n": 1, "h": 4}, {"n": 2, "h": 6, "ink": "#00FF00"}]},
      {"path": "plain", "size": [5, 5], "texture": true,
       "layers": [{"use": "dot", "vars": {"pad": 2}}, {"shape": "rect", "fill": "$ink"}]}
    ]})"_json;
  Catalog catalog;
  ExpandFamily(family, "f.json", catalog);

  // The text after << is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(catalog.errors.empty()) << catalog.errors.front();
  ASSERT_EQ(catalog.sprites.size(), 3u);
  const auto& second = catalog.sprites[1];
  EXPECT_EQ(second.path, "dots/2");
  EXPECT_EQ(second.about, "dot 2");
  EXPECT_EQ(second.height, 6);
  EXPECT_EQ(second.border, glm::vec4(1, 2, 3, 4));
  // "$pad" stands alone in its string and comes out as the number 1, not as the text "1".
  EXPECT_EQ(second.layers, json::parse(R"([{"shape": "circle", "fill": "#00FF00", "inset": 1}])"));
  EXPECT_EQ(catalog.sprites[0].layers[0]["fill"], "#FF0000");
  EXPECT_EQ(second.origin, "f.json: sprites[0] for[1] (dots/2)");

  const auto& plain = catalog.sprites[2];
  EXPECT_TRUE(plain.texture);
  EXPECT_EQ(plain.layers.size(), 2u);
  // The variables beside "use" apply to that one recipe call, so "pad" is 2 here.
  EXPECT_EQ(plain.layers[0]["inset"], 2);
}

// Each broken entry is reported once, naming the file, the entry and the fault, and the good
// entry around it is still listed.
TEST(ArtCatalog, ReportsEachBrokenEntryAndKeepsTheRest) {
  struct Case {
    const char* entry;
    const char* fault;
  };
  const Case cases[] = {
      {R"({"path": "x", "size": [4], "layers": []})", "\"size\" must be [width, height]"},
      {R"({"path": "x", "size": [0, 4], "layers": []})", "width must be a whole number"},
      {R"({"size": [4, 4], "layers": []})", "\"path\" is missing"},
      {R"({"path": "../x", "size": [4, 4], "layers": []})", "must stay inside the asset root"},
      {R"({"path": "x", "size": [4, 4], "layers": [{"fill": "$nope"}]})", "unknown variable '$nope'"},
      {R"({"path": "x", "size": [4, 4], "use": "missing"})", "unknown recipe 'missing'"},
      {R"({"path": "x", "size": [4, 4], "colour": "#FFF", "layers": []})", "unknown key 'colour'"},
      {R"({"path": "x", "size": [4, 4], "border": [1, 2], "layers": []})",
       "\"border\" must be [left, bottom, right, top]"},
      {R"({"path": "x", "size": [4, 4]})", "neither \"layers\" nor \"use\""},
      {R"({"path": "x", "size": [4, 4], "vars": {"a": "$b", "b": "$a"}, "layers": [{"fill": "$a"}]})",
       "loop"},
  };
  for (const Case& c : cases) {
    // The good entry comes first, which puts the broken one at sprites[1] in the message.
    json family = json::object();
    family["sprites"] =
        json::array({json::parse(R"({"path": "good", "size": [2, 2], "layers": []})"), json::parse(c.entry)});
    Catalog catalog;
    ExpandFamily(family, "f.json", catalog);
    // Stops the test on a wrong count, because errors[0] is read next.
    ASSERT_EQ(catalog.errors.size(), 1u) << c.entry;
    EXPECT_NE(catalog.errors[0].find("f.json: sprites[1]"), std::string::npos) << catalog.errors[0];
    EXPECT_NE(catalog.errors[0].find(c.fault), std::string::npos) << catalog.errors[0];
    ASSERT_EQ(catalog.sprites.size(), 1u) << c.entry;
    EXPECT_EQ(catalog.sprites[0].path, "good");
  }
}

TEST(ArtCatalog, ManifestProblemsNameTheFile) {
  const Catalog missing = tools::art::LoadCatalog("/nonexistent/art.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("/nonexistent/art.json: cannot open"), std::string::npos);

  // An array has no "sprites" list, so the family is refused as a whole with one error.
  Catalog notAFamily;
  ExpandFamily(json::array(), "list.json", notAFamily);
  ASSERT_EQ(notAFamily.errors.size(), 1u);
  EXPECT_NE(notAFamily.errors[0].find("list.json"), std::string::npos);
}

}  // namespace
