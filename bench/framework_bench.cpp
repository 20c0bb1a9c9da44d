#include <benchmark/benchmark.h>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"

namespace {

struct Listener {
  long total = 0;
  void OnValue(int value) { total += value; }
};

// One send of a notification with one integer argument to ten bound-method handlers.
void BM_SendToTenHandlers(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kError);
  engine::HeadlessDriver driver;
  Game::SetStartCommand(nullptr);
  Game* game = driver.scene().CreateObject("Game")->AddComponent<Game>();
  std::vector<Listener> listeners(10);
  for (Listener& listener : listeners)
    game->RegNotf("FIGHT_USE_TOOL", qoro::Bind(&listener, &Listener::OnValue));
  for (auto _ : state) game->Send("FIGHT_USE_TOOL", 3);
  benchmark::DoNotOptimize(listeners[9].total);
  engine::Log::SetMinimumLevel(engine::LogLevel::kInfo);
}
BENCHMARK(BM_SendToTenHandlers);

struct Counter : engine::Component {
  long calls = 0;
  void Hit() { ++calls; }
};

// Exposes one pass of the service.
struct PassTime : qoro::util::QoTime {
  void Pass() { Update(); }
};

// One frame pass over 1,000 repeating items: arg 1 = all of them fire, 0 = none is due yet.
void BM_TimerPassThousandItems(benchmark::State& state) {
  const bool firing = state.range(0) == 1;
  engine::HeadlessDriver driver;
  engine::GameObject* object = driver.scene().CreateObject("timers");
  auto* timers = object->AddComponent<PassTime>();
  auto* counter = object->AddComponent<Counter>();
  for (int i = 0; i < 1000; ++i) {
    timers->LoopFrame(firing ? 1.0f : 1e30f, qoro::util::QoHandActi<>::C(qoro::Bind(counter, &Counter::Hit)));
  }
  for (auto _ : state) timers->Pass();
  benchmark::DoNotOptimize(counter->calls);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TimerPassThousandItems)->Arg(1)->Arg(0);

}  // namespace
