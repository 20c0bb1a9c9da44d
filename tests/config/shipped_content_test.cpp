// The tables the game ships, read the way start-up reads them, checked against each other and
// against what the code asks of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "config/asset_ctrl.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// Climbs from this file through tests/config and tests to the source root, so the number of
// parent_path calls depends on how deep the file sits. The tests that scan sources and templates
// need that tree on disk when they run.
const fs::path kSourceRoot = fs::path(__FILE__).parent_path().parent_path().parent_path();

// A file that cannot be opened yields an empty string rather than an error. Binary mode keeps the
// bytes as they are, which HasChinese and the JSON parser rely on.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// CJK marks and ideographs (U+3000..U+9FFF): their UTF-8 starts with E3..E9.
bool HasChinese(const std::string& text) {
  // The bound leaves room for a whole three-byte character. Going byte by byte is fine because
  // continuation bytes lie in 80..BF and cannot pass for a lead: 第 is E7 AC AC, and only E7
  // matches.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xE3 && lead <= 0xE9) return true;
  }
  return false;
}

// Loads the shipped tables into their static holders before each test and turns every line logged
// on the way into a failure. The tests can then use the lookups directly.
class ShippedContent : public ::testing::Test {
 protected:
  // The game's own asset root, as start-up reads it.
  engine::HeadlessDriver driver_;

  std::shared_ptr<const Table> LoadTable(const std::string& path) {
    return com::qoro::core::AssetCtrl::GetTb(driver_.runtime().Get<engine::AssetStore>(), path);
  }

  void SetUp() override {
    ResetAll();
    // Capturing has to begin before the first Parse, since the loop below reports only what was
    // logged while this object was alive.
    engine::LogCapture log;
    LevelCfgs::Parse(LoadTable("cfgs/level_cfgs"));
    ModelCfgs::Parse(LoadTable("cfgs/model_cfgs"));
    cfgs::LocksCfgs::Parse(LoadTable("cfgs/locks_cfgs"));
    ScaleCfgs::Parse(LoadTable("cfgs/scale_cfgs"));
    cfgs::SoundCfgs::Parse(LoadTable("cfgs/sound_cfgs"));
    qoro::lang::QoLang::InitLang(LoadTable("lang/cn"));
    for (const auto& line : log.lines()) {
      ADD_FAILURE() << "loading the shipped tables logged: " << line.text;
    }
  }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    LevelCfgs::Reset();
    ModelCfgs::Reset();
    cfgs::LocksCfgs::Reset();
    ScaleCfgs::Reset();
  }
};

TEST_F(ShippedContent, LevelsAreNumberedWithoutGapsAndNameKnownKinds) {
  ASSERT_EQ(LevelCfgs::MaxLevs, 300);
  ASSERT_EQ(ModelCfgs::GetList().size(), 120u);
  for (int kind = 1; kind <= 120; ++kind) EXPECT_NE(ModelCfgs::Get(kind), nullptr) << "kind " << kind;

  // Term can list a kind more than once, so the set is what counts the different ones.
  EXPECT_EQ(std::set<int>(LevelCfgs::Get(1)->Term().begin(), LevelCfgs::Get(1)->Term().end()).size(), 2u)
      << "the guided first level shows two kinds";
  for (int level = 1; level <= LevelCfgs::MaxLevs; ++level) {
    auto row = LevelCfgs::Get(level);
    // Asserted rather than expected, because the lines below dereference the row.
    ASSERT_NE(row, nullptr) << "level " << level;
    EXPECT_GE(row->Time(), 120) << "level " << level;
    EXPECT_LE(row->Time(), 300) << "level " << level;
    for (int kind : row->Term())
      EXPECT_NE(ModelCfgs::Get(kind), nullptr) << "level " << level << " kind " << kind;
  }
}

// Every kind a player meets after level 1 is shown as unlocked on the level before, and an
// unlock never announces a kind that does not drop on the next level.
TEST_F(ShippedContent, UnlocksAnnounceEachKindTheLevelBeforeItFirstDrops) {
  std::map<int, int> first_met;
  // Walking down from the last level lets each write replace a higher level, so the lowest one
  // remains. A kind on levels 9 and 5 is stored as 9 first and ends as 5.
  for (int level = LevelCfgs::MaxLevs; level >= 1; --level) {
    for (int kind : LevelCfgs::Get(level)->Term()) first_met[kind] = level;
  }
  std::map<int, int> unlocked_after;
  for (int level = 1; level <= LevelCfgs::MaxLevs; ++level) {
    auto row = cfgs::LocksCfgs::Get(level);
    // A level that unlocks nothing has no row, which is not an error.
    if (row == nullptr) continue;
    for (int kind : row->Term()) {
      EXPECT_NE(ModelCfgs::Get(kind), nullptr) << "locks row " << level << " kind " << kind;
      // emplace refuses a kind that is already present, so a second announcement fails here and
      // the earlier level is kept for the comparison below.
      EXPECT_TRUE(unlocked_after.emplace(kind, level).second) << "kind " << kind << " unlocked twice";
    }
  }
  for (auto [kind, level] : first_met) {
    if (level == 1) {
      EXPECT_FALSE(unlocked_after.contains(kind)) << "kind " << kind << " is there from the start";
    } else {
      // A kind that was never unlocked reads as 0 through operator[], which cannot equal level - 1
      // for level 2 and up. A kind that first drops on level 5 needs row 4, and a missing one
      // gives 0 against 4.
      EXPECT_EQ(unlocked_after[kind], level - 1) << "kind " << kind << " first drops on level " << level;
    }
  }
  // The loop above visits only kinds that some level drops. With all 120 known kinds met, an
  // unlock for a kind that never drops cannot slip past it.
  EXPECT_EQ(first_met.size(), 120u) << "every kind is met within the configured levels";
}

TEST_F(ShippedContent, EverySoundTheGamePlaysNamesItsClip) {
  std::vector<std::string> played = {"click",   "click_element", "match3", "magnet",
                                     "reorder", "freeze",        "help",   "win"};
  // Adds combo1 to combo8 to the eight names above, giving 16 sounds to check.
  for (int combo = 1; combo <= 8; ++combo) played.push_back("combo" + std::to_string(combo));
  for (const auto& name : played) {
    auto row = cfgs::SoundCfgs::Get(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->Path(), "sound/" + name);
    EXPECT_EQ(row->Loop(), 0) << name << " is an effect and plays once";
    // The row's path has no file extension; the store finds the clip from it. A length above zero
    // shows that the clip holds sound and not just a file name.
    auto clip = engine::AssetStore::Current().LoadClip(row->Path());
    ASSERT_NE(clip, nullptr) << row->Path() << " is not in the built asset root";
    EXPECT_GT(clip->length(), 0.0f) << row->Path();
  }
}

// Keys a template asks for: a QoLangTerm's _key (or, without one, its label's text) and the
// two keys of a sliding tab plug.
void CollectTemplateKeys(const nlohmann::json& object, std::set<std::string>& keys) {
  // Ends the descent at anything that is not an object, so a stray value in a children list is
  // passed over.
  if (!object.is_object()) return;
  const nlohmann::json* components = object.contains("components") ? &object["components"] : nullptr;
  // Gives an empty string for a missing field and for one that is not a string, so callers have a
  // single case for "not set".
  auto field = [](const nlohmann::json& component, const char* name) -> std::string {
    if (!component.contains("fields") || !component["fields"].contains(name)) return "";
    const nlohmann::json& value = component["fields"][name];
    return value.is_string() ? value.get<std::string>() : "";
  };
  if (components != nullptr && components->is_array()) {
    // The label text is gathered in a pass of its own, because a QoLangTerm may be listed before
    // the Text whose content it falls back on.
    std::string label_text;
    for (const auto& component : *components) {
      if (component.value("type", "") == "Text") label_text = field(component, "text");
    }
    for (const auto& component : *components) {
      std::string type = component.value("type", "");
      if (type == "QoLangTerm") {
        std::string key = field(component, "_key");
        keys.insert(key.empty() ? label_text : key);
      } else if (type == "QoTabsMovePlug") {
        for (const char* name : {"textStrL", "textStrR"}) {
          if (std::string key = field(component, name); !key.empty()) keys.insert(key);
        }
      }
    }
  }
  if (object.contains("children") && object["children"].is_array()) {
    for (const auto& child : object["children"]) CollectTemplateKeys(child, keys);
  }
}

// Keys the game asks for: QoLang::Get("...") anywhere in its sources, the prefixes the HUD,
// tools and home screen build labels from, and every key in the screen templates.
std::set<std::string> KeysInUse() {
  std::set<std::string> keys = {"FightLevs", "COMBO", "FightToolLevs"};
  const std::string call = "QoLang::Get(\"";
  for (const char* dir : {"config", "gamedata", "modules", "compui", "bridge", "framework", "app"}) {
    // The directory iterator throws on a path that does not exist, so absent folders are skipped
    // first.
    if (!fs::exists(kSourceRoot / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / dir)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::string text = ReadFile(entry.path());
      for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        // The key runs from just after the opening quote to the next quote: QoLang::Get("COMBO")
        // gives COMBO. Only literals written directly in the call are found; a key built at run
        // time has to be listed in the initial set above.
        std::size_t start = at + call.size();
        keys.insert(text.substr(start, text.find('"', start) - start));
      }
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "assets")) {
    if (entry.path().extension() != ".json") continue;
    // With exceptions turned off, text that is not JSON comes back as a discarded value, which the
    // next line tests.
    auto json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
    // A document with a top-level "list" is a table, not a screen template, and holds no
    // components to walk.
    if (!json.is_discarded() && !json.contains("list")) CollectTemplateKeys(json, keys);
  }
  return keys;
}

TEST_F(ShippedContent, LanguageKeys) {
  for (const char* edition : {"lang/cn", "lang/en"}) {
    SCOPED_TRACE(edition);
    qoro::lang::QoLang::InitLang(LoadTable(edition));
    // Starts after InitLang, so the count below covers the lookups alone.
    engine::LogCapture log;
    for (const auto& key : KeysInUse()) {
      // Get returns the key itself when it finds no text, so equality means the text is missing.
      // It also means that no text may be identical to its key.
      EXPECT_NE(qoro::lang::QoLang::Get(key), key) << edition << " has no text for \"" << key << "\"";
    }
    // Only warnings count here. A pattern such as "{0}与{1}" looked up without arguments logs an
    // error and comes back raw, which still proves that the key has a text.
    EXPECT_EQ(log.Count(engine::LogLevel::kWarning), 0);
  }
}

// The English edition has a text for every key of the Chinese one, and no other keys; none is
// left in Chinese.
TEST_F(ShippedContent, EnglishHasEveryKeyOfChineseInEnglish) {
  // Reads the first sheet into a map of key to text, passing over rows with fewer than two cells.
  // A table that did not load gives an empty map.
  auto keys = [this](const std::string& path) {
    std::map<std::string, std::string> texts;
    auto table = LoadTable(path);
    if (table != nullptr && !table->list.empty()) {
      for (const Rows& row : table->list[0].list) {
        if (row.list.size() >= 2) texts[row.list[0]] = row.list[1];
      }
    }
    return texts;
  };
  const auto cn = keys("lang/cn");
  const auto en = keys("lang/en");
  // Without this, two tables that failed to load would leave both loops empty and the test would
  // pass.
  ASSERT_FALSE(cn.empty());
  for (const auto& [key, text] : cn) EXPECT_TRUE(en.contains(key)) << "lang/en lacks \"" << key << "\"";
  for (const auto& [key, text] : en) {
    EXPECT_TRUE(cn.contains(key)) << "lang/en has \"" << key << "\", which lang/cn lacks";
    // The language's own name is the one text each edition writes in the other's script.
    if (key != "LangName" && cn.contains(key) && cn.at(key) != text) {
      EXPECT_FALSE(HasChinese(text)) << key << " is still Chinese: " << text;
    }
  }
}

// A label a screen template fills with fixed Chinese would stay Chinese in the English edition:
// every label text in the game's templates comes from a language key.
TEST(ShippedTemplates, NoLabelShowsFixedChinese) {
  // Held in a std::function so that the lambda can call itself by name for the children. Each
  // object passed in must be a JSON object, since value() throws on other types.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& object,
                                                                            const std::string& where) {
    // Builds the trail shown in a failure, starting from the file's stem: a root named PauseWindow
    // in PauseWindow.json with a child panel reads PauseWindow/PauseWindow/panel.
    const std::string path = where + "/" + object.value("name", "?");
    // Settled before any field is checked, so the order of Text and QoLangTerm in the list makes
    // no difference.
    bool termed = false;
    for (const auto& component : object.value("components", nlohmann::json::array()))
      termed = termed || component.value("type", "") == "QoLangTerm";
    for (const auto& component : object.value("components", nlohmann::json::array())) {
      const auto fields = component.value("fields", nlohmann::json::object());
      for (const char* name : {"text", "_label", "_maxS"}) {
        if (!fields.contains(name) || !fields[name].is_string()) continue;
        const std::string text = fields[name].get<std::string>();
        // Chinese in "text" is allowed if the same object has a QoLangTerm, which replaces it or
        // uses it as the key. The term does not write "_label" or "_maxS", so they get no such
        // exception.
        if (HasChinese(text) && !(termed && std::string(name) == "text"))
          ADD_FAILURE() << path << " " << component.value("type", "") << "." << name
                        << " is fixed Chinese: " << text;
      }
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) walk(child, path);
  };
  for (const char* module : {"common", "fight", "mainui", "loading", "sound"}) {
    // Each listed module folder has to exist, as the iterator throws on a missing one.
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "assets/module" / module)) {
      if (entry.path().extension() != ".json") continue;
      auto json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
      if (!json.is_discarded()) walk(json, entry.path().stem().string());
    }
  }
}

}  // namespace
