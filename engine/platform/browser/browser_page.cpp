#include "engine/platform/browser/browser_page.h"

#include <emscripten.h>

#include <chrono>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/platform/desktop_window.h"
#include "engine/platform/key_value_store.h"

namespace engine {

namespace {

BrowserFrameTimes frame_times;

struct Page {
  std::unique_ptr<Runtime> runtime;
  DesktopWindow& window;
  bool was_paused = false;
};

void PageFrame(void* data) {
  Page& page = *static_cast<Page*>(data);
  DesktopWindow& window = page.window;
  if (window.paused()) {
    window.Idle(0);
    page.was_paused = true;
    return;
  }
  if (page.was_paused) page.runtime->Resume(window.framePeriod());
  page.was_paused = false;
  const auto start = std::chrono::steady_clock::now();
  page.runtime->Frame();
  ++frame_times.frames;
  frame_times.milliseconds +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void RunBrowserFrames(std::unique_ptr<Runtime> runtime) {
  // Lives as long as the page: main() returns while the frames go on.
  DesktopWindow& window = runtime->Get<DesktopWindow>();
  auto* page = new Page{std::move(runtime), window};
  emscripten_set_main_loop_arg(PageFrame, page, 0, 0);
}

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
