/*
 * Draws the desktop host's overlays in a real OpenGL window and reads the pixels back to see
 * whether the game shows through. The game is a single green image over the whole canvas, so a
 * green pixel means a gap in the overlay. Each pair of screen size and overlay gets its own
 * runtime and window, opens the overlay through the bridge, lets it run briefly, draws once and
 * counts the rows with green in them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "bridge/admg.h"
#include "bridge/desktop/desktop_host.h"
#include "bridge/host_player.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/desktop_window.h"
#include "engine/platform/png_file.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/required_device.h"
#include "support/virtual_display.h"

namespace {

// Pure green: the game's whole screen under the host, so any of it showing through is seen.
bool IsGame(const engine::Texture& picture, int x, int y) {
  // Four bytes a pixel, row after row: in a picture 450 wide, x 7 and y 3 start at (3 * 450 + 7) *
  // 4 = 5428. The cast makes the product a size_t before it can outgrow an int.
  const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  // The margin of 10 allows for small rounding in drawing, while a green darkened by a
  // half-transparent overlay no longer counts as the game.
  return p[0] < 10 && p[1] > 245 && p[2] < 10;
}

// Rows of the picture (bottom-up) in which some sampled pixel is the game's green.
int GameRows(const engine::Texture& picture, int from_row, int to_row) {
  int rows = 0;
  // Every third row and seventh column is enough to find a gap of any size worth seeing. The
  // result counts sampled rows, so an 800-row picture gives at most 267.
  for (int y = from_row; y < to_row; y += 3) {
    for (int x = 0; x < picture.width; x += 7) {
      if (IsGame(picture, x, y)) {
        ++rows;
        // One green pixel settles the row, so it is counted once.
        break;
      }
    }
  }
  return rows;
}

// Each overlay drawn in a real window at the phone sizes: it covers the game entirely (the
// banner only its strip). With GLINT_SHOT_DIR set, the pictures are written there to be looked at.
TEST(DesktopHostWindow, OverlaysCoverTheGameAtEachScreenSize) {
  struct Size {
    int width, height, notch;
  };
  struct Overlay {
    const char* name;
    std::function<void(ADMG&)> open;
    float seconds;
  };
  // The times catch each overlay while it is open: the video is still counting down at 2.2 seconds
  // and the interstitial still has its close button locked.
  const Overlay overlays[] = {
      {"video", [](ADMG& admg) { admg.ShowVideos(); }, 2.2f},
      {"interstitial", [](ADMG& admg) { admg.ShowInsert(); }, 0.5f},
      {"privacy", [](ADMG& admg) { admg.ShowPriv(); }, 0.2f},
      {"banner", [](ADMG& admg) { admg.ShowBanner(); }, 0.2f},
  };
  const char* shots = std::getenv("GLINT_SHOT_DIR");
  for (const Size size : {Size{450, 800, 0}, Size{1080, 1920, 0}, Size{1080, 2340, 80}}) {
    for (const Overlay& overlay : overlays) {
      // The large screens are slow to draw in software: there only when pictures are asked for.
      if (size.width > 450 && shots == nullptr) continue;
      std::string why;
      GLINT_REQUIRE_DEVICE(glint_test::EnsureDisplay(why), "no X display: " << why);
      // The runtime and the window get the same size and notch, so the layout matches the picture
      // read back.
      engine::RuntimeOptions options;
      options.width = size.width;
      options.height = size.height;
      options.notch = size.notch;
      engine::HeadlessDriver driver(options);
      engine::WindowOptions window_options;
      window_options.width = size.width;
      window_options.height = size.height;
      window_options.notch = size.notch;
      window_options.vsync = false;
      window_options.audio = false;
      auto& window = driver.runtime().Get<engine::DesktopWindow>();
      GLINT_REQUIRE_DEVICE(window.Open(window_options), "no OpenGL 3.3 window");

      engine::GameObject* ui = driver.scene().CreateObject("RootUI", nullptr, true);
      ui->AddComponent<engine::Canvas>();
      engine::GameObject* game = ui->CreateChild("game", true);
      game->rectTransform()->SetAnchorMin({0, 0});
      game->rectTransform()->SetAnchorMax({1, 1});
      game->rectTransform()->SetSizeDelta({0, 0});
      game->AddComponent<engine::Image>()->SetColor(engine::Color{0, 1, 0, 1});
      // With the default policy the interstitial would be refused before any level is passed, and
      // the picture would show only the game.
      driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(
          std::make_shared<bridge::DesktopHost>(driver.runtime(), bridge::AdvertSettings::Always()));
      overlay.open(driver.runtime().Get<ADMG>());
      driver.AdvanceSeconds(overlay.seconds);
      driver.runtime().Get<engine::Renderer>().Draw();
      engine::Texture picture = window.backend()->ReadPixels();
      // The strip's height and the rows below are worked out from the requested size, so a window
      // of another size would make them meaningless.
      ASSERT_EQ(picture.width, size.width);

      const std::string label = fmt::format("{} at {}x{}", overlay.name, size.width, size.height);
      // The strip is 120 units high on a canvas 750 wide, which gives 72 pixels at width 450 and
      // 172 at 1080, where 172.8 is cut down.
      const int strip = static_cast<int>(120.0f * size.width / 750);
      // The name is a plain char pointer, so it is made a string to compare the text and not the
      // address.
      if (std::string(overlay.name) == "banner") {
        // Two pixels on each side of the strip's edge are left out, since rounding and smoothing
        // may mix the colours there.
        EXPECT_EQ(GameRows(picture, 0, strip - 2), 0) << label << ": the strip covers the bottom";
        EXPECT_GT(GameRows(picture, strip + 2, size.height), 0) << label << ": the game shows above it";
      } else {
        EXPECT_EQ(GameRows(picture, 0, size.height), 0) << label << ": the game is covered";
      }
      if (shots != nullptr) {
        std::string error;
        const std::string path =
            fmt::format("{}/host_{}_{}x{}.png", shots, overlay.name, size.width, size.height);
        // A picture that cannot be written fails the test but does not stop the remaining sizes.
        EXPECT_TRUE(engine::WritePng(picture, path, error)) << error;
      }
    }
  }
}

}  // namespace
