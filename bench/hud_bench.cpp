#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/field_bot.h"
#include "bench/bench_game.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_ui_view.h"

namespace {

using Clock = std::chrono::steady_clock;

// The bot plays level 100 of the shipped tables from the drop to the win, with the HUD
// running (clock, combo, stars in flight, match effects) or, for comparison, with the HUD
// taken out after the start: cleared, deaf to notifications and hidden.
void BM_HudFrameLevel100(benchmark::State& state) {
  const bool hud_on = state.range(0) != 0;
  glint_bench::BotFrames frames;
  for (auto _ : state) {
    auto driver = glint_bench::StartedGame();
    glint_bench::SaveLevel(driver->runtime(), 100);
    glint_bench::ShowFight();
    auto* fight =
        dynamic_cast<modules::fight::Fight*>(Game::Ins()->GetModule(modules::fight::Fight::NAME).Get());
    auto* hud = fight != nullptr ? dynamic_cast<modules::fight::FightUIView*>(fight->main()) : nullptr;
    if (hud == nullptr) {
      state.SkipWithError("no play module with its HUD");
      return;
    }
    if (!hud_on) {
      hud->Clear();
      hud->Listen().Walk([](const std::string& name, const qoro::Handler& handler) {
        Game::Ins()->DegNotf(name, handler, true);
      });
      hud->gameObject().SetActive(false);
    }
    app::FieldBot bot(*driver);
    frames.Play(bot, state);
  }
  frames.Report(state);
  state.SetLabel(std::string(hud_on ? "with HUD, " : "without HUD, ") + frames.result);
}
BENCHMARK(BM_HudFrameLevel100)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
