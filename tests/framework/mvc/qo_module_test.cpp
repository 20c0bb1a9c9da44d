/*
 * Checks how modules and models join and leave the facade. Joining registers the handlers in their
 * listen list and then calls Add; leaving silences those handlers and calls Rem. The probe classes
 * note these hooks and their notifications in the fixture's journal. Other tests cover refused
 * duplicates, a Show that comes before initialisation, and how a listen list with misplaced
 * elements is walked.
 */
#include "framework/mvc/qo_module.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "facade_fixture.h"
#include "framework/mvc/qo_view.h"

namespace {

using qoro::Bind;
using qoro::mvc::AppError;
using qoro::mvc::ListenList;

class ProbeView : public qoro::mvc::QoView {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnB() { journal->push_back("view B"); }
  // The view isn't registered with the facade by itself; its handler gets there through the list
  // of the module that owns it.
  ListenList Listen() override { return {"B", Bind(this, &ProbeView::OnB)}; }
};

// A module whose listen list nests its view's list between its own pairs.
class ProbeModule : public qoro::mvc::QoModule {
 public:
  explicit ProbeModule(std::vector<std::string>* journal, std::string name = "Probe")
      : QoModule(std::move(name)), journal_(journal) {}

  int shows = 0;
  ProbeView* view = nullptr;

  void OnA() { journal_->push_back("module A"); }
  void OnC(int value) { journal_->push_back("module C " + std::to_string(value)); }

  ListenList Listen() override {
    // The view is null until Init has run, so an empty list takes its place. The nested list sits
    // between two pairs, and "C" after it must still be paired correctly.
    return {"A", Bind(this, &ProbeModule::OnA), view ? view->Listen() : ListenList{}, "C",
            Bind(this, &ProbeModule::OnC)};
  }
  void Add() override {
    journal_->push_back("add");
    Game::Ins()->Send("A");  // the listen list is registered before Add()
  }
  void Rem() override { journal_->push_back("rem"); }

 protected:
  void Init() override {
    // The view and its journal are set up before the base Init continues, so Listen can already
    // include the view's pair when the list is read.
    view = com::qoro::core::QoNode::C<ProbeView>(&transform());
    view->journal = journal_;
    QoModule::Init();
  }
  void OnShow() override { ++shows; }

 private:
  std::vector<std::string>* journal_;
};

class QoModuleTest : public glint_test::FacadeTest {};

TEST_F(QoModuleTest, CreationRegistersTheWholeListenListThenAdds) {
  // Creation alone already leaves "add" and "module A" in the journal, because Add sends "A"
  // itself. The two sends below supply the rest.
  auto* module = driver.scene().CreateObject("object")->AddComponent<ProbeModule>(&journal);
  EXPECT_EQ(module->gameObject().name(), "Probe");
  EXPECT_EQ(game->GetModule("Probe"), module);
  EXPECT_FALSE(game->GetModule("Fight"));

  game->Send("B");
  game->Send("C", 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"add", "module A", "view B", "module C 3"}));

  journal.clear();
  // Takes away all three handlers, including the view's nested one, so only "rem" follows. A
  // second removal of the same name does nothing, and Rem isn't called again.
  game->DegModule("Probe");
  game->Send("A");
  game->Send("B");
  game->Send("C", 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"rem"}));
  EXPECT_FALSE(game->HasModule("Probe"));
  game->DegModule("Probe");
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(QoModuleTest, ASecondModuleOfOneNameIsRefused) {
  driver.scene().CreateObject("first")->AddComponent<ProbeModule>(&journal, "Fight");
  // Detached, so its Awake has not registered it.
  auto detached = engine::GameObject::Create("second");
  auto* second = detached->AddComponent<ProbeModule>(&journal, "Fight");
  // Drops what the first module wrote when it was created, so only the send after the refusal
  // counts.
  journal.clear();
  try {
    game->RegModule(second);
    FAIL() << "a second module named Fight must raise";
  } catch (const AppError& error) {
    EXPECT_STREQ(error.what(), "已注册的数据");
  }
  // A single "module A" shows that the refused registration left none of the second module's
  // handlers behind.
  game->Send("A");
  EXPECT_EQ(journal, (std::vector<std::string>{"module A"})) << "only the first module's handlers";
}

TEST_F(QoModuleTest, AShowBeforeInitialisationRunsOnceAtTheEndOfInit) {
  auto detached = engine::GameObject::Create("m");
  auto* module = detached->AddComponent<ProbeModule>(&journal);
  // The module is still detached, so the request is only remembered. Adopting the object
  // initialises it and carries out that one show; the two later calls act at once and bring the
  // count to 3.
  module->Show();
  EXPECT_EQ(module->shows, 0);
  driver.scene().Adopt(std::move(detached));
  EXPECT_EQ(module->shows, 1);
  module->Show();
  module->Show();
  EXPECT_EQ(module->shows, 3);
}

class ProbeModel : public qoro::mvc::QoModel {
 public:
  explicit ProbeModel(std::vector<std::string>* journal) : QoModel("probe"), journal_(journal) {}
  void OnM() { journal_->push_back("model M"); }
  ListenList Listen() override { return {"M", Bind(this, &ProbeModel::OnM)}; }
  void Add() override { journal_->push_back("add"); }
  void Rem() override { journal_->push_back("rem"); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(QoModuleTest, ModelsAreKeptByType) {
  auto model = std::make_shared<ProbeModel>(&journal);
  game->RegModel(model);
  // The lookup goes by type: the model is called "probe", yet this text finds it.
  EXPECT_TRUE(game->HasModel<ProbeModel>("any name"));
  EXPECT_EQ(game->GetModel<ProbeModel>(), model);
  // Another object of the same type is refused. Its Add isn't called either, as the journal below
  // holds a single "add".
  EXPECT_THROW(game->RegModel(std::make_shared<ProbeModel>(&journal)), AppError);
  game->Send("M");
  game->DegModel<ProbeModel>();
  game->Send("M");
  EXPECT_EQ(journal, (std::vector<std::string>{"add", "model M", "rem"}));
  EXPECT_EQ(game->GetModel<ProbeModel>(), nullptr);
}

TEST_F(QoModuleTest, StrayListenListElementsAreLoggedAndTheRestRegistered) {
  std::vector<std::string> seen;
  ListenList list{"A", "B", qoro::Handler([] {}), ListenList{"C", qoro::Handler([] {})}, "D"};
  engine::LogCapture log;
  // The callback sees complete name and handler pairs only, and the nested list is walked in its
  // place.
  list.Walk([&](const std::string& name, const qoro::Handler&) { seen.push_back(name); });
  // "A" has no handler after it and is skipped with "B"; the handler standing alone and the
  // trailing "D" are logged.
  EXPECT_EQ(seen, (std::vector<std::string>{"C"}));
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "listen list"), 2);
}

}  // namespace
