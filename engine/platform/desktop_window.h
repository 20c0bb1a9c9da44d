#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/input_queue.h"
#include "engine/core/subsystem.h"
#include "engine/platform/window_options.h"

namespace engine {

class AssetStore;
class FontLibrary;
class Runtime;
class Renderer;
namespace gl {
class GlRenderBackend;
}

// The desktop platform: an SDL2 window with an OpenGL 3.3 core context. Each frame it turns
// SDL events into the runtime's input (mouse as the pointer, Escape and the Android back
// key as the back key, typed text while a UI text field has the focus), keeps
// engine::Screen at the drawable's pixel size, and after the renderer drew, presents the
// picture, unless nothing changed since the last one. Opening it also gives the UI real font metrics and puts
// the SDL_mixer back-end into the audio mixer (silent, with one logged line, when there is no audio device).
class DesktopWindow final : public Subsystem {
 public:
  explicit DesktopWindow(Runtime& runtime);
  ~DesktopWindow() override;

  // False, logged, when there is no display or no GL 3.3; nothing is left open then and the
  // runtime stays headless.
  bool Open(const WindowOptions& options);
  bool isOpen() const { return window_ != nullptr; }
  // The window was closed (or the process asked to quit).
  bool quitRequested() const { return quit_requested_; }
  glm::ivec2 drawableSize() const;

  // Writes a PNG of the next frame drawn to `path`.
  void RequestScreenshot(std::string path);
  bool screenshotPending() const { return !screenshot_.empty(); }

  gl::GlRenderBackend* backend() const { return backend_; }
  // The GL context lost everything in it and came back (a page's WebGL context can): a new
  // renderer back-end for it, which uploads every mesh and texture again, and the next frame
  // drawn in full. False, logged, when the context is not usable.
  bool RemakeGraphics();
  // The fonts the UI is measured and drawn with; null before Open.
  FontLibrary* fonts() const { return fonts_.get(); }
  // The next frame is drawn in full even if the scene did not change (its text may have).
  void RequestRedraw() { redraw_ = true; }

  // Minimised, or hidden after it was shown: nothing is drawn, and the frame loop sleeps.
  bool paused() const { return minimised_ || hidden_; }
  // Waits up to `milliseconds` for the platform's events and takes them in (a paused window's
  // loop calls this instead of running frames).
  void Idle(int milliseconds);
  // The time one frame should take: the display's refresh when vsync paces the swaps, else
  // 1/60 s (Xvfb and some drivers have no vsync).
  double framePeriod() const;
  // Pictures presented so far; an unchanged screen is not drawn again.
  int framesPresented() const { return presented_; }
  void Minimise();
  void Restore();

  SubsystemPhase phase() const override { return SubsystemPhase::kPlatform; }

  void OnInput() override;
  void OnRender() override;

 private:
  struct Sdl;
  bool MakeBackend();
  void Close();
  void FollowDrawableSize();
  void OpenAudio();
  void FollowTextFocus();
  void Poll();

  Runtime& runtime_;
  AssetStore& assets_;
  Renderer& renderer_;
  std::unique_ptr<Sdl> sdl_;
  void* window_ = nullptr;
  WindowOptions options_;
  std::shared_ptr<FontLibrary> fonts_;
  gl::GlRenderBackend* backend_ = nullptr;  // owned by the renderer
  std::string screenshot_;
  bool quit_requested_ = false;
  bool pointer_down_ = false;
  PointerButton held_button_ = PointerButton::kPrimary;
  bool text_input_ = false;
  bool minimised_ = false;
  bool hidden_ = false;
  bool redraw_ = true;  // the shown picture may be gone (exposed, restored, resized)
  int presented_ = 0;
  double period_ = 1.0 / 60.0;
};

}  // namespace engine
