/*
 * Checks when coroutine routines started on a component run, wait, nest and stop. Runner's
 * routines append to its steps list, often with the frame number, and the tests compare that list
 * after advancing a headless driver by a known number of frames. The scene's routine count shows
 * whether finished or stopped routines have been dropped. Failure cases read the captured log
 * instead.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;

class Runner : public engine::Component {
 public:
  std::vector<std::string> steps;

  Routine Frames() {
    steps.push_back("f0@" + std::to_string(engine::Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("f1@" + std::to_string(engine::Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("f2@" + std::to_string(engine::Time::frameCount()));
  }

  Routine Seconds(float wait) {
    steps.push_back("begin");
    co_await WaitSeconds{wait};
    steps.push_back("after@" + std::to_string(engine::Time::frameCount()));
  }

  Routine Inner() {
    steps.push_back("inner-begin");
    co_await NextFrame{};
    steps.push_back("inner-end");
  }

  Routine Outer() {
    steps.push_back("outer-begin");
    // Inner starts within this same call and Outer goes on in the frame Inner ends, so nesting
    // costs no extra frame.
    co_await Inner();
    steps.push_back("outer-end@" + std::to_string(engine::Time::frameCount()));
  }

  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }

  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

struct RoutineTest : ::testing::Test {
  engine::HeadlessDriver driver;
  // Initialised from driver, so it has to be declared after it.
  Runner* runner = driver.scene().CreateObject("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
  driver.Advance(1);
  runner->StartRoutine(runner->Frames());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"f0@1"}));
  // The third frame has nothing left to run: the routine ended in frame 3, right after its last
  // step.
  driver.Advance(3);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"f0@1", "f1@2", "f2@3"}));
  EXPECT_EQ(driver.scene().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFirstFrameAfterTheTimeHasPassed) {
  struct Case {
    float wait;
    float frame_time;
    std::string resumed;
  };
  // Each routine starts in frame 1. A wait of 0.25 at 0.1 per frame is due at 0.1 + 0.25 = 0.35,
  // so frame 4 at 0.4 is the first past it. A zero wait still gives up the current frame and
  // resumes in frame 2.
  const Case cases[] = {{1.0f, 0.1f, "after@11"}, {0.25f, 0.1f, "after@4"}, {0.0f, 0.1f, "after@2"}};
  for (const Case& c : cases) {
    engine::HeadlessDriver local;
    Runner* r = local.scene().CreateObject("r")->AddComponent<Runner>();
    local.Advance(1, c.frame_time);
    r->StartRoutine(r->Seconds(c.wait));
    local.Advance(20, c.frame_time);
    ASSERT_EQ(r->steps.size(), 2u);
    EXPECT_EQ(r->steps[1], c.resumed) << "wait " << c.wait;
  }
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  driver.Advance(1);
  runner->StartRoutine(runner->Outer());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  driver.Advance(1);
  EXPECT_EQ(runner->steps,
            (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end@2"}));
}

TEST_F(RoutineTest, StopsOnStopDisableAndDestroy) {
  auto id = runner->StartRoutine(runner->Forever());
  driver.Advance(2);
  // One tick at the start plus one for each of the two frames.
  EXPECT_EQ(runner->steps.size(), 3u);
  runner->StopRoutine(id);
  driver.Advance(2);
  EXPECT_EQ(runner->steps.size(), 3u);

  runner->StartRoutine(runner->Forever());
  runner->SetEnabled(false);
  runner->SetEnabled(true);
  driver.Advance(2);
  EXPECT_EQ(runner->steps.size(), 4u) << "disabling stopped it; enabling does not restart it";

  runner->StartRoutine(runner->Forever());
  engine::Destroy(&runner->gameObject());
  // The runner may not be read once its object is destroyed, so the check below asks the scene
  // instead.
  driver.Advance(3);
  EXPECT_EQ(driver.scene().routineCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionStopsOnlyThatRoutineAndIsLogged) {
  engine::LogCapture log;
  runner->StartRoutine(runner->Throws());
  runner->StartRoutine(runner->Forever());
  driver.Advance(3);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "boom"), 1);
  // The other routine is unharmed: one tick at the start and three from the frames.
  EXPECT_EQ(runner->steps.size(), 4u);
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartOne) {
  engine::LogCapture log;
  runner->gameObject().SetActive(false);
  // An id of 0 means nothing was started. The empty steps also show that calling Forever() does
  // not run its body; StartRoutine does.
  EXPECT_EQ(runner->StartRoutine(runner->Forever()), 0u);
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "not started"), 1);
}

}  // namespace
