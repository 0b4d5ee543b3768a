#pragma once

#include <memory>
#include <string>

#include "framework/platform/WindowSystem.h"

namespace Quor::Platform {

// The window system on SDL: one window whose renderer shows the back buffer letterboxed, SDL
// events turned into window messages, stock and built-in cursors, and message boxes.
// Headless uses SDL's dummy video and audio drivers, which need no display: for tests and servers.
// Without headless and without a display it returns null with errorText saying so.
//
// Call it from one thread, the one that created it; only GetCursorInClient and GetPresentRect may
// also be called from another thread (the cursor thread). Their values follow the last PumpMessages
// and Present.
std::unique_ptr<WindowSystem> CreateSdlWindowSystem(bool headless, std::string& errorText);

}  // namespace Quor::Platform
