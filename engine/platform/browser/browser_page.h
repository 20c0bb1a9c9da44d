#pragma once

#include <memory>

namespace engine {

class KeyValueStore;
class Runtime;

// The game as a web page. The browser owns the frame loop: main() sets it up and returns.

// Runs the runtime's frames from the browser's animation frames for the rest of the page's
// life (the runtime is kept until then). A hidden tab gets no animation frames; the level
// clock then loses at most one frame, as after a minimised window.
void RunBrowserFrames(std::unique_ptr<Runtime> runtime);

// What the page's frames cost: their count and the time spent in them (the game's own work,
// the drawing calls included) since the last reset.
struct BrowserFrameTimes {
  int frames = 0;
  double milliseconds = 0;
};
BrowserFrameTimes TakeBrowserFrameTimes();

// Copies the saves to the browser's lasting storage (IndexedDB) after every write that reached
// the file, so a reload finds them and a killed tab loses at most the write under way.
void PersistSavesInBrowser(KeyValueStore& store);

}  // namespace engine
