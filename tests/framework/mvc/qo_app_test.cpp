/*
 * Checks how the facade routes a Send: the command of that name runs first, then its handlers in
 * order of registration. Commands and handlers write into the fixture's journal, so the tests
 * compare exact call sequences. They cover nested sends, registering and removing while a send
 * runs, duplicate handlers, argument mismatches and the command registry. Many listeners are
 * locals that die before the fixture's game does, so sends belong inside the test body.
 */
#include "framework/mvc/qo_app.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "facade_fixture.h"

namespace {

using qoro::Args;
using qoro::Bind;
using qoro::Value;
using qoro::mvc::AppError;
using qoro::mvc::Command;

// Commands are registered by type and get no constructor arguments, so this pointer is how they
// reach the journal. It is used without a null check and is set only while a QoAPPTest exists.
std::vector<std::string>* command_journal = nullptr;

// Records what it was given, and that it is a fresh instance each time.
class RecordingCommand : public Command {
 public:
  void Execute(const std::string& name, const Value& data, const Value& param) override {
    // A fresh instance always writes "runs 1". If the facade kept one instance, the second send
    // would write "runs 2".
    ++runs_;
    // Describe yields the type, such as "int" or "null", and not the value, so sends of 1 and 2
    // leave the same text.
    command_journal->push_back("command " + name + " " + data.Describe() + " " + param.Describe() + " runs " +
                               std::to_string(runs_));
  }

 private:
  int runs_ = 0;
};

struct Listener {
  std::vector<std::string>* journal;
  std::string tag;
  void Three(int a, const std::string& b, float c) {
    // Scaling by ten keeps one decimal of the float visible: 1, "b" and 2.5 give "1b25".
    journal->push_back(tag + " " + std::to_string(a) + b + std::to_string(static_cast<int>(c * 10)));
  }
  void None() { journal->push_back(tag); }
};

class QoAPPTest : public glint_test::FacadeTest {
 protected:
  QoAPPTest() { command_journal = &journal; }
  // Runs before the base fixture destroys the journal, so the pointer never outlives what it
  // points to.
  ~QoAPPTest() override { command_journal = nullptr; }
};

TEST_F(QoAPPTest, CommandRunsFirstWithTwoArgumentsThenHandlersInOrderWithAll) {
  Listener first{&journal, "first"};
  Listener second{&journal, "second"};
  // Registered ahead of the command on purpose: the command must still run first.
  game->RegNotf("N", Bind(&first, &Listener::Three));
  game->RegCommand<RecordingCommand>("N");
  game->RegNotf("N", Bind(&second, &Listener::Three));

  game->Send("N", 1, "b", 2.5f);
  // The integer 3 reaches the float parameter as 3.0 and prints as 30. The command sees just the
  // first two arguments.
  game->Send("N", 2, "c", 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"command N int string runs 1", "first 1b25", "second 1b25",
                                               "command N int string runs 1", "first 2c30", "second 2c30"}));
}

TEST_F(QoAPPTest, SendWithoutArgumentsGivesTheCommandNulls) {
  Listener none{&journal, "none"};
  game->RegCommand<RecordingCommand>("N");
  game->RegNotf("N", Bind(&none, &Listener::None));
  game->Send("N");
  EXPECT_EQ(journal, (std::vector<std::string>{"command N null null runs 1", "none"}));
  journal.clear();
  // A name without command or handlers is no error; the send simply does nothing.
  game->Send("NOBODY", 1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(QoAPPTest, NestedSendsCompleteBeforeTheNextHandler) {
  game->RegNotf("OUTER", qoro::Handler([&] {
                  journal.push_back("outer 1");
                  // The inner send returns only after its handlers have run, so "inner" lands
                  // between the two outer handlers.
                  game->Send("INNER");
                }));
  game->RegNotf("OUTER", qoro::Handler([&] { journal.push_back("outer 2"); }));
  game->RegNotf("INNER", qoro::Handler([&] { journal.push_back("inner"); }));
  game->Send("OUTER");
  EXPECT_EQ(journal, (std::vector<std::string>{"outer 1", "inner", "outer 2"}));
}

TEST_F(QoAPPTest, RegistrationsDuringASendWaitForTheNextSend) {
  Listener late{&journal, "late"};
  game->RegNotf("N", qoro::Handler([&] {
                  journal.push_back("adder");
                  // Every run of the adder registers the listener once more. The second send still
                  // shows a single "late", because the entry added during it waits for a third.
                  game->RegNotf("N", Bind(&late, &Listener::None));
                }));
  game->Send("N");
  EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
  journal.clear();
  game->Send("N");
  EXPECT_EQ(journal, (std::vector<std::string>{"adder", "late"}));
}

// A handler that removes itself, or another handler of its name, while the send runs.
struct Remover {
  Game* game;
  std::vector<std::string>* journal;
  std::string name;
  // Left empty, it makes the remover take itself out; otherwise it names the handler to remove.
  qoro::Handler victim;
  void Run() {
    journal->push_back("remover");
    // The fallback handler is built on the spot and matches the registered one by receiver and
    // method. The final false removes one entry, where true would remove every match.
    game->DegNotf(name, victim ? victim : qoro::Handler(this, &Remover::Run), false);
  }
};

TEST_F(QoAPPTest, HandlersMayDeregisterThemselvesOrOthersDuringASend) {
  Listener after{&journal, "after"};
  Remover self{game, &journal, "SELF", {}};
  game->RegNotf("SELF", Bind(&self, &Remover::Run));
  game->RegNotf("SELF", Bind(&after, &Listener::None));
  game->Send("SELF");
  // The first send gives "remover" and "after". The remover is gone by the second, which adds just
  // "after".
  game->Send("SELF");
  EXPECT_EQ(journal, (std::vector<std::string>{"remover", "after", "after"}))
      << "removing itself must not skip the next handler";

  journal.clear();
  // The victim is registered behind the remover, so it is taken out of the running send before its
  // turn comes.
  Remover killer{game, &journal, "OTHER", qoro::Handler(&after, &Listener::None)};
  game->RegNotf("OTHER", Bind(&killer, &Remover::Run));
  game->RegNotf("OTHER", Bind(&after, &Listener::None));
  game->Send("OTHER");
  EXPECT_EQ(journal, (std::vector<std::string>{"remover"}))
      << "a handler removed during the send is not called";

  // The last handler of a name removing itself takes the name away; the send ends normally.
  journal.clear();
  engine::LogCapture log;
  Remover last{game, &journal, "LAST", {}};
  game->RegNotf("LAST", Bind(&last, &Remover::Run));
  game->Send("LAST");
  game->Send("LAST");
  EXPECT_EQ(journal, (std::vector<std::string>{"remover"}));
  EXPECT_EQ(game->NotfCount("LAST"), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0);
}

TEST_F(QoAPPTest, DuplicateRegistrationsRunTwiceAndLeaveMostRecentFirst) {
  Listener h{&journal, "h"};
  Listener g{&journal, "g"};
  game->RegNotf("N", Bind(&h, &Listener::None));
  game->RegNotf("N", Bind(&g, &Listener::None));
  game->RegNotf("N", Bind(&h, &Listener::None));
  game->Send("N");
  EXPECT_EQ(journal, (std::vector<std::string>{"h", "g", "h"}));

  journal.clear();
  // Of h, g, h the last entry goes, leaving "h", "g"; removing the first would have left "g", "h".
  game->DegNotf("N", Bind(&h, &Listener::None), false);  // a fresh handler for the same method
  game->Send("N");
  EXPECT_EQ(journal, (std::vector<std::string>{"h", "g"}));

  game->RegNotf("N", Bind(&h, &Listener::None));
  // The list is h, g, h again, and true takes both h entries in one call.
  game->DegNotf("N", Bind(&h, &Listener::None), true);
  journal.clear();
  game->Send("N");
  EXPECT_EQ(journal, (std::vector<std::string>{"g"}));

  game->DegNotf("N", Bind(&g, &Listener::None), true);
  EXPECT_EQ(game->NotfCount("N"), 0u);
  // Capturing starts after the removal that emptied the name, so the one error counted belongs to
  // the repeated call below.
  engine::LogCapture log;
  game->DegNotf("N", Bind(&g, &Listener::None), true);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "该Notification未被注册N"), 1) << "the name left the map";
}

TEST_F(QoAPPTest, DeregisteringAnUnknownNameLogsAndChangesNothing) {
  Listener h{&journal, "h"};
  game->RegNotf("KNOWN", Bind(&h, &Listener::None));
  engine::LogCapture log;
  game->DegNotf("NEVER", Bind(&h, &Listener::None), false);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "该Notification未被注册NEVER");
  EXPECT_EQ(game->NotfCount("KNOWN"), 1u);
}

TEST_F(QoAPPTest, AMismatchedHandlerIsLoggedAndTheOthersStillRun) {
  Listener typed{&journal, "typed"};
  Listener plain{&journal, "plain"};
  game->RegNotf("FIGHT_USE_TOOL", Bind(&typed, &Listener::Three));
  game->RegNotf("FIGHT_USE_TOOL", Bind(&plain, &Listener::Three));
  engine::LogCapture log;
  game->Send("FIGHT_USE_TOOL", "not a number", "b", 1);
  game->Send("FIGHT_USE_TOOL", 7, "b", 1);
  // Both errors come from the first send, where text meets an int parameter in each of the two
  // handlers. The second send fits, since its integer 1 converts to a float.
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "FIGHT_USE_TOOL"), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"typed 7b10", "plain 7b10"}));
}

TEST_F(QoAPPTest, CommandRegistry) {
  EXPECT_FALSE(game->HasCommand("N"));
  game->RegCommand<RecordingCommand>("N");
  EXPECT_TRUE(game->HasCommand("N"));
  try {
    // The refusal comes as an exception, and the recording command must stay in place; the single
    // journal entry after the next send confirms that.
    game->RegCommand<Command>("N");
    FAIL() << "a second command under one name must raise";
  } catch (const AppError& error) {
    EXPECT_STREQ(error.what(), "已注册的Command");
  }
  game->Send("N");
  EXPECT_EQ(journal.size(), 1u) << "the first command stays";
  game->DegCommand("N");
  // Removing a command that is already gone must pass quietly.
  game->DegCommand("N");
  EXPECT_FALSE(game->HasCommand("N"));
}

}  // namespace
