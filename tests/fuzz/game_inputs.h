#pragma once

// What the game reads from outside on top of the engine's files: object templates built with
// every component type of the game, the configuration and language tables through their
// parsers, and saved values read back by the saved-data objects. Shared by the libFuzzer
// targets beside this file and the seeded mutation tests of game_tests.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/cfgs/const_cfgs.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "config/cfgs/table.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/table_asset.h"
#include "engine/assets/template_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/platform/key_value_store.h"
#include "fuzz/engine_inputs.h"
#include "gamedata/db.h"
#include "modules/game_start.h"

namespace glint_fuzz {

// One headless runtime for a whole libFuzzer run, its saved values in a folder of its own (in memory
// where /dev/shm is there, so the store's syncs cost little).
inline engine::HeadlessDriver& Driver() {
  static engine::HeadlessDriver* driver = [] {
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string folder = (base / "glint_fuzz_XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    engine::RuntimeOptions options;
    options.data_dir = folder;
    return new engine::HeadlessDriver(options);
  }();
  return *driver;
}

inline const engine::ComponentRegistry& GameRegistry() {
  static const engine::ComponentRegistry* registry = [] {
    auto* made = new engine::ComponentRegistry();
    modules::RegisterGameComponents(*made);
    return made;
  }();
  return *registry;
}

// Parsed, then built as a detached tree with the game's component types and the asset store
// (field values may name assets), then dropped.
inline bool FeedTemplate(engine::HeadlessDriver& driver, Bytes bytes) {
  auto parsed = engine::ParseTemplateText(Text(bytes), "fuzz_template");
  if (!parsed) return false;
  auto* store = &driver.runtime().Get<engine::AssetStore>();
  std::unique_ptr<engine::GameObject> tree = engine::BuildTemplate(*parsed, GameRegistry(), store);
  GLINT_FUZZ_CHECK(tree != nullptr);
  return true;
}

inline std::shared_ptr<const Table> TableOf(Bytes bytes) {
  auto asset = engine::ParseTableText(Text(bytes), "fuzz_table");
  return asset ? Table::From(*asset) : nullptr;
}

// The same table through every configuration parser, then looked up as the game looks it up.
inline bool FeedConfigTable(Bytes bytes) {
  std::shared_ptr<const Table> table = TableOf(bytes);
  if (!table) return false;
  LevelCfgs::Reset();
  ModelCfgs::Reset();
  cfgs::LocksCfgs::Reset();
  ScaleCfgs::Reset();
  cfgs::SoundCfgs::Reset();
  LevelCfgs::Parse(table);
  ModelCfgs::Parse(table);
  cfgs::LocksCfgs::Parse(table);
  ScaleCfgs::Parse(table);
  cfgs::SoundCfgs::Parse(table);
  GLINT_FUZZ_CHECK(LevelCfgs::MaxLevs >= 0);
  for (int id = -1; id <= 3; ++id) {
    (void)LevelCfgs::Get(id);
    (void)ModelCfgs::Get(id);
    (void)cfgs::LocksCfgs::Get(id);
    (void)ScaleCfgs::Get(id);
  }
  // The spawner reads rows 1 to MaxLevs unchecked.
  for (int level = 1; level <= LevelCfgs::MaxLevs; ++level)
    GLINT_FUZZ_CHECK(LevelCfgs::Get(level) != nullptr);
  (void)ModelCfgs::GetList();
  (void)cfgs::SoundCfgs::Get("click");
  return true;
}

// The language table, then every key it holds formatted with arguments of both kinds.
inline bool FeedLanguageTable(Bytes bytes) {
  std::shared_ptr<const Table> table = TableOf(bytes);
  if (!table) return false;
  qoro::lang::QoLang::InitLang(table);
  for (const Sheet& sheet : table->list) {
    for (const Rows& row : sheet.list) {
      if (row.list.empty()) continue;
      (void)qoro::lang::QoLang::Get(row.list[0]);
      (void)qoro::lang::QoLang::Get(row.list[0], 7, std::string("x"), -1);
    }
  }
  (void)qoro::lang::QoLang::Get("no such key", 1);
  qoro::lang::QoLang::Reset();
  return true;
}

// The keys the saved-data objects read, in the order the input's lines fill them.
inline const std::vector<std::string>& SavedKeys() {
  static const std::vector<std::string> keys = {
      "glint_box_levs",      "glint_box_gold",      "glint_box_star",      "glint_box_boxn",
      "glint_box_power",     "glint_box_sign_list", "glint_box_sign_sign", "glint_box_loginOnce",
      "glint_box_loginPrev", "glint_box_Skin",      "glint_box_Tool1",     "glint_box_Tool2",
      "glint_box_Tool3",     "glint_box_Tool4",     "glint_box_RankName",  "glint_box_guide",
      "glint_box_Privacy",   "glint_box_SetSound",  "glint_box_SetVibra"};
  return keys;
}

// Each line of the input is one saved value, in SavedKeys order: "#123" is stored as an int,
// anything else as a string (so an int key may hold a string, as a damaged file would). The
// objects then load; whatever was stored, what they hold is a state the game can run from.
inline bool FeedSavedValues(engine::HeadlessDriver& driver, Bytes bytes) {
  engine::KeyValueStore& store = driver.runtime().Get<engine::KeyValueStore>();
  {
    engine::KeyValueStore::Group group(store);
    store.DeleteAll();
    std::string_view text = Text(bytes);
    for (const std::string& key : SavedKeys()) {
      if (text.empty()) break;
      std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (!line.empty() && line[0] == '#') {
        store.SetInt(
            key, static_cast<std::int32_t>(std::strtoll(std::string(line.substr(1)).c_str(), nullptr, 10)));
      } else {
        store.SetString(key, line);
      }
    }
  }
  gamedata::DB::Init(driver.runtime());
  using gamedata::DB;
  GLINT_FUZZ_CHECK(DB::comm->Levs() >= 1);
  GLINT_FUZZ_CHECK(DB::comm->Gold() >= 0);
  GLINT_FUZZ_CHECK(DB::star->Star() >= 0);
  for (int tool = 1; tool <= 4; ++tool) GLINT_FUZZ_CHECK(DB::tool->Get(tool) >= 0);
  const int skin = DB::skin->GetSkin();
  GLINT_FUZZ_CHECK(skin >= 1 && skin < static_cast<int>(DB::skin->GetList().size()));
  // Power may stand below 0 (spending is not clamped); recovery brings it back towards the cap.
  const int power = DB::time->GetPower();
  const int wait = DB::time->GetRecover();
  GLINT_FUZZ_CHECK(wait > 0);
  GLINT_FUZZ_CHECK(DB::time->GetPower() >= power || DB::time->GetPower() >= gamedata::DBTime::POWER_MAX);
  (void)DB::time->GetSignDays();
  (void)DB::rank->rankName();
  return true;
}

}  // namespace glint_fuzz
