// The game on a real X server without a window manager (a kiosk, a bare server): its full-screen
// window covers the display, and a window that another program takes away ends the game as a
// close does. Runs only where Xvfb is installed.

// Google Test first: Xlib's macros (None among them) must not reach its templates.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "BuildPaths.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The game's windows come and go while the test looks at them (a window listed a moment ago may be
// gone by the time its name is asked for); Xlib's default handler would end the test over that.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Xvfb on a display number of its own choosing, which it reports on its output.
class BareXServer {
 public:
  BareXServer()
      : server(kXvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                       std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (name.empty() && std::chrono::steady_clock::now() < deadline && !server.HasEnded()) {
      const std::string output = server.OutputSoFar();
      const size_t end = output.find('\n');
      if (end != std::string::npos) name = ":" + output.substr(0, end);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XSetErrorHandler(IgnoreXError);
    if (!name.empty()) connection.reset(XOpenDisplay(name.c_str()));
  }

  bool Ready() const { return connection != nullptr; }
  const std::string& Name() const { return name; }
  Display* Connection() const { return connection.get(); }

  // The game's top-level window once it is on screen.
  std::optional<Window> WaitForWindow(const char* title, RunningProcess& game) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline && !game.HasEnded()) {
      if (const std::optional<Window> found = FindViewable(title)) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }

 private:
  std::optional<Window> FindViewable(const char* title) const {
    Display* const display = connection.get();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
      char* windowName = nullptr;
      XWindowAttributes attributes{};
      if (XFetchName(display, children[i], &windowName) != 0 && windowName != nullptr) {
        if (std::string(windowName) == title && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
        XFree(windowName);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  RunningProcess server;
  std::string name;
  std::unique_ptr<Display, DisplayCloser> connection;
};

class BareXServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    xServer = std::make_unique<BareXServer>();
    ASSERT_TRUE(xServer->Ready()) << "Xvfb did not start";
  }

  // The game as a player starts it for the first time: full screen, settings not yet stored.
  std::unique_ptr<RunningProcess> StartGame() const {
    return std::make_unique<RunningProcess>(
        ZUNDO_BINARY,
        std::vector<std::string>{"-changedir=" ZUNDO_KIT_DIR, "-appdata=" + home.File("appdata"),
                                 "-registry=" + home.File("registry.ini")},
        std::vector<std::string>{"DISPLAY=" + xServer->Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                 "XDG_RUNTIME_DIR=" + home.Path()});
  }

  ScratchFolder home;
  std::unique_ptr<BareXServer> xServer;
};

}  // namespace

TEST_F(BareXServerTest, FullScreenCoversTheDisplayAndAWindowTakenAwayEndsTheGameAsACloseDoes) {
  const struct {
    const char* name;
    void (*takeAway)(Display*, Window);
  } cases[] = {
      {"destroyed by another program", [](Display* display, Window window) { XDestroyWindow(display, window); }},
      {"its connection closed by the server", [](Display* display, Window window) { XKillClient(display, window); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<RunningProcess> game = StartGame();
    ASSERT_TRUE(game->Started());
    const std::optional<Window> window = xServer->WaitForWindow("Zundo", *game);
    ASSERT_TRUE(window.has_value()) << game->OutputSoFar();
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(xServer->Connection(), *window, &attributes), 0);
    EXPECT_EQ(attributes.width, kScreenWidth);
    EXPECT_EQ(attributes.height, kScreenHeight);

    c.takeAway(xServer->Connection(), *window);
    XSync(xServer->Connection(), False);
    const ProcessResult result = game->Wait(60000);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(home.Read("registry.ini").find("InProgress = dword:0"), std::string::npos)
        << "the settings were saved on the way out\n"
        << home.Read("registry.ini");
    EXPECT_FALSE(std::filesystem::exists(home.File("Zundo.sock"))) << "the single-instance socket was removed";
  }
}

}  // namespace Quor::Testing
