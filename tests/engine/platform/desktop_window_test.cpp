/*
 * Drives the desktop window through real SDL events and checks what reaches the engine: pointer
 * input, back keys, typed text, screen size and the number of frames drawn. Most tests push events
 * onto SDL's queue, let the window read them through OnInput or a driver frame, and then look at
 * the runtime. Others need no window: the pointer mapping is plain arithmetic, the fallback test
 * expects opening to fail, and the resume test runs on a manual clock.
 */
#include "engine/platform/desktop_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/pointer_mapping.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "support/gl_fixture.h"

namespace {

using Kind = engine::PointerInput::Kind;

TEST(PointerMapping, FlipsYAndScalesToDrawablePixels) {
  struct Case {
    glm::vec2 window_point;
    glm::ivec2 window, drawable;
    glm::vec2 screen;
  };
  // Window points count down from the top and screen points up from the bottom, in drawable
  // pixels. In the last row the scale is 1080 / 540 = 2, so x is 100 * 2 = 200 and y is 2340 - 300
  // * 2 = 1740.
  const Case cases[] = {
      {{0, 0}, {450, 800}, {450, 800}, {0, 800}},      // top-left corner
      {{450, 800}, {450, 800}, {450, 800}, {450, 0}},  // bottom-right
      {{100, 300}, {450, 800}, {450, 800}, {100, 500}},
      {{100, 300}, {540, 1170}, {1080, 2340}, {200, 1740}},  // a display scaled 2x
  };
  for (const Case& c : cases) {
    glm::vec2 got = engine::WindowToScreen(c.window_point, c.window, c.drawable);
    EXPECT_FLOAT_EQ(got.x, c.screen.x);
    EXPECT_FLOAT_EQ(got.y, c.screen.y);
  }
}

TEST(DesktopWindowFallback, WithoutGlNothingStaysOpenAndTheRuntimeGoesOn) {
  // SDL's dummy video driver has no OpenGL: the window cannot open.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::HeadlessDriver driver;
  engine::LogCapture log;
  auto& window = driver.runtime().Get<engine::DesktopWindow>();
  engine::WindowOptions options;
  options.audio = false;
  EXPECT_FALSE(window.Open(options));
  // Cleared right after Open so that windows opened later in this process do not ask for the dummy
  // driver.
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(window.backend(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "window:"), 1);
  driver.Advance(3);  // frames go on headless
  EXPECT_EQ(engine::Time::frameCount(), 3u);
}

// Builds SDL events by hand and queues them. Nothing reaches the engine until the window reads the
// queue, so each test must call OnInput or advance a frame after pushing.
class DesktopWindowTest : public glint_test::GlFixture {
 protected:
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. The ASSERT leaves only this helper, so the test itself runs on after a
  // failure.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  static SDL_Event Key(SDL_Scancode scancode, SDL_Keycode sym, int repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.repeat = static_cast<Uint8>(repeat);
    return event;
  }
  static SDL_Event Typed(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and one byte is held back, so the text stays terminated. Longer text
    // is cut to fit the fixed array.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
  }
};

TEST_F(DesktopWindowTest, TheScreenFollowsTheWindowWhenItIsResized) {
  EXPECT_EQ(window->drawableSize(), glm::ivec2(kWidth, kHeight));
  EXPECT_EQ(engine::Screen::width(), kWidth);
  EXPECT_EQ(engine::Screen::height(), kHeight);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 900);
  // The window system may report the new size late, so this polls for up to 50 * 10 ms, half a
  // second, and stops as soon as the width has changed.
  for (int i = 0; i < 50 && engine::Screen::width() != 600; ++i) {
    SDL_Delay(10);
    window->OnInput();
  }
  EXPECT_EQ(engine::Screen::width(), 600);
  EXPECT_EQ(engine::Screen::height(), 900);
}

TEST_F(DesktopWindowTest, MouseBecomesThePointerWithTheOriginAtTheBottomLeft) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 110;
  motion.motion.y = 210;
  window->OnInput();  // whatever the display sent when the window appeared
  // Empties the input so that the count of three below covers only the events pushed here.
  driver.runtime().input().Clear();
  Push(Button(SDL_MOUSEBUTTONUP, 5, 5));  // a release without a press is not passed on
  Push(Button(SDL_MOUSEBUTTONDOWN, 100, 200));
  Push(motion);
  Push(Button(SDL_MOUSEBUTTONUP, 110, 210));
  window->OnInput();

  std::vector<engine::PointerInput> pointers;
  for (const auto& p : driver.runtime().input().pointers()) pointers.push_back(p);
  ASSERT_EQ(pointers.size(), 3u);
  EXPECT_EQ(pointers[0].kind, Kind::kDown);
  // SDL's y of 200 is measured from the top edge, so from the bottom it is kHeight - 200.
  EXPECT_EQ(pointers[0].position, glm::vec2(100, kHeight - 200));
  EXPECT_EQ(pointers[1].kind, Kind::kMove);
  EXPECT_EQ(pointers[2].kind, Kind::kUp);
  EXPECT_EQ(pointers[2].position, glm::vec2(110, kHeight - 210));
}

TEST_F(DesktopWindowTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  Push(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  Push(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, /*repeat=*/1));
  Push(Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
  Push(Key(SDL_SCANCODE_A, SDLK_a));
  window->OnInput();
  // Four presses give two back keys: the auto-repeat of Escape is ignored and the A key is not a
  // back key.
  EXPECT_EQ(driver.runtime().input().backKeys(), 2);
  EXPECT_FALSE(window->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window->OnInput();
  EXPECT_TRUE(window->quitRequested());
}

TEST_F(DesktopWindowTest, TypedTextReachesTheFocusedField) {
  engine::GameObject* root = driver.scene().CreateObject("ui", nullptr, true);
  root->AddComponent<engine::Canvas>();
  engine::GameObject* node = root->CreateChild("name", true);
  // The tap at the middle of the screen must land on this box, or the field never takes the focus.
  node->rectTransform()->SetSizeDelta({300, 60});
  node->AddComponent<engine::Image>();
  engine::GameObject* text = node->CreateChild("Text", true);
  auto* field = node->AddComponent<engine::InputField>();
  field->SetTextComponent(text->AddComponent<engine::Text>());

  driver.Tap({kWidth / 2.0f, kHeight / 2.0f});
  ASSERT_TRUE(field->isFocused());
  driver.Advance(1);  // the window starts text input for the focused field
  // Each of the two characters takes three bytes in UTF-8. Backspace must remove the whole second
  // one, not its last byte, to leave "玩" before the "A" is added.
  Push(Typed("玩家"));
  Push(Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  Push(Typed("A"));
  driver.Advance(1);
  EXPECT_EQ(field->text(), "玩A");
}

}  // namespace

namespace {

class WindowPacingTest : public DesktopWindowTest {
 protected:
  static SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
  }
};

// An unchanged screen is not drawn again; a change is; a minimised window draws nothing and
// draws at once when it comes back.
TEST_F(WindowPacingTest, DrawsOnlyWhatChangedAndNothingWhileMinimised) {
  engine::GameObject* ui = driver.scene().CreateObject("ui", nullptr, true);
  ui->AddComponent<engine::Canvas>();
  auto* image = ui->CreateChild("box", true)->AddComponent<engine::Image>();
  driver.Advance(2);
  // The first frames may draw more than once while things settle, so later counts are compared
  // with this number and not with a fixed one.
  const int settled = window->framesPresented();
  EXPECT_GE(settled, 1);
  driver.Advance(5);
  EXPECT_EQ(window->framesPresented(), settled) << "nothing changed, nothing drawn";
  image->SetColor(engine::Color::Hex(0xFF0000));
  driver.Advance(1);
  EXPECT_EQ(window->framesPresented(), settled + 1);

  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  driver.Advance(1);
  EXPECT_TRUE(window->paused());
  // Changed while minimised, so it has to wait. The three frames below draw nothing, and the first
  // frame after the restore draws it once, giving settled + 2.
  image->SetColor(engine::Color::Hex(0x00FF00));
  driver.Advance(3);
  EXPECT_EQ(window->framesPresented(), settled + 1) << "a minimised window draws nothing";
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  driver.Advance(1);
  EXPECT_FALSE(window->paused());
  EXPECT_EQ(window->framesPresented(), settled + 2);
  EXPECT_GT(window->framePeriod(), 0.0);
  // The period must be a real length of time and no longer than a thirtieth of a second.
  EXPECT_LE(window->framePeriod(), 1.0 / 30.0);
}

}  // namespace

namespace {

// After a pause with no frames, play loses one frame's time; running time covers the pause.
TEST(RuntimeResume, APauseCostsPlayOneFrameAndRunningTimeKeepsCounting) {
  // This clock moves only when the test advances it, so the expected times are exact up to
  // rounding.
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Runtime runtime({}, clock);
  clock->Advance(1.0 / 60);
  runtime.Frame();
  const double played = engine::Time::time();
  clock->Advance(120.0);  // minimised for two minutes
  // Must come before the next Frame, which would otherwise take the whole gap as its step. Play
  // then moves on by 1/60 s, while running time reads 1/60 + 120 s.
  runtime.Resume(1.0 / 60);
  runtime.Frame();
  EXPECT_NEAR(engine::Time::time() - played, 1.0 / 60, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 120.0 + 1.0 / 60, 1e-6);
}

}  // namespace
