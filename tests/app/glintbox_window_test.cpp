#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/image_decoder.h"
#include "support/required_device.h"
#include "support/virtual_display.h"

namespace {

// The program itself, in a window: it starts, draws its frames and writes the screenshot of
// the size asked for.
TEST(GlintboxWindow, WritesAScreenshotOfTheAskedSize) {
  std::string why;
  GLINT_REQUIRE_DEVICE(glint_test::EnsureDisplay(why), "no X display: " << why);
  const char* build = std::getenv("GLINT_BUILD_DIR");
  ASSERT_NE(build, nullptr) << "run through CTest, which sets GLINT_BUILD_DIR";
  auto shot =
      std::filesystem::temp_directory_path() / ("glintbox_shot_" + std::to_string(::getpid()) + ".png");
  // Leaks are checked in-process by the GL tests, where the system GL's own are named and
  // set aside; in a child process the driver's would hide ours, so it only runs.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(build) +
                        "/glintbox --frames 8 --size 300x520 --notch 40 --seed 2 --data-dir " +
                        (shot.string() + ".data") + " --screenshot " + shot.string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::ifstream file(shot, std::ios::binary);
  ASSERT_TRUE(file) << "no screenshot at " << shot;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string error;
  auto picture = engine::DecodePng(bytes, "screenshot", error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->width, 300);
  EXPECT_EQ(picture->height, 520);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < picture->pixels.size(); i += 4 * 97) {
    colours.insert(picture->pixels[i] << 16 | picture->pixels[i + 1] << 8 | picture->pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 20u) << "a drawn scene, not an empty clear colour";
  std::filesystem::remove(shot);
}

}  // namespace
