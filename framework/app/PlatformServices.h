#pragma once

#include <memory>

#include "framework/platform/Clipboard.h"
#include "framework/platform/AudioDevice.h"
#include "framework/platform/Clock.h"
#include "framework/platform/InstanceLock.h"
#include "framework/platform/Registry.h"
#include "framework/platform/Shell.h"
#include "framework/platform/WindowSystem.h"

namespace Quor {

// The operating-system services the application runs on. Initialize fills in the real ones for
// whatever is left empty; tests hand in fakes.
struct PlatformServices {
  std::unique_ptr<Platform::Clock> clock;
  std::unique_ptr<Platform::WindowSystem> windowSystem;
  std::unique_ptr<Platform::Registry> registry;
  std::unique_ptr<Platform::Shell> shell;
  std::unique_ptr<Platform::InstanceLock> instanceLock;
  // Declared after the window system, so it goes first: the SDL clipboard needs SDL running.
  std::unique_ptr<Platform::Clipboard> clipboard;
  // Opened only when the game has sound; Initialize hands it to the mixer.
  std::unique_ptr<Platform::AudioDevice> audioDevice;
};

}  // namespace Quor
