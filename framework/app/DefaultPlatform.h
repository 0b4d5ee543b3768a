#pragma once

#include <memory>
#include <string>

#include "framework/app/PlatformServices.h"

namespace Quor::DefaultPlatform {

// Fills every empty service with the real one: SDL windows (headless: dummy drivers and a virtual
// clock), the settings file (registryFile, or the product's file in the user's config folder;
// headless without registryFile: settings in memory only), the desktop's opener, the desktop's
// clipboard (headless: one of its own).
// False when no window system can be had.
bool Complete(PlatformServices& services, const std::string& productName, bool headless,
              const std::string& registryFile, std::string& errorText);

// The sound card through SDL; null (and a note on stderr) when there is none: the game then runs silent.
std::unique_ptr<Platform::AudioDevice> CreateAudioDevice();
// The user's single-instance lock, in the runtime folder or else the data folder; when that cannot
// serve, says why on stderr and falls back to a private temporary folder.
std::unique_ptr<Platform::InstanceLock> CreateInstanceLock(const std::string& productName,
                                                           const std::string& dataFolder);
std::string ApplicationDataFolder(const std::string& company, const std::string& product);
bool EnsureDirectory(const std::string& path, std::string& errorText);
std::string ExecutableDirectory();

}  // namespace Quor::DefaultPlatform
