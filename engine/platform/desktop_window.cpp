/*
 * Opens an SDL window with an OpenGL context, gives the renderer a backend that draws into it, and
 * carries SDL's events to the runtime. On input it first matches SDL's text input to the UI's
 * focus, then empties the event queue into the runtime's input queue and into flags for quitting,
 * hiding and redrawing. On render it reads those flags and presents a picture only when one was
 * drawn. Close undoes Open in reverse: backend, then context, then window.
 */
#include "engine/platform/desktop_window.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/font_text_measurer.h"
#include "engine/platform/png_file.h"
#include "engine/platform/pointer_mapping.h"
#include "engine/platform/sdl_audio_backend.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The context is null while there is none. video records that SDL's video part was started, so the
// destructor stops it only in that case.
struct DesktopWindow::Sdl {
  SDL_GLContext context = nullptr;
  bool video = false;
};

namespace {
SDL_Window* AsWindow(void* window) { return static_cast<SDL_Window*>(window); }

// Other buttons, such as the side ones, give nothing, and Poll then drops the event.
std::optional<PointerButton> MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return PointerButton::kPrimary;
    case SDL_BUTTON_RIGHT:
      return PointerButton::kSecondary;
    case SDL_BUTTON_MIDDLE:
      return PointerButton::kMiddle;
    default:
      return std::nullopt;
  }
}
}  // namespace

// Made before the window, the asset store and the renderer outlive it: the renderer's GL
// objects go while their context is still current, and fonts are read from a live store.
DesktopWindow::DesktopWindow(Runtime& runtime)
    : runtime_(runtime),
      assets_(runtime.Get<AssetStore>()),
      renderer_(runtime.Get<Renderer>()),
      sdl_(std::make_unique<Sdl>()) {}

DesktopWindow::~DesktopWindow() {
  // The window and its context belong to SDL's video part, so they go before it is shut down.
  Close();
  if (sdl_->video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::Close() {
  // The renderer owns the backend and destroys it here, while the GL context its objects need
  // still exists. backend_ only points at it and must be cleared too. Each handle is nulled once
  // released, so Close can run after a failed Open and again in the destructor.
  renderer_.SetBackend(nullptr);
  backend_ = nullptr;
  if (sdl_->context != nullptr) SDL_GL_DeleteContext(sdl_->context);
  sdl_->context = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(AsWindow(window_));
  window_ = nullptr;
}

bool DesktopWindow::Open(const WindowOptions& asked) {
  // A second call keeps the open window and ignores the new options.
  if (window_ != nullptr) return true;
  options_ = asked;
#ifdef __EMSCRIPTEN__
  options_.gles = true;  // a page's WebGL 2 context is GLES 3.0
#endif
  const WindowOptions& options = options_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("window: no display: {}", SDL_GetError());
    return false;
  }
  sdl_->video = true;
  // SDL reads these attributes when it creates the window and the context, so they are set before
  // both. The depth and stencil sizes are minimums.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // With high DPI allowed, the drawable can have more pixels than the window has points. Mouse
  // positions and the text rectangle therefore need converting between the two.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (window == nullptr) {
    Log::Error("window: cannot open a {}x{} window: {}", options.width, options.height, SDL_GetError());
    return false;
  }
  // Stored before the context is made, so that Close can destroy the window if a later step fails.
  window_ = window;
  sdl_->context = SDL_GL_CreateContext(window);
  const char* wanted = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  if (sdl_->context == nullptr) {
    Log::Error("window: no {} context: {}", wanted, SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window, sdl_->context);
#ifdef __EMSCRIPTEN__
  // A WebGL 2 context is GLES 3.0, and the browser paces frames with its animation frames.
  period_ = 1.0 / 60.0;
#else
  // A driver may hand out another kind or version than was asked for. epoxy gives the version as
  // major * 10 + minor, so desktop 3.2 reads 32 and fails against 33, while ES 3.2 passes against
  // 30.
  if (epoxy_is_desktop_gl() == options.gles || epoxy_gl_version() < (options.gles ? 30 : 33)) {
    Log::Error("window: got OpenGL {}{}.{}; {} is needed", epoxy_is_desktop_gl() ? "" : "ES ",
               epoxy_gl_version() / 10, epoxy_gl_version() % 10, wanted);
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  SDL_DisplayMode mode;
  // The swap interval is only a request, so it is read back before the display's rate is trusted.
  // A 144 Hz display then gives a period of about 6.9 ms; a refresh rate of 0 means SDL does not
  // know it.
  const bool paced = options.vsync && SDL_GL_GetSwapInterval() == 1 &&
                     SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
                     mode.refresh_rate > 0;
  // Without vsync (or a known refresh), frames are capped at 60 a second.
  period_ = paced ? 1.0 / mode.refresh_rate : 1.0 / 60.0;
#endif

#ifndef __EMSCRIPTEN__  // in a page the canvas follows the page's layout instead
  // --size is the game's pixel size: on a scaled display the window gets fewer points.
  int dw = 0;
  int dh = 0;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // Asked for 540 pixels, a display at scale 2 gives a drawable 1080 wide: the scale is 2, and the
  // window shrinks to 270 points, which is 540 pixels again. The height uses the same factor.
  if (dw > options.width && options.width > 0) {
    float scale = static_cast<float>(dw) / options.width;
    SDL_SetWindowSize(window, static_cast<int>(std::lround(options.width / scale)),
                      static_cast<int>(std::lround(options.height / scale)));
  }
#endif
  float dpi = 0;
  // If the query fails, Screen keeps the DPI it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    Screen::SetDpi(dpi);
  }

  std::shared_ptr<FontLibrary> fonts = UseFontMetrics(runtime_);
  auto backend = std::make_unique<gl::GlRenderBackend>(fonts, options.gles);
  if (!backend->ok()) {
    // The renderer does not own this backend yet, so Close would not destroy it. It has to go
    // first, while the context is still there.
    backend.reset();
    Close();
    return false;
  }
  // Taken before the move empties the pointer; OnRender reads screenshot pixels through it.
  backend_ = backend.get();
  renderer_.SetBackend(std::move(backend));
  // Comes after any resizing above, so Screen starts with the size the window really has.
  FollowDrawableSize();
  if (options.audio) OpenAudio();
  // SDL 2 can turn text input on by itself when video starts. It is stopped here so that only a
  // focused text field turns it on.
  SDL_StopTextInput();
  Log::Info("window: {}x{} pixels, {} ({})", Screen::width(), Screen::height(),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void DesktopWindow::OpenAudio() {
  std::string error;
  auto audio = SdlAudioBackend::Open(error);
  if (!audio) {
    // A missing device is no reason to fail: Open goes on and the mixer keeps the backend it had.
    Log::Warn("audio: no audio device ({}); sound stays silent", error);
    return;
  }
  runtime_.Get<AudioMixer>().SetBackend(std::move(audio));
}

glm::ivec2 DesktopWindow::drawableSize() const {
  glm::ivec2 size{0};
  if (window_ != nullptr) SDL_GL_GetDrawableSize(AsWindow(window_), &size.x, &size.y);
  return size;
}

void DesktopWindow::FollowDrawableSize() {
  glm::ivec2 size = drawableSize();
  // A size of zero, as with no window, is skipped, so Screen keeps the last usable one.
  if (size.x > 0 && size.y > 0) Screen::Set(size.x, size.y, options_.notch);
}

void DesktopWindow::RequestScreenshot(std::string path) { screenshot_ = std::move(path); }

// Text input (and an input method's window) only while a text field has the focus, so
// typing elsewhere does nothing.
void DesktopWindow::FollowTextFocus() {
  UiSystem* ui = runtime_.Find<UiSystem>();
  bool wanted = ui != nullptr && ui->textInputActive();
  // SDL is told only when the focus state changes, not on every frame.
  if (wanted == text_input_) return;
  text_input_ = wanted;
  if (!wanted) {
    SDL_StopTextInput();
    return;
  }
  if (auto rect = ui->textInputRect()) {
    glm::ivec2 window_size{0};
    SDL_GetWindowSize(AsWindow(window_), &window_size.x, &window_size.y);
    glm::ivec2 drawable = drawableSize();
    // Scale from drawable pixels to window points; a drawable of zero falls back to 1 rather than
    // dividing by it.
    float sx = drawable.x > 0 ? static_cast<float>(window_size.x) / drawable.x : 1.0f;
    float sy = drawable.y > 0 ? static_cast<float>(window_size.y) / drawable.y : 1.0f;
    // The UI measures y upwards from the bottom, SDL downwards from the top. With a drawable 2000
    // high, a window 1000 high and a field at y 200 with height 100, the top edge is (2000 - 200 -
    // 100) * 0.5 = 850.
    SDL_Rect area{static_cast<int>(rect->x * sx),
                  static_cast<int>((drawable.y - rect->y - rect->height) * sy),
                  static_cast<int>(rect->width * sx), static_cast<int>(rect->height * sy)};
    SDL_SetTextInputRect(&area);
  }
  SDL_StartTextInput();
}

void DesktopWindow::OnInput() {
  if (window_ == nullptr) return;
  // Goes before Poll, which drops typed text unless text_input_ is set, so events of this frame
  // are judged by the current focus.
  FollowTextFocus();
  Poll();
}

void DesktopWindow::Idle(int milliseconds) {
  if (window_ == nullptr) return;
  // With a null event SDL leaves what arrived in the queue, so Poll still handles it. A wait of 0
  // returns at once.
  SDL_WaitEventTimeout(nullptr, milliseconds);
  Poll();
}

double DesktopWindow::framePeriod() const { return period_; }

void DesktopWindow::Minimise() {
  if (window_ != nullptr) SDL_MinimizeWindow(AsWindow(window_));
}

void DesktopWindow::Restore() {
  if (window_ != nullptr) SDL_RestoreWindow(AsWindow(window_));
}

void DesktopWindow::Poll() {
  InputQueue& input = runtime_.input();
  glm::ivec2 window_size{0};
  SDL_GetWindowSize(AsWindow(window_), &window_size.x, &window_size.y);
  glm::ivec2 drawable = drawableSize();
  // Captures the sizes by reference, so pointer events that follow a resize in the same batch use
  // the new ones.
  auto at = [&](int x, int y) {
    return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, window_size, drawable);
  };

  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        quit_requested_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            FollowDrawableSize();
            SDL_GetWindowSize(AsWindow(window_), &window_size.x, &window_size.y);
            drawable = drawableSize();
            redraw_ = true;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quit_requested_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // Minimised and hidden are separate flags, and each is cleared only by its own events:
            // restoring a window does not mark it as shown.
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            redraw_ = true;
            break;
          case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            redraw_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // The system has lost part of the picture though the scene is the same, so
            // DrawIfChanged alone would present nothing.
            redraw_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // One button holds the pointer at a time. Left down, right down, right up, left up gives
        // the game a single primary down and a single primary up.
        if (auto button = MouseButton(event.button.button); button && !pointer_down_) {
          pointer_down_ = true;
          held_button_ = *button;
          input.PushPointer(PointerInput::Kind::kDown, at(event.button.x, event.button.y), 0, *button);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (auto button = MouseButton(event.button.button);
            button && pointer_down_ && *button == held_button_) {
          pointer_down_ = false;
          input.PushPointer(PointerInput::Kind::kUp, at(event.button.x, event.button.y), 0, *button);
        }
        break;
      case SDL_MOUSEMOTION:
        // Sent with or without a button held.
        input.PushPointer(PointerInput::Kind::kMove, at(event.motion.x, event.motion.y));
        break;
      case SDL_KEYDOWN:
        // Holding Escape counts as one press because repeats are refused. Backspace below accepts
        // them, so holding it goes on deleting.
        if (event.key.repeat == 0 && (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
          input.PushBackKey();
        } else if (text_input_ && event.key.keysym.sym == SDLK_BACKSPACE) {
          input.PushTextKey(TextInput::Kind::kBackspace);
        } else if (text_input_ &&
                   (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
          input.PushTextKey(TextInput::Kind::kSubmit);
        }
        break;
      case SDL_TEXTINPUT:
        if (text_input_) input.PushText(event.text.text);
        break;
      default:
        break;
    }
  }
}

void DesktopWindow::OnRender() {
  // A pending screenshot or redraw stays pending through a pause and is served by the first draw
  // after it.
  if (window_ == nullptr || paused()) return;
  // A screenshot forces a draw because its pixels are read from the frame just drawn, even if the
  // scene has not changed.
  if (redraw_ || !screenshot_.empty()) {
    renderer_.Draw();
  } else if (!renderer_.DrawIfChanged()) {
    return;  // the picture on screen is still right
  }
  redraw_ = false;
  if (!screenshot_.empty() && backend_ != nullptr) {
    std::string error;
    // Read before the swap, after which the back buffer's contents are undefined.
    if (WritePng(backend_->ReadPixels(), screenshot_, error)) {
      Log::Info("window: screenshot written to {}", screenshot_);
    } else {
      Log::Error("window: cannot write the screenshot '{}': {}", screenshot_, error);
    }
    // Cleared on failure too, so a path that cannot be written is not tried again on every frame.
    screenshot_.clear();
  }
  SDL_GL_SwapWindow(AsWindow(window_));
  // Counts pictures shown, not calls: unchanged frames returned earlier.
  ++presented_;
}

}  // namespace engine
