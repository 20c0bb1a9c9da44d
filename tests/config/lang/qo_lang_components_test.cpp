/*
 * Checks that labels and pictures take their text or sprite from the current language when they
 * are created, and change with it when the edition is switched. The fixture installs a small
 * Chinese table in the static QoLang state and clears it afterwards. Most tests build an object,
 * attach its components and then hand it to the scene, while the last one gets the same result
 * from a JSON template through the component registry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "config/config_components.h"
#include "config/lang/qo_lang.h"
#include "config/lang/qo_lang_imgs.h"
#include "config/lang/qo_lang_term.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/tables.h"
#include "support/temp_folder.h"
#include "support/ui_fixture.h"

namespace {

using qoro::lang::QoLang;
using qoro::lang::QoLangImgs;
using qoro::lang::QoLangTerm;

class LangComponents : public ::testing::Test {
 protected:
  LangComponents() {
    QoLang::InitLang(glint_test::MakeTable("lang/cn", {{"BtnSure", "确定"}, {"TitlePause", "暂停"}}));
  }
  ~LangComponents() override { QoLang::Reset(); }

  // A label showing `text`, given a QoLangTerm once it is in place.
  engine::Text* Label(const std::string& text, std::string key) {
    // The text goes in before the term is added, because a term with an empty key reads its key
    // from the label. Adopt then passes ownership to the scene, so the returned pointer is valid
    // only while that object lives.
    auto object = engine::GameObject::Create("label", true);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    object->AddComponent<QoLangTerm>(std::move(key));
    ui.driver.scene().Adopt(std::move(object), ui.root);
    return label;
  }

  glint_test::UiFixture ui;
};

TEST_F(LangComponents, TermTakesItsKeyOrTheLabelTextOnceWhenCreated) {
  engine::Text* keyed = Label("placeholder", "TitlePause");
  // The empty key makes the label's own text, "BtnSure", the key, and the term keeps it after the
  // text has been replaced.
  engine::Text* by_text = Label("BtnSure", "");
  EXPECT_EQ(keyed->text(), "暂停");
  EXPECT_EQ(by_text->text(), "确定");
  EXPECT_EQ(by_text->GetComponent<QoLangTerm>()->key(), "BtnSure");

  // InitLang only swaps the table. Live labels follow a change made through QoLang::Use, not this
  // one.
  QoLang::InitLang(glint_test::MakeTable("lang/cn", {{"BtnSure", "好的"}}));
  ui.driver.Advance(2);
  EXPECT_EQ(by_text->text(), "确定") << "the label is set once, not on later table changes";
}

TEST_F(LangComponents, TermWithoutALabelOrKnownKeyIsLogged) {
  engine::LogCapture log;
  engine::Text* unknown = Label("Missing", "");
  // An unknown key leaves the label as it was and logs one warning that quotes the key.
  EXPECT_EQ(unknown->text(), "Missing");
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning, "\"Missing\""), 1);

  // This object has no Text to write to, so the term logs an error naming the object even though
  // its key is known.
  ui.root->CreateChild("bare", true)->AddComponent<QoLangTerm>("BtnSure");
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "QoLangTerm on 'bare'"), 1);
}

TEST_F(LangComponents, ImgsShowsTheChinesePictureAtItsOwnSize) {
  auto object = engine::GameObject::Create("banner", true);
  auto* image = object->AddComponent<engine::Image>();
  auto cn = glint_test::UiFixture::MakeSprite(120, 48, glm::vec4(0.0f), "lang/cn_banner");
  // The first sprite is the Chinese one and the second the English one. Their sizes differ, so the
  // sizeDelta check shows that the rectangle follows the chosen sprite.
  object->AddComponent<QoLangImgs>(cn, glint_test::UiFixture::MakeSprite(10, 10));
  ui.driver.scene().Adopt(std::move(object), ui.root);
  EXPECT_EQ(image->sprite(), cn);
  EXPECT_EQ(image->rectTransform()->sizeDelta(), glm::vec2(120, 48));
}

// Switching the edition reaches every live label and picture at once; a destroyed one is left
// alone, and an unknown edition changes nothing.
TEST_F(LangComponents, UseChangesEveryLiveLabelAndPictureAtOnce) {
  engine::Text* title = Label("placeholder", "TitlePause");
  engine::Text* gone = Label("placeholder", "BtnSure");
  auto object = engine::GameObject::Create("banner", true);
  auto* image = object->AddComponent<engine::Image>();
  auto cn = glint_test::UiFixture::MakeSprite(120, 48, glm::vec4(0.0f), "lang/cn_banner");
  auto en = glint_test::UiFixture::MakeSprite(150, 40, glm::vec4(0.0f), "lang/en_banner");
  object->AddComponent<QoLangImgs>(cn, en);
  ui.driver.scene().Adopt(std::move(object), ui.root);
  engine::Destroy(&gone->gameObject());
  // A frame passes so that the destroyed label is gone before the switch; gone must not be read
  // after this.
  ui.driver.Advance(1);

  ASSERT_TRUE(QoLang::Use(ui.driver.runtime(), QoLang::EN));
  EXPECT_EQ(QoLang::Lang(), "en");
  // "Paused" is not in the fixture's table, so this text has to come from the table that Use
  // loads.
  EXPECT_EQ(title->text(), "Paused");
  EXPECT_EQ(image->sprite(), en);
  EXPECT_EQ(image->rectTransform()->sizeDelta(), glm::vec2(150, 40));

  engine::LogCapture log;
  EXPECT_FALSE(QoLang::Use(ui.driver.runtime(), "fr"));
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "no edition \"fr\""), 1);
  EXPECT_EQ(QoLang::Lang(), "en");
  EXPECT_EQ(title->text(), "Paused");

  // The edition name is accepted in upper case. Going back restores the texts, the sprite and its
  // size.
  ASSERT_TRUE(QoLang::Use(ui.driver.runtime(), "CN"));
  EXPECT_EQ(title->text(), "暂停");
  EXPECT_EQ(image->sprite(), cn);
  EXPECT_EQ(image->rectTransform()->sizeDelta(), glm::vec2(120, 48));
}

TEST_F(LangComponents, TemplatesCarryTheKey) {
  glint_test::TempFolder folder;
  // The title carries its key in _key and ignores its placeholder text; the second child has no
  // fields on its term, so its label text serves as the key.
  std::ofstream(folder / "window.json") << R"({"name": "window", "rectTransform": {}, "children": [
      {"name": "title", "rectTransform": {}, "components": [
          {"type": "Text", "fields": {"text": "placeholder"}},
          {"type": "QoLangTerm", "fields": {"_key": "TitlePause"}}]},
      {"name": "sure", "rectTransform": {}, "components": [
          {"type": "Text", "fields": {"text": "BtnSure"}}, {"type": "QoLangTerm"}]}]})";
  engine::RuntimeOptions options;
  options.assets_dir = folder.path().string();
  engine::HeadlessDriver driver(options);
  // Must come before Instantiate, which needs the registry to turn the type name "QoLangTerm" into
  // a component.
  RegisterConfigComponents(engine::ComponentRegistry::Global());
  engine::LogCapture log;
  // The template exists only in this test's folder, so Current() has to be the store of the driver
  // built just above, not that of the fixture's driver.
  engine::GameObject* made = engine::AssetStore::Current().Instantiate("window");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Find("title")->GetComponent<engine::Text>()->text(), "暂停");
  EXPECT_EQ(made->Find("sure")->GetComponent<engine::Text>()->text(), "确定");
  EXPECT_EQ(made->Find("sure")->GetComponent<QoLangTerm>()->key(), "BtnSure");
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0);
}

}  // namespace
