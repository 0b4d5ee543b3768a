#include "framework/platform/detail/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace Quor::Platform::X11Watch {

namespace {

// Written by the handlers, which Xlib calls on whichever thread made the failing request.
std::atomic<unsigned long> gWatchedWindow{0};
std::atomic<bool> gWindowDestroyed{false};
std::atomic<bool> gConnectionLost{false};

int OnXError(Display* display, XErrorEvent* error) {
  const unsigned long watched = gWatchedWindow.load();
  if (MeansWindowGone(error->error_code, error->resourceid, watched)) gWindowDestroyed = true;
  // Once the window is gone, requests about it and about what hung on it fail one after another
  // until the game has ended; only errors while it is there are worth reporting.
  if (gWindowDestroyed || (watched != 0 && error->resourceid == watched)) return 0;
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

// Xlib ends the process when this returns, unless the connection has an exit handler of its own.
int OnConnectionLost(Display*) {
  gConnectionLost = true;
  return 0;
}

void KeepRunning(Display*, void*) {}

}  // namespace

bool MeansWindowGone(int errorCode, unsigned long resourceId, unsigned long watchedWindow) {
  return watchedWindow != 0 && resourceId == watchedWindow && (errorCode == BadWindow || errorCode == BadDrawable);
}

void InstallHandlers() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnConnectionLost);
}

void Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  gWindowDestroyed = false;
  gWatchedWindow = info.info.x11.window;
  XSetIOErrorExitHandler(info.info.x11.display, KeepRunning, nullptr);
}

void Notice(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return;
  const XEvent& raw = event.syswm.msg->msg.x11.event;
  if (raw.type == DestroyNotify && raw.xdestroywindow.window == gWatchedWindow.load()) gWindowDestroyed = true;
}

WindowFate Fate() {
  if (gConnectionLost) return WindowFate::ConnectionLost;
  return gWindowDestroyed ? WindowFate::Destroyed : WindowFate::Alive;
}

}  // namespace Quor::Platform::X11Watch
