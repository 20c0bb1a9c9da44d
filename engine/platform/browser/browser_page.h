#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class KeyValueStore;
class Runtime;

// The game as a web page. The browser owns the frame loop: main() sets it up and returns.

// Runs the runtime's frames from the browser's animation frames for the rest of the page's
// life (the runtime is kept until then). The page's loading screen goes with the first frame.
// A hidden page gets no animation frames: `on_hidden` runs as it is hidden (the game pauses
// there as a player would), and the clock resumes without the hidden time. While the WebGL
// context is lost nothing runs; when it comes back every GL resource is made again and the
// frame drawn in full.
void RunBrowserFrames(std::unique_ptr<Runtime> runtime, std::function<void()> on_hidden = {});

// The page carries its UI font cut to the characters the game's texts use; the first line that
// needs one no face has (a name a player typed) has the page fetch the whole font as `whole`,
// and from then on such characters are measured and drawn with it.
void FetchWholeFontWhenNeeded(Runtime& runtime, const std::string& whole);

// The page's error screen, naming what failed, with its retry button.
void FailPage(const std::string& what);

// What the page's frames cost: their count and the time spent in them (the game's own work,
// the drawing calls included) since the last reset, and the longest of them.
struct BrowserFrameTimes {
  int frames = 0;
  double milliseconds = 0;
  double longest_ms = 0;
};
BrowserFrameTimes TakeBrowserFrameTimes();

// Copies the saves to the browser's lasting storage (IndexedDB) after every write that reached
// the file, so a reload finds them and a killed tab loses at most the write under way.
void PersistSavesInBrowser(KeyValueStore& store);

}  // namespace engine
