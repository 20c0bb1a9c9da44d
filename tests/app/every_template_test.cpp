// Every object template of the built asset root, built with the component types the game and
// its gallery register: a type nobody registered is left out with one logged line, which here
// fails the template it is in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/template_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "modules/game_start.h"

namespace {

// Resource paths of the object templates under `root`: every .json but the tables (cfgs/,
// lang/) and the sprite sidecars.
std::vector<std::string> TemplatePaths(const std::filesystem::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Tables, texts, sprite sidecars and the list of kinds are data, not templates.
    if (relative.starts_with("cfgs/") || relative.starts_with("lang/") ||
        relative.ends_with(".sprite.json") || relative == "element/kinds.json")
      continue;
    paths.push_back(relative.substr(0, relative.size() - 5));
  }
  return paths;
}

TEST(EveryTemplate, NamesOnlyRegisteredComponentTypes) {
  const std::filesystem::path root = GLINT_TEST_ASSET_ROOT;
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  modules::RegisterGameComponents(registry);
  gallery::RegisterGalleryComponents(registry);
  engine::RuntimeOptions options;
  options.assets_dir = root.string();
  engine::HeadlessDriver driver(options);
  engine::AssetStore& store = driver.runtime().Get<engine::AssetStore>();

  const std::vector<std::string> paths = TemplatePaths(root);
  ASSERT_GT(paths.size(), 100u) << "the element kinds alone are 120 templates under " << root;
  for (const std::string& path : paths) {
    engine::LogCapture log;
    auto loaded = store.LoadTemplate(path);
    ASSERT_NE(loaded, nullptr) << path;
    std::unique_ptr<engine::GameObject> tree = engine::BuildTemplate(*loaded, registry, &store);
    EXPECT_NE(tree, nullptr) << path;
    EXPECT_EQ(log.Count("unknown component type"), 0) << path;
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::kError) ADD_FAILURE() << path << ": " << line.text;
  }
}

}  // namespace
