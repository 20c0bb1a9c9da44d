#pragma once

#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "Glint Box";
  int width = 450;  // pixels of the game's screen, whatever the display's scale
  int height = 800;
  int notch = 0;  // unsafe pixels at the top
  bool visible = true;
  bool vsync = true;
  bool audio = true;  // open the audio device too
  bool gles = false;  // an OpenGL ES 3.0 context, as a phone has, instead of 3.3 core
};

}  // namespace engine
