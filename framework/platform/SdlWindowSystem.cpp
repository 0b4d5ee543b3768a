#include "framework/platform/SdlWindowSystem.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <string_view>

#include "framework/platform/detail/PresentGeometry.h"
#include "framework/platform/detail/SdlCursorSet.h"
#include "framework/platform/detail/SdlMessageTranslator.h"
#include "framework/platform/detail/X11Watch.h"

namespace Quor::Platform {

namespace {

constexpr uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

std::string SdlErrorText(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

SDL_Rect ToSdl(const Rect& rect) { return SDL_Rect{rect.x, rect.y, rect.width, rect.height}; }

bool ShowsNothing(const char* videoDriver) {
  const std::string_view name = videoDriver != nullptr ? videoDriver : "";
  return name == "dummy" || name == "offscreen" || name == "evdev";
}

// Keeps SDL's video and events running while it lives. SDL counts nested starts, so other users
// of SDL (the sound) can start and stop their parts independently.
class SdlVideoSession {
 public:
  static std::unique_ptr<SdlVideoSession> Start(bool headless, std::string& errorText) {
    if (headless) {
      // Override, so that a driver named in the environment cannot bring a real window back.
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // Closing the window is a request the application may refuse; SDL must not add a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    X11Watch::InstallHandlers();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
      errorText = SdlErrorText("Could not open the display");
      return nullptr;
    }
    std::unique_ptr<SdlVideoSession> session(new SdlVideoSession());
    // The window's destruction by another program shows only among the raw window-system events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Without a desktop SDL falls back to drivers that show nothing; a player would be left with an
    // invisible game, so they count only when asked for (headless, or a driver named in the environment).
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverNamed = named != nullptr && *named != '\0';
    if (!headless && !driverNamed && ShowsNothing(SDL_GetCurrentVideoDriver())) {
      errorText = "Could not open the display: no desktop session is running.";
      return nullptr;
    }
    return session;
  }

  SdlVideoSession(const SdlVideoSession&) = delete;
  SdlVideoSession& operator=(const SdlVideoSession&) = delete;

  ~SdlVideoSession() {
    // Closing down the video waits for the server to take down every window, which never happens to
    // one that is gone; the process is about to end anyway.
    if (X11Watch::Fate() != X11Watch::WindowFate::Alive) return;
    SDL_QuitSubSystem(kSubsystems);
    // The last user shuts SDL down completely, which also frees what it keeps globally.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

 private:
  SdlVideoSession() = default;
};

// A texture that pictures are copied into from memory; made again when the picture's size changes.
class StreamingTexture {
 public:
  explicit StreamingTexture(SDL_BlendMode blending) : blendMode(blending) {}

  bool Create(SDL_Renderer* renderer, Extent pictureSize) {
    hasPicture = false;
    texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    pictureSize.width, pictureSize.height));
    size = texture ? pictureSize : Extent{};
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), blendMode);
    return true;
  }

  bool Upload(SDL_Renderer* renderer, const uint32_t* argb, Extent pictureSize) {
    if (!texture || size.width != pictureSize.width || size.height != pictureSize.height) {
      if (!Create(renderer, pictureSize)) return false;
    }
    hasPicture = SDL_UpdateTexture(texture.get(), nullptr, argb, pictureSize.width * 4) == 0;
    return hasPicture;
  }

  void Reset() {
    texture.reset();
    size = {};
    hasPicture = false;
  }

  // Forgets the texture without asking a renderer that can no longer answer to free it.
  void Abandon() {
    (void)texture.release();
    Reset();
  }

  SDL_Texture* Get() const { return texture.get(); }
  Extent Size() const { return size; }
  bool HasPicture() const { return hasPicture; }

 private:
  const SDL_BlendMode blendMode;
  SdlPtr<SDL_Texture> texture;
  Extent size;
  bool hasPicture = false;
};

// The software cursor drawn over the frame. Its picture is uploaded again only when its pixels
// change, which a hash of them tells (the same pixels may also be edited in place).
class CursorLayer {
 public:
  void Update(SDL_Renderer* renderer, const CursorOverlay* overlay) {
    visible = overlay != nullptr && overlay->argb != nullptr && overlay->width > 0 && overlay->height > 0;
    if (!visible) return;
    hotPoint = Point{overlay->x + overlay->hotX, overlay->y + overlay->hotY};
    hotSpot = Point{overlay->hotX, overlay->hotY};
    const Extent size{overlay->width, overlay->height};
    const uint64_t hash = HashPixels(overlay->argb, size);
    if (texture.HasPicture() && hash == uploadedHash && texture.Size().width == size.width &&
        texture.Size().height == size.height) {
      return;
    }
    visible = texture.Upload(renderer, overlay->argb, size);
    uploadedHash = visible ? hash : 0;
  }

  // Scaled like the back buffer and kept inside it; the hot spot lands where the mouse position does,
  // which is also where the back-buffer pixel under the mouse is drawn.
  void Draw(SDL_Renderer* renderer, const PresentGeometry& geometry, Extent content) const {
    if (!visible || content.width <= 0 || content.height <= 0) return;
    const Rect& area = geometry.pixels;
    const auto scaleX = [&](int64_t value) {
      return static_cast<int32_t>(value * area.width / content.width);
    };
    const auto scaleY = [&](int64_t value) {
      return static_cast<int32_t>(value * area.height / content.height);
    };
    const SDL_Rect target{area.x + scaleX(hotPoint.x) - scaleX(hotSpot.x),
                          area.y + scaleY(hotPoint.y) - scaleY(hotSpot.y), scaleX(texture.Size().width),
                          scaleY(texture.Size().height)};
    const SDL_Rect clip = ToSdl(area);
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderCopy(renderer, texture.Get(), nullptr, &target);
    SDL_RenderSetClipRect(renderer, nullptr);
  }

  void SetScaleMode(SDL_ScaleMode mode) const {
    if (texture.Get() != nullptr) SDL_SetTextureScaleMode(texture.Get(), mode);
  }

  void Reset() {
    texture.Reset();
    visible = false;
    uploadedHash = 0;
  }

  void Abandon() {
    texture.Abandon();
    Reset();
  }

 private:
  // FNV-1a over the pixel words: cheap for cursor-sized pictures and sensitive to any change.
  static uint64_t HashPixels(const uint32_t* argb, Extent size) {
    uint64_t hash = 14695981039346656037ull;
    const size_t count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    for (size_t i = 0; i < count; ++i) {
      hash = (hash ^ argb[i]) * 1099511628211ull;
    }
    return hash;
  }

  StreamingTexture texture{SDL_BLENDMODE_BLEND};
  uint64_t uploadedHash = 0;
  bool visible = false;
  // Where the mouse is in the back buffer, and the picture's own point that marks it.
  Point hotPoint;
  Point hotSpot;
};

class SdlWindowSystem final : public WindowSystem {
 public:
  SdlWindowSystem(std::unique_ptr<SdlVideoSession> videoSession, bool isHeadless)
      : session(std::move(videoSession)), headless(isHeadless) {}

  ~SdlWindowSystem() override { DestroyMainWindow(); }

  int CreateMainWindow(const WindowSpec& windowSpec, std::string& errorText) override {
    DestroyMainWindow();
    if (windowSpec.logicalWidth <= 0 || windowSpec.logicalHeight <= 0) {
      errorText = "The screen size " + std::to_string(windowSpec.logicalWidth) + "x" +
                  std::to_string(windowSpec.logicalHeight) + " cannot be shown.";
      return kDisplayFail;
    }
    if (X11Watch::Fate() == X11Watch::WindowFate::ConnectionLost) {
      errorText = "The connection to the display was lost.";
      return kDisplayCreateFail;
    }
    logicalSize = Extent{windowSpec.logicalWidth, windowSpec.logicalHeight};
    // Hidden until the application shows it, so no half-made window flashes up.
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect placement{windowSpec.x, windowSpec.y, windowSpec.logicalWidth, windowSpec.logicalHeight};
    if (windowSpec.windowed) {
      flags |= SDL_WINDOW_RESIZABLE;
    } else {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      // Made as large as its display from the start: without a window manager nobody enlarges a
      // full-screen window, while SDL reports it at the display's size all the same.
      if (SDL_GetDisplayBounds(lastDisplayIndex, &placement) != 0) {
        const int undefined = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(lastDisplayIndex));
        placement = SDL_Rect{undefined, undefined, windowSpec.logicalWidth, windowSpec.logicalHeight};
      }
    }
    window.reset(SDL_CreateWindow(windowSpec.titleUtf8.c_str(), placement.x, placement.y, placement.w, placement.h,
                                  flags));
    if (!window) {
      errorText = SdlErrorText("Could not create the window");
      return windowSpec.windowed ? kDisplayCreateFail : kDisplayExclusiveFail;
    }
    // The game paces itself, so the renderer must not wait for the vertical retrace.
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
      errorText = SdlErrorText("Could not create a renderer");
      DestroyMainWindow();
      return kDisplayCreateFail;
    }
    if (!frame.Create(renderer.get(), logicalSize)) {
      errorText = SdlErrorText("Could not create the screen texture");
      DestroyMainWindow();
      return kDisplaySurfaceFail;
    }
    // Only now: making the renderer may replace the window's system window with another.
    X11Watch::Watch(window.get());
    goneReported = false;
    outputLost = false;
    SDL_StartTextInput();
    DrawFrame();
    return kDisplayOk;
  }

  void DestroyMainWindow() override {
    if (IsGone()) {
      // Destroying waits for the server to take the window down, which never happens to one that
      // is gone: it is left to the process's end.
      (void)renderer.release();
      (void)window.release();
      frame.Abandon();
      cursorLayer.Abandon();
    }
    if (window) {
      const int displayIndex = SDL_GetWindowDisplayIndex(window.get());
      if (displayIndex >= 0) lastDisplayIndex = displayIndex;
    }
    headlessFocus = false;
    cursorLayer.Reset();
    frame.Reset();
    renderer.reset();
    window.reset();
    const std::lock_guard guard(sharedLock);
    geometry = {};
    mouseInClient.reset();
  }

  bool HasMainWindow() const override { return window != nullptr; }

  void ShowMainWindow(bool activate) override {
    // Showing waits for the server to map the window, which a destroyed window never is.
    if (!window || IsGone()) return;
    SDL_ShowWindow(window.get());
    if (!activate) return;
    if (IsMinimised()) SDL_RestoreWindow(window.get());
    SDL_RaiseWindow(window.get());
    // A headless driver never reports focus, yet nothing could take it from a headless window:
    // it gets the focus a desktop would give, announced the usual way.
    if (headless && !headlessFocus) {
      headlessFocus = true;
      SDL_Event focus{};
      focus.window.type = SDL_WINDOWEVENT;
      focus.window.windowID = SDL_GetWindowID(window.get());
      focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&focus);
    }
  }

  void SetTitle(const std::string& titleUtf8) override {
    if (window) SDL_SetWindowTitle(window.get(), titleUtf8.c_str());
  }

  Rect GetWorkArea() const override {
    SDL_Rect bounds{};
    const int displayIndex = DisplayIndex();
    if (SDL_GetDisplayUsableBounds(displayIndex, &bounds) != 0 &&
        SDL_GetDisplayBounds(displayIndex, &bounds) != 0) {
      return Rect{};
    }
    return Rect{bounds.x, bounds.y, bounds.w, bounds.h};
  }

  Point GetWindowPosition() const override {
    Point position;
    if (window) SDL_GetWindowPosition(window.get(), &position.x, &position.y);
    return position;
  }

  bool IsActive() const override {
    if (!window) return false;
    return headless ? headlessFocus : (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
  }

  bool IsMinimised() const override {
    return window && (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED);
  }

  void PumpMessages(const std::function<void(const WindowMessage&)>& sink) override {
    if (X11Watch::Fate() != X11Watch::WindowFate::ConnectionLost) {
      SDL_Event event;
      while (SDL_PollEvent(&event) == 1) {
        X11Watch::Notice(event);
        KeepOutputUpToDate(event);
        // The sink may re-create the window, so its id is read afresh for every event.
        translator.Translate(event, window ? SDL_GetWindowID(window.get()) : 0, sink);
      }
      SampleMouse();
    }
    if (IsGone() && !goneReported) {
      goneReported = true;
      sink(WindowMessage{kMainWindow, kMsgDestroy, 0, 0});
    }
  }

  void SetMouseCapture(bool captured) override {
    if (X11Watch::Fate() != X11Watch::WindowFate::ConnectionLost) SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
  }

  std::optional<Point> GetCursorInClient() const override {
    const std::lock_guard guard(sharedLock);
    return mouseInClient;
  }

  void SetCursorShape(CursorShape shape) override {
    if (X11Watch::Fate() != X11Watch::WindowFate::ConnectionLost) cursors.Show(shape);
  }

  MessageBoxAnswer ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                                  MessageBoxKind kind) override {
    const MessageBoxAnswer unattended =
        kind == MessageBoxKind::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::Yes;
    // Without a display nobody could answer: the text goes to the log and the usual answer is taken.
    const auto report = [&] {
      std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
      return unattended;
    };
    if (headless) return report();
    constexpr int kBothKeys =
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    const SDL_MessageBoxButtonData okButtons[] = {{kBothKeys, static_cast<int>(MessageBoxAnswer::Ok), "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::Yes), "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxAnswer::No), "No"}};
    const bool yesNo = kind == MessageBoxKind::YesNo;
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 window.get(),
                                 captionUtf8.c_str(),
                                 textUtf8.c_str(),
                                 yesNo ? 2 : 1,
                                 yesNo ? yesNoButtons : okButtons,
                                 nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return report();
    // Closing the box without a button counts as the cautious answer.
    if (pressed < 0) return yesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Ok;
    return static_cast<MessageBoxAnswer>(pressed);
  }

  bool Present(const uint32_t* argb, int32_t width, int32_t height, const CursorOverlay* cursor) override {
    if (!renderer || outputLost) return false;
    // Nothing can be shown in a window that is gone; the application ends once it hears of it.
    if (IsGone()) return true;
    // A missing picture leaves the last one on screen; that is not a lost output.
    if (argb == nullptr || width <= 0 || height <= 0) return true;
    if (!frame.Upload(renderer.get(), argb, Extent{width, height})) return false;
    cursorLayer.Update(renderer.get(), cursor);
    return DrawFrame();
  }

  bool PresentCursor(const CursorOverlay* cursor) override {
    if (!renderer || outputLost || !frame.HasPicture()) return false;
    if (IsGone()) return true;
    cursorLayer.Update(renderer.get(), cursor);
    return DrawFrame();
  }

  Rect GetPresentRect() const override {
    const std::lock_guard guard(sharedLock);
    return geometry.window;
  }

  int32_t GetRefreshRate() const override {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) != 0) return 0;
    return mode.refresh_rate;
  }

 private:
  // The window was destroyed by another program or its connection closed; the application is told so.
  bool IsGone() const { return window && X11Watch::Fate() != X11Watch::WindowFate::Alive; }

  int DisplayIndex() const {
    const int displayIndex = window ? SDL_GetWindowDisplayIndex(window.get()) : -1;
    return displayIndex >= 0 ? displayIndex : lastDisplayIndex;
  }

  // Events about the output itself, which the window system handles before the application hears of them.
  void KeepOutputUpToDate(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
      outputLost = true;
      return;
    }
    if (!window || event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window.get()))
      return;
    // A resized or uncovered window shows the last frame again at once instead of waiting for the next one.
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      if (!outputLost) DrawFrame();
    }
  }

  PresentGeometry UpdateGeometry() {
    Extent windowSize;
    SDL_GetWindowSize(window.get(), &windowSize.width, &windowSize.height);
    Extent outputSize;
    if (SDL_GetRendererOutputSize(renderer.get(), &outputSize.width, &outputSize.height) != 0) {
      outputSize = windowSize;
    }
    const Extent content = frame.HasPicture() ? frame.Size() : logicalSize;
    const PresentGeometry updated = ComputePresentGeometry(content, windowSize, outputSize);
    const std::lock_guard guard(sharedLock);
    geometry = updated;
    return updated;
  }

  // Black bars, the last frame letterboxed, the software cursor on top.
  bool DrawFrame() {
    if (IsGone()) return true;
    const PresentGeometry placement = UpdateGeometry();
    SDL_Renderer* const output = renderer.get();
    SDL_SetRenderDrawColor(output, 0, 0, 0, SDL_ALPHA_OPAQUE);
    bool drawn = SDL_RenderClear(output) == 0;
    if (drawn && frame.HasPicture() && !placement.pixels.IsEmpty()) {
      // Whole-number scales stay crisp; anything else is smoothed rather than unevenly doubled.
      const SDL_ScaleMode scaleMode =
          placement.IsWholeScale(frame.Size()) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
      SDL_SetTextureScaleMode(frame.Get(), scaleMode);
      cursorLayer.SetScaleMode(scaleMode);
      const SDL_Rect target = ToSdl(placement.pixels);
      drawn = SDL_RenderCopy(output, frame.Get(), nullptr, &target) == 0;
      cursorLayer.Draw(output, placement, frame.Size());
    }
    SDL_RenderPresent(output);
    return drawn;
  }

  void SampleMouse() {
    std::optional<Point> inClient;
    if (window && SDL_GetMouseFocus() == window.get()) {
      Point position;
      SDL_GetMouseState(&position.x, &position.y);
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window.get(), &width, &height);
      // While the mouse is captured SDL keeps the focus on us even outside the window.
      if (Rect{0, 0, width, height}.Contains(position.x, position.y)) inClient = position;
    }
    const std::lock_guard guard(sharedLock);
    mouseInClient = inClient;
  }

  // Declared first so that SDL is shut down after everything made with it is gone.
  const std::unique_ptr<SdlVideoSession> session;
  const bool headless;
  SdlCursorSet cursors;
  SdlPtr<SDL_Window> window;
  SdlPtr<SDL_Renderer> renderer;
  StreamingTexture frame{SDL_BLENDMODE_NONE};
  CursorLayer cursorLayer;
  SdlMessageTranslator translator;
  Extent logicalSize;
  int lastDisplayIndex = 0;
  bool outputLost = false;
  bool headlessFocus = false;
  bool goneReported = false;

  // What the cursor thread may read while the main thread works.
  mutable std::mutex sharedLock;
  PresentGeometry geometry;
  std::optional<Point> mouseInClient;
};

}  // namespace

std::unique_ptr<WindowSystem> CreateSdlWindowSystem(bool headless, std::string& errorText) {
  auto session = SdlVideoSession::Start(headless, errorText);
  if (!session) return nullptr;
  return std::make_unique<SdlWindowSystem>(std::move(session), headless);
}

}  // namespace Quor::Platform
