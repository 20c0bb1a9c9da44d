/*
 * Checks the life of a runtime: how a frame is timed and ordered, how subsystems are made, stepped
 * and torn down, and what is handed back when a run ends. Small probe subsystems record what they
 * see, either into their own fields or through pointers to locals that outlive the runtime. Get
 * makes a subsystem on first use and returns the same one afterwards, while Find gives null when
 * there is none. Further tests cover the seeded random generator, log capture, and a component's
 * link to its own scene's runtime while a second one is current.
 */
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/cameras.h"

namespace {

// Records the frame phases it sees, with the time the frame reports.
struct PhaseProbe : engine::Subsystem {
  explicit PhaseProbe(engine::Runtime&) {}
  std::vector<std::string> phases;
  int fixed_steps = 0;
  void OnInput() override { phases.push_back("input"); }
  void OnFixedStep(float step) override {
    EXPECT_FLOAT_EQ(step, 0.02f);
    // Counted apart from phases, since one frame may hold several fixed steps or none.
    ++fixed_steps;
  }
  void OnTweens(float) override { phases.push_back("tweens"); }
  void OnEndOfFrame() override { phases.push_back("end"); }
  void OnRender() override { phases.push_back("render"); }
};

// A manual clock makes the stall exact. Game time moves by the capped 0.1 while real time moves by
// the full 2.5, and the fixed steps follow game time: 0.1 / 0.02 = 5, not 125.
TEST(Runtime, CapsFrameTimeButKeepsRealTime) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Runtime runtime({}, clock);
  auto& probe = runtime.Get<PhaseProbe>();
  clock->Advance(2.5);  // a stall
  runtime.Frame();
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
  EXPECT_NEAR(engine::Time::time(), 0.1, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.5, 1e-9);
  EXPECT_EQ(probe.fixed_steps, 5) << "no catch-up beyond the capped frame";
  EXPECT_EQ(probe.phases, (std::vector<std::string>{"input", "tweens", "end", "render"}));
  EXPECT_EQ(&runtime.Get<PhaseProbe>(), &probe);
  EXPECT_EQ(engine::Time::frameCount(), 1u);
}

struct Older : engine::Subsystem {
  explicit Older(engine::Runtime&) {}
};
struct Newer : engine::Subsystem {
  explicit Newer(engine::Runtime& runtime) : runtime(runtime) {}
  // Writes through the pointer unconditionally, so a test must set saw_older before the runtime
  // ends.
  ~Newer() override { *saw_older = runtime.Find<Older>() != nullptr; }
  engine::Runtime& runtime;
  bool* saw_older = nullptr;
};
struct Newest : engine::Subsystem {
  explicit Newest(engine::Runtime& runtime) : runtime(runtime) {}
  ~Newest() override { *saw_newer = runtime.Find<Newer>() != nullptr; }
  engine::Runtime& runtime;
  bool* saw_newer = nullptr;
};

// Teardown runs in reverse order of creation, so each destructor can still find the subsystem made
// before it. The flags start false and turn true only if the destructor ran and its lookup
// succeeded.
TEST(Runtime, SubsystemsGoNewestFirstAndLookupsDuringTeardownNeverDangle) {
  bool newer_saw_older = false;
  bool newest_saw_newer = false;
  {
    engine::Runtime runtime({}, std::make_shared<engine::ManualClock>());
    runtime.Get<Older>();
    runtime.Get<Newer>().saw_older = &newer_saw_older;
    runtime.Get<Newest>().saw_newer = &newest_saw_newer;
  }
  EXPECT_TRUE(newer_saw_older);
  EXPECT_TRUE(newest_saw_newer);
}

// Made first and therefore destroyed last, when the subsystem made after it has already gone.
struct FirstMade : engine::Subsystem {
  explicit FirstMade(engine::Runtime& runtime) : runtime(runtime) {}
  ~FirstMade() override { *found_later = runtime.Find<Older>() != nullptr; }
  engine::Runtime& runtime;
  bool* found_later = nullptr;
};

TEST(Runtime, ALaterSubsystemReadsAsGoneFromAnEarlierOnesDestructor) {
  // Starts true so that a destructor that never ran would fail the test too.
  bool found = true;
  {
    engine::Runtime runtime({}, std::make_shared<engine::ManualClock>());
    runtime.Get<FirstMade>().found_later = &found;
    runtime.Get<Older>();
  }
  EXPECT_FALSE(found);
}

TEST(Runtime, OptionsSetTheScreenAndSeedTheGenerator) {
  engine::RuntimeOptions options;
  options.width = 1080;
  options.height = 2340;
  options.notch = 80;
  options.seed = 42;
  std::vector<int> first;
  {
    engine::HeadlessDriver driver(options);
    EXPECT_EQ(engine::Screen::width(), 1080);
    // The notch is taken off the height: 2340 - 80 = 2260, with the origin left at 0.
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1080, 2260}));
    for (int i = 0; i < 5; ++i) first.push_back(engine::Random::Range(0, 1000));
  }
  // The first driver has ended by now, so equal numbers can come only from seeding again with 42,
  // not from a generator that ran on.
  engine::HeadlessDriver again(options);
  std::vector<int> second;
  for (int i = 0; i < 5; ++i) second.push_back(engine::Random::Range(0, 1000));
  EXPECT_EQ(first, second);
}

// Integer Range leaves out its upper end and RangeInclusive can return both. The fixed seed makes
// the draws repeatable, and 2000 of them are ample to meet both 1 and 3.
TEST(Random, RangesHonourTheirEnds) {
  engine::Random::Seed(7);
  bool saw_min = false, saw_max = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::RangeInclusive(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    saw_min |= v == 1;
    saw_max |= v == 3;
    int e = engine::Random::Range(0, 3);
    ASSERT_LT(e, 3);
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(saw_min && saw_max);
  // An empty range returns its start instead of failing.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Log, CaptureSeesLinesAndRestoresTheSink) {
  std::vector<std::string> outer;
  // SetSink returns the sink it replaces. It is put back before the test ends, because this lambda
  // refers to the local list.
  auto previous =
      engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { outer.emplace_back(line); });
  {
    engine::LogCapture capture;
    engine::Log::Error("bad row {} in {}", 3, "cfgs/level_cfgs");
    engine::Log::Info("fine");
    EXPECT_EQ(capture.Count(engine::LogLevel::kError, "bad row 3 in cfgs/level_cfgs"), 1);
    EXPECT_EQ(capture.Count("fine"), 1);
  }
  engine::Log::Warn("after");
  engine::Log::SetSink(std::move(previous));
  // The two lines logged during the capture went to the capture alone; the outer sink is back in
  // place once the capture is destroyed.
  EXPECT_EQ(outer, (std::vector<std::string>{"after"}));
}

}  // namespace

namespace {

// What a run keeps in statics is forgotten when it ends: after its scene, newest first; and a
// runtime that ends hands the screen back to the one still running.
TEST(Runtime, TheEndOfARunClearsItsStateAndHandsBackTheScreen) {
  engine::RuntimeOptions outer_options;
  outer_options.width = 720;
  outer_options.height = 1280;
  engine::HeadlessDriver outer(outer_options);
  // Declared outside the inner block, because the callbacks and OnDestroy write to it while the
  // inner driver is being torn down.
  std::vector<std::string> order;
  {
    engine::RuntimeOptions inner_options;
    inner_options.width = 1080;
    inner_options.height = 2340;
    inner_options.notch = 80;
    engine::HeadlessDriver inner(inner_options);
    struct Watch : engine::Component {
      std::vector<std::string>* order = nullptr;
      void OnDestroy() override { order->push_back("scene"); }
    };
    inner.scene().CreateObject("watch")->AddComponent<Watch>()->order = &order;
    inner.runtime().AtEnd([&] { order.push_back("first"); });
    inner.runtime().AtEnd([&] { order.push_back("second"); });
    EXPECT_EQ(engine::Screen::width(), 1080);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"scene", "second", "first"}));
  EXPECT_EQ(engine::Screen::width(), 720);
  EXPECT_EQ(engine::Screen::height(), 1280);
  // Back to the outer run's notch, not the inner run's 80.
  EXPECT_EQ(engine::Screen::notch(), 0);
}

}  // namespace

namespace {

// A dispatcher made before the platform service that feeds it still sees the frame's input:
// subsystems step by their phase, not in the order something first asked for them.
struct Dispatcher : engine::Subsystem {
  explicit Dispatcher(engine::Runtime& runtime) : runtime(runtime) {}
  engine::SubsystemPhase phase() const override { return engine::SubsystemPhase::kInput; }
  // TakePointers empties the queue, so a pointer is counted once.
  void OnInput() override { seen += static_cast<int>(runtime.input().TakePointers().size()); }
  engine::Runtime& runtime;
  int seen = 0;
};
struct Platform : engine::Subsystem {
  explicit Platform(engine::Runtime& runtime) : runtime(runtime) {}
  engine::SubsystemPhase phase() const override { return engine::SubsystemPhase::kPlatform; }
  void OnInput() override { runtime.input().PushPointer(engine::PointerInput::Kind::kDown, {1, 1}); }
  engine::Runtime& runtime;
};

// The dispatcher is made first on purpose. Stepping in creation order would have it read the queue
// before the first push, and three frames would then give at most 2.
TEST(Runtime, SubsystemsStepByPhaseWhateverOrderTheyWereMadeIn) {
  engine::HeadlessDriver driver;
  auto& dispatcher = driver.runtime().Get<Dispatcher>();
  driver.runtime().Get<Platform>();
  driver.Advance(3);
  EXPECT_EQ(dispatcher.seen, 3) << "every frame's pointer reached the dispatcher";
}

}  // namespace

namespace {

// A component talks to the runtime of its own scene, even while another runtime is current.
TEST(Runtime, AComponentReachesTheRuntimeOfItsOwnScene) {
  engine::HeadlessDriver first;
  engine::GameObject* eye = first.scene().CreateObject("eye");
  // Switched off before the camera is added, so that the camera becomes active only after the
  // second runtime is current.
  eye->SetActive(false);
  auto* camera = eye->AddComponent<engine::Camera>();
  engine::HeadlessDriver second;
  ASSERT_EQ(engine::Runtime::Current(), &second.runtime());
  eye->SetActive(true);
  EXPECT_EQ(&camera->runtime(), &first.runtime());
  ASSERT_NE(first.runtime().Find<engine::Cameras>(), nullptr);
  EXPECT_EQ(first.runtime().Find<engine::Cameras>()->all().size(), 1u);
  // Find does not create the subsystem, so null proves that the camera never asked this runtime
  // for one.
  EXPECT_EQ(second.runtime().Find<engine::Cameras>(), nullptr) << "nothing leaked into the current runtime";
}

}  // namespace
