/*
 * Exercises the SDL window system headless, under SDL's dummy video driver. The fixture sets the
 * driver variable, creates the system in SetUp, and Pump drains the queued events into a vector
 * for comparison. PresentedPixels finds the one SDL window and reads its memory surface, so the
 * tests can check letterboxing, cursor overlay, scaling and full-screen aspect pixel by pixel. The
 * last test clears every display variable to show that creation fails with a reason.
 */
#include <SDL_events.h>
#include <SDL_video.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "framework/platform/SdlWindowSystem.h"

namespace Quor::Platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* variable, const char* value) : name(variable) {
    // The old value is copied into a string, since the pointer getenv returns may not survive the
    // later setenv.
    if (const char* old = std::getenv(variable)) previous = old;
    // A null value means the variable is unset for the test.
    if (value) {
      setenv(variable, value, 1);
    } else {
      unsetenv(variable);
    }
  }
  ~ScopedEnv() {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // This points at the caller's string, so that string must outlive the object; the tests pass
  // literals.
  const char* name;
  std::optional<std::string> previous;
};

class SdlWindowSystemTest : public testing::Test {
 protected:
  // An assert in SetUp stops the test before any call through a null system.
  void SetUp() override {
    system = CreateSdlWindowSystem(true, errorText);
    ASSERT_NE(system, nullptr) << errorText;
  }

  std::vector<WindowMessage> Pump() {
    std::vector<WindowMessage> messages;
    system->PumpMessages([&](const WindowMessage& message) { messages.push_back(message); });
    return messages;
  }

  // Declared before system, so the dummy driver is in the environment before SetUp runs, and it is
  // restored only after the system is destroyed, because members are destroyed in reverse order.
  ScopedEnv dummyVideo{"SDL_VIDEODRIVER", "dummy"};
  std::string errorText;
  std::unique_ptr<WindowSystem> system;
};

TEST_F(SdlWindowSystemTest, WindowShowsFramesLetterboxed) {
  ASSERT_EQ(system->CreateMainWindow(WindowSpec{"Zundo", 800, 600, true, 40, 30}, errorText), kDisplayOk)
      << errorText;
  EXPECT_TRUE(system->HasMainWindow());
  // Discards the messages that window creation queued, so the next Pump sees only what showing the
  // window causes.
  Pump();
  system->ShowMainWindow(true);
  // Headless, nothing else can have the focus, so showing the window gives it the focus.
  EXPECT_TRUE(system->IsActive());
  // Exactly one activate message is expected, with wParam 1 for gaining the focus.
  EXPECT_EQ(Pump(), (std::vector{WindowMessage{kMainWindow, kMsgActivate, 1, 0}}));
  EXPECT_EQ(system->GetPresentRect(), (Rect{0, 0, 800, 600}));

  const std::vector<uint32_t> frame(800 * 600, 0xFF336699);
  const std::vector<uint32_t> cursorPixels(32 * 32, 0x80FFFFFF);
  // At (790, -4), the 32x32 cursor hangs past the right and top edges, so Present must clip it.
  const CursorOverlay cursor{cursorPixels.data(), 32, 32, 790, -4};
  EXPECT_TRUE(system->Present(frame.data(), 800, 600, nullptr));
  EXPECT_TRUE(system->Present(frame.data(), 800, 600, &cursor));
  EXPECT_TRUE(system->Present(frame.data(), 800, 600, &cursor));
  // A frame of another size is shown scaled into the same window.
  EXPECT_TRUE(system->Present(frame.data(), 400, 300, nullptr));
  EXPECT_EQ(system->GetPresentRect(), (Rect{0, 0, 800, 600}));
  // A null frame of zero size still counts as success while a window exists.
  EXPECT_TRUE(system->Present(nullptr, 0, 0, nullptr));

  system->DestroyMainWindow();
  EXPECT_FALSE(system->HasMainWindow());
  // Once the window is destroyed, Present reports failure.
  EXPECT_FALSE(system->Present(frame.data(), 800, 600, nullptr));
}

// The headless window draws into a memory surface, which shows exactly what reached the window.
class PresentedPixels {
 public:
  PresentedPixels() {
    // Window ids are not handed out; the system made exactly one window.
    for (uint32_t id = 1; id < 64 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
  }
  SDL_Window* Window() const { return window; }
  // Reads the bytes at y times pitch plus x times the bytes per pixel, copies them with memcpy so
  // no unaligned read occurs, and converts them through the surface format. The result is 0xRRGGBB
  // whatever the surface layout.
  uint32_t RgbAt(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const auto* row =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  }

 private:
  SDL_Window* window = nullptr;
};

TEST_F(SdlWindowSystemTest, ResizedWindowShowsBlackBarsBesideTheFrameAndTheCursorOnTop) {
  ASSERT_EQ(system->CreateMainWindow(WindowSpec{"Zundo", 800, 600, true}, errorText), kDisplayOk)
      << errorText;
  const PresentedPixels shown;
  ASSERT_NE(shown.Window(), nullptr);
  // An 800x600 frame in a 1000x600 window has scale min(1000/800, 600/600) = 1, so the picture is
  // 800 wide with (1000 - 800) / 2 = 100 pixels of bar on each side.
  SDL_SetWindowSize(shown.Window(), 1000, 600);
  Pump();
  EXPECT_EQ(system->GetPresentRect(), (Rect{100, 0, 800, 600}));

  const std::vector<uint32_t> frame(800 * 600, 0xFF336699);
  const std::vector<uint32_t> cursorPixels(4 * 4, 0xFFFF0000);
  const CursorOverlay cursor{cursorPixels.data(), 4, 4, 10, 20};
  ASSERT_TRUE(system->Present(frame.data(), 800, 600, &cursor));
  // Column 99 is the left bar, 100 and 899 are the first and last frame columns, and 900 is the
  // right bar.
  EXPECT_EQ(shown.RgbAt(99, 300), 0x000000u);
  EXPECT_EQ(shown.RgbAt(100, 300), 0x336699u);
  EXPECT_EQ(shown.RgbAt(899, 599), 0x336699u);
  EXPECT_EQ(shown.RgbAt(900, 0), 0x000000u);
  // Cursor point (10, 20) lands at window (110, 20); the 4x4 cursor covers columns 110 to 113, so
  // 114 is the frame again.
  EXPECT_EQ(shown.RgbAt(110, 20), 0xFF0000u);
  EXPECT_EQ(shown.RgbAt(113, 23), 0xFF0000u);
  EXPECT_EQ(shown.RgbAt(114, 23), 0x336699u);

  // Without the cursor the frame shows through again.
  ASSERT_TRUE(system->Present(frame.data(), 800, 600, nullptr));
  EXPECT_EQ(shown.RgbAt(110, 20), 0x336699u);
}

TEST_F(SdlWindowSystemTest, FullScreenFillsTheDesktopKeepingTheAspect) {
  ASSERT_EQ(system->CreateMainWindow(WindowSpec{"Zundo", 800, 600, false}, errorText), kDisplayOk)
      << errorText;
  const std::vector<uint32_t> frame(800 * 600, 0xFF000000);
  EXPECT_TRUE(system->Present(frame.data(), 800, 600, nullptr));
  const Rect placed = system->GetPresentRect();
  // Width times 3 equal to height times 4 means the 4:3 picture keeps its aspect on any desktop
  // size.
  EXPECT_EQ(placed.width * 3, placed.height * 4);
  EXPECT_GE(placed.width, 800);
}

TEST_F(SdlWindowSystemTest, CursorHotSpotLandsOnTheScaledMousePoint) {
  ASSERT_EQ(system->CreateMainWindow(WindowSpec{"Zundo", 800, 600, true}, errorText), kDisplayOk)
      << errorText;
  const PresentedPixels shown;
  ASSERT_NE(shown.Window(), nullptr);
  // The picture is shown 1.28 times its size.
  SDL_SetWindowSize(shown.Window(), 1024, 768);
  Pump();
  ASSERT_EQ(system->GetPresentRect(), (Rect{0, 0, 1024, 768}));

  const std::vector<uint32_t> frame(800 * 600, 0xFF000000);
  const std::vector<uint32_t> cursorPixels(40 * 40, 0xFFFF0000);
  // The mouse at (400, 300) of the back buffer, the picture's centre aiming.
  const CursorOverlay cursor{cursorPixels.data(), 40, 40, 380, 280, 20, 20};
  ASSERT_TRUE(system->Present(frame.data(), 800, 600, &cursor));
  // 20 back-buffer pixels either side of the hot spot are about 25.6 window pixels.
  const auto isRed = [&](int x, int y) { return (shown.RgbAt(x, y) & 0xFF0000) >= 0x800000; };
  EXPECT_TRUE(isRed(512 - 23, 384));
  EXPECT_FALSE(isRed(512 - 28, 384));
  EXPECT_TRUE(isRed(512 + 23, 384));
  EXPECT_FALSE(isRed(512 + 28, 384));
  EXPECT_TRUE(isRed(512, 384 - 23));
  EXPECT_FALSE(isRed(512, 384 - 28));

  // Moved over the same frame without a new one.
  const CursorOverlay moved{cursorPixels.data(), 40, 40, 80, 80, 20, 20};
  ASSERT_TRUE(system->PresentCursor(&moved));
  EXPECT_FALSE(isRed(512, 384));
  EXPECT_TRUE(isRed(128, 128));
}

TEST_F(SdlWindowSystemTest, UnusableScreenSizeIsRefused) {
  // A zero width is refused with text and leaves no window behind.
  EXPECT_EQ(system->CreateMainWindow(WindowSpec{"Zundo", 0, 600, true}, errorText), kDisplayFail);
  EXPECT_FALSE(errorText.empty());
  EXPECT_FALSE(system->HasMainWindow());
}

TEST_F(SdlWindowSystemTest, PumpDeliversQueuedEventsAsMessages) {
  ASSERT_EQ(system->CreateMainWindow(WindowSpec{"Zundo", 800, 600, true}, errorText), kDisplayOk)
      << errorText;
  Pump();
  // Events pushed straight into SDL's queue: key A should become kVkA, and SDL_QUIT should become
  // a close message.
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(Pump(), (std::vector{WindowMessage{kMainWindow, kMsgKeyDown, kVkA, 0},
                                 WindowMessage{kMainWindow, kMsgClose, 0, 0}}));
  // The second Pump is empty because the first one drained the queue.
  EXPECT_TRUE(Pump().empty());
  // The headless window never has the mouse over it.
  EXPECT_FALSE(system->GetCursorInClient().has_value());
}

TEST_F(SdlWindowSystemTest, DesktopQueriesAndCursorsWorkWithoutADisplay) {
  EXPECT_FALSE(system->GetWorkArea().IsEmpty());
  EXPECT_GE(system->GetRefreshRate(), 0);
  // Sets every shape from 0 through Hidden, which relies on CursorShape values running
  // contiguously from 0.
  for (int shape = 0; shape <= static_cast<int>(CursorShape::Hidden); ++shape) {
    system->SetCursorShape(static_cast<CursorShape>(shape));
  }
  system->SetCursorShape(CursorShape::Hand);
  // With no one to click, the test expects Ok for an Ok box and Yes for a yes/no box.
  EXPECT_EQ(system->ShowMessageBox("Saved.", "Zundo", MessageBoxKind::Ok), MessageBoxAnswer::Ok);
  EXPECT_EQ(system->ShowMessageBox("Keep it?", "Zundo", MessageBoxKind::YesNo), MessageBoxAnswer::Yes);
}

TEST(SdlWindowSystemStartTest, WithoutADisplayCreationFailsWithAReason) {
  // Null values unset the driver and both display variables, so SDL has no video backend to pick;
  // the error must mention "display".
  const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  const ScopedEnv x11("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  std::string errorText;
  EXPECT_EQ(CreateSdlWindowSystem(false, errorText), nullptr);
  EXPECT_NE(errorText.find("display"), std::string::npos) << errorText;
}

}  // namespace
}  // namespace Quor::Platform
