/*
 * Parses the command line, picks one way to run and returns its exit code. The ways defined here
 * make a runtime, launch the game in it and run its frames; outside a page they then print the
 * state if asked. The window runs return -1 when no window opens, which main takes as the sign to
 * run headless instead. In a page the runtime is handed to the browser's loop, because the frames
 * come after main has returned.
 */
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/autoplay.h"
#include "app/bot_driver.h"
#include "app/bot_host.h"
#include "app/field_bot.h"
#include "app/gallery.h"
#include "app/game_state.h"
#include "app/launch.h"
#include "app/system_locale.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/window_loop.h"

#ifdef __EMSCRIPTEN__
#include "app/browser/page_pause.h"
#include "engine/platform/browser/browser_page.h"
#include "engine/platform/key_value_store.h"
#endif

namespace {

// Has to be called while the runtime is alive, since the state is read from the current one. The
// flush sends the line out at once even when stdout is a pipe, which is buffered in blocks.
void PrintState(const app::AppOptions& options) {
  if (!options.state) return;
  std::printf("%s\n", app::GameStateJson().c_str());
  std::fflush(stdout);
}

// Headless runs on the simulated clock: reproducible and faster than real time.
int RunHeadless(const app::AppOptions& options) {
  // A copy, so headless can be forced on even when the options asked for a window, as happens when
  // main falls back to this run.
  engine::RuntimeOptions runtime = options.engine.runtime;
  runtime.headless = true;
  if (!options.engine.screenshot.empty())
    engine::Log::Error("--screenshot needs a window; none is written headless");
  engine::HeadlessDriver driver(runtime);
  engine::Log::Info("glintbox started headless: {}x{}, seed {}", runtime.width, runtime.height,
                    driver.runtime().seed());
  // The host has to be in place before Launch starts the game.
  std::shared_ptr<app::BotHost> host = app::UseHost(driver.runtime(), options);
  app::Launch(driver.runtime(), options);
  int code = 0;
  switch (options.mode) {
    case app::Mode::kBot:
      // The human style takes the runtime's own seed, so one seed governs both the game and the
      // bot.
      code = app::FieldBot::Run(
          driver, options.tools,
          options.human ? app::FieldBot::Style::Human(driver.runtime().seed()) : app::FieldBot::Style{});
      break;
    case app::Mode::kAutoplay: {
      app::HeadlessBotDriver frames(driver);
      code = app::Autoplay(frames, host, options.tools).Play(options.autoplay);
      break;
    }
    case app::Mode::kGame:
    // The gallery is sent to gallery::Run by main; the label here keeps the switch complete.
    case app::Mode::kGallery: {
      const int frames = options.engine.frames.value_or(600);
      driver.Advance(frames);
      engine::Log::Info("glintbox stopped after {} frames", frames);
      break;
    }
  }
  // Printed after the switch, so it shows the game as the bot, autoplay or the last frame left it.
  PrintState(options);
  return code;
}

// A window on the real clock, until it is closed or the frame count runs out; -1 when no
// window could be opened.
int RunWindow(const app::AppOptions& options) {
  engine::Runtime runtime(options.engine.runtime);
  // The runtime made above is destroyed on this return, before the headless run makes its own.
  if (!engine::OpenWindow(runtime, options.engine)) return -1;
  app::Launch(runtime, options);
  engine::Log::Info("glintbox started: {}x{}, seed {}", options.engine.runtime.width,
                    options.engine.runtime.height, runtime.seed());
  engine::RunWindowFrames(runtime, options.engine, 30);
  PrintState(options);
  return 0;
}

// Autoplay in a window, on the real clock, to be watched; -1 when no window could be opened.
int RunWindowAutoplay(const app::AppOptions& options) {
  engine::Runtime runtime(options.engine.runtime);
  if (!engine::OpenWindow(runtime, options.engine)) return -1;
  std::shared_ptr<app::BotHost> host = app::UseHost(runtime, options);
  app::Launch(runtime, options);
  app::WindowBotDriver frames(runtime, options.engine);
  // The code must not be negative: main would read it as a missing window and play the whole run
  // again headless.
  const int code = app::Autoplay(frames, host, options.tools).Play(options.autoplay);
  PrintState(options);
  return code;
}

#ifdef __EMSCRIPTEN__
// In a page: the browser runs the frames once main() has returned, so what they use is kept.
int RunPage(const app::AppOptions& options) {
  static const app::AppOptions page_options = options;
  auto runtime = std::make_unique<engine::Runtime>(page_options.engine.runtime);
  // Done before Launch, which reads the saves and may write the level to them.
  engine::PersistSavesInBrowser(runtime->Get<engine::KeyValueStore>());
  // A page has no headless fallback: the failure is shown to the player and the run ends with 1.
  if (!engine::OpenWindow(*runtime, page_options.engine)) {
    engine::FailPage("no WebGL 2 context could be made for the game");
    return 1;
  }
  // The page's UI font is cut to the game's texts; names typed with other characters bring in the whole font.
  engine::FetchWholeFontWhenNeeded(*runtime, "font/main_whole");
  app::Launch(*runtime, page_options);
  engine::Log::Info("glintbox started in a page, seed {}", runtime->seed());
  // The runtime is moved away here, so anything that needs it, such as the seed in the log line,
  // has to come before.
  engine::RunBrowserFrames(std::move(runtime), app::PauseForHiddenPage);
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<app::AppOptions> options = app::ParseAppOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "glintbox: %s\n%s", error.c_str(), app::AppUsage().c_str());
    // Bad arguments give 2 and put the usage on stderr; asking for help gives 0 and puts it on
    // stdout.
    return 2;
  }
  // Set before a run is chosen, because each runtime is built from these options.
  options->engine.runtime.locale = app::SystemLocale();
  if (options->engine.help) {
    std::printf("%s", app::AppUsage().c_str());
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // Only the plain game with a window takes the page path; the other modes and headless runs go on
  // to the switch below.
  if (options->mode == app::Mode::kGame && !options->engine.runtime.headless) return RunPage(*options);
#endif
  switch (options->mode) {
    case app::Mode::kGallery:
      return gallery::Run(*options);
    case app::Mode::kAutoplay:
      if (!options->engine.runtime.headless) {
        const int result = RunWindowAutoplay(*options);
        if (result >= 0) return result;
        engine::Log::Warn("no window could be opened; autoplay runs headless");
      }
      return RunHeadless(*options);
    case app::Mode::kBot:
      // The field bot plays on the simulated clock.
      if (!options->engine.runtime.headless) engine::Log::Info("the bot plays headless");
      return RunHeadless(*options);
    case app::Mode::kGame:
      break;
  }
  if (!options->engine.runtime.headless) {
    const int result = RunWindow(*options);
    if (result >= 0) return result;
    engine::Log::Warn("no window could be opened; running headless");
  }
  return RunHeadless(*options);
}
