/*
 * Drives the runtime from the browser's animation frames and carries news between the page's
 * script and the game. RunBrowserFrames makes one heap Page and hands it to the browser's
 * callbacks; the context events set and clear the flag that PageFrame checks before it runs a
 * frame. Script hooks are called only if the page defines them. Frame costs and the font's arrival
 * action are globals, because they are reached from outside with no Page at hand.
 */
#include "engine/platform/browser/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/desktop_window.h"
#include "engine/platform/font_library.h"
#include "engine/platform/key_value_store.h"

namespace engine {

namespace {

BrowserFrameTimes frame_times;
std::function<void()> arrival;  // the whole font is in the file system

struct Page {
  std::unique_ptr<Runtime> runtime;
  DesktopWindow& window;
  std::function<void()> on_hidden;
  bool was_paused = false;
  bool context_lost = false;
  bool first_frame_told = false;
};

void PageFrame(void* data) {
  Page& page = *static_cast<Page*>(data);
  DesktopWindow& window = page.window;
  if (window.paused() || page.context_lost) {
    // Events are still read while no runtime frame runs, or the one that ends the pause would
    // never be seen.
    window.Idle(0);
    page.was_paused = true;
    return;
  }
  // Done once, on the first frame after a pause, and before Frame, so the time spent paused is not
  // taken for one long step.
  if (page.was_paused) page.runtime->Resume(window.framePeriod());
  page.was_paused = false;
  const auto start = std::chrono::steady_clock::now();
  page.runtime->Frame();
  const double spent =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Only frames that ran are counted; the paused ones returned above and do not lower the average.
  ++frame_times.frames;
  frame_times.milliseconds += spent;
  frame_times.longest_ms = std::max(frame_times.longest_ms, spent);
  if (!page.first_frame_told) {
    page.first_frame_told = true;
    EM_ASM({
      if (Module.glintFirstFrame) Module.glintFirstFrame();
    });
  }
}

EM_BOOL OnContextLost(int, const void*, void* data) {
  static_cast<Page*>(data)->context_lost = true;
  Log::Warn("window: the page lost its WebGL context; the game waits for it");
  return EM_TRUE;  // the context may come back
}

EM_BOOL OnContextRestored(int, const void*, void* data) {
  Page& page = *static_cast<Page*>(data);
  page.context_lost = false;
  if (!page.window.RemakeGraphics()) FailPage("the WebGL context came back unusable");
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  Page& page = *static_cast<Page*>(data);
  // The event comes on showing as well as on hiding. Hiding is handled here because no further
  // animation frame may come to notice it.
  if (event->hidden && page.on_hidden) page.on_hidden();
  return EM_FALSE;
}

}  // namespace

void RunBrowserFrames(std::unique_ptr<Runtime> runtime, std::function<void()> on_hidden) {
  // Lives as long as the page: main() returns while the frames go on.
  DesktopWindow& window = runtime->Get<DesktopWindow>();
  // The window reference is taken before this line because the move leaves runtime null.
  auto* page = new Page{std::move(runtime), window, std::move(on_hidden)};
  emscripten_set_webglcontextlost_callback("#canvas", page, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", page, EM_FALSE, OnContextRestored);
  emscripten_set_visibilitychange_callback(page, EM_FALSE, OnVisibility);
  // A rate of 0 means the browser's own animation frames; the last 0 makes the call return
  // normally instead of unwinding main().
  emscripten_set_main_loop_arg(PageFrame, page, 0, 0);
}

void FetchWholeFontWhenNeeded(Runtime& runtime, const std::string& whole) {
  DesktopWindow& window = runtime.Get<DesktopWindow>();
  FontLibrary* fonts = window.fonts();
  // Without a font library nothing is registered: arrival stays empty and glint_font_arrived does
  // nothing.
  if (fonts == nullptr) return;
  static std::string asked;  // read by the page's script before the call returns
  asked = whole;
  fonts->SetLastResort(whole, [] {
    EM_ASM(
        {
          if (Module.glintFetchFont) Module.glintFetchFont(UTF8ToString($0));
        },
        asked.c_str());
  });
  arrival = [fonts, &window] {
    fonts->LastResortArrived();
    window.RequestRedraw();
  };
}

void FailPage(const std::string& what) {
  Log::Error("page: {}", what);
  EM_ASM(
      {
        if (Module.glintFail) Module.glintFail(UTF8ToString($0));
      },
      what.c_str());
}

// Hands out the totals and zeroes them in one step, so each call covers the frames since the one
// before.
BrowserFrameTimes TakeBrowserFrameTimes() { return std::exchange(frame_times, {}); }

void PersistSavesInBrowser(KeyValueStore& store) {
  // The page's script copies the file system's saves folder to IndexedDB, one copy at a time.
  store.SetOnCommitted([] {
    EM_ASM({
      if (Module.glintPersist) Module.glintPersist();
    });
  });
}

}  // namespace engine

// The page's script wrote the whole font where the asset store finds it.
extern "C" EMSCRIPTEN_KEEPALIVE void glint_font_arrived() {
  if (engine::arrival) engine::arrival();
}
