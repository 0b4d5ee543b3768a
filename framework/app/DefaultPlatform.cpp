#include "framework/app/DefaultPlatform.h"

#include <cstdio>

#include "framework/platform/FileInstanceLock.h"
#include "framework/platform/IniRegistry.h"
#include "framework/platform/MemoryClipboard.h"
#include "framework/platform/MemoryRegistry.h"
#include "framework/platform/Paths.h"
#include "framework/platform/PosixShell.h"
#include "framework/platform/SdlAudioDevice.h"
#include "framework/platform/SdlClipboard.h"
#include "framework/platform/SdlWindowSystem.h"

namespace Quor::DefaultPlatform {

using namespace Platform;

bool Complete(PlatformServices& services, const std::string& productName, bool headless,
              const std::string& registryFile, std::string& errorText) {
  if (!services.clock) {
    if (headless) services.clock = std::make_unique<VirtualClock>();
    else services.clock = std::make_unique<SteadyClock>();
  }
  // Only a headless run with no registryFile lands here; when registryFile names a file, even a
  // headless run reads and writes it through the IniRegistry below.
  if (!services.registry && headless && registryFile.empty()) {
    // A headless run forces its own screen mode and is no player's session: it keeps its settings in
    // memory, from the defaults, and leaves the player's file alone.
    services.registry = std::make_unique<MemoryRegistry>();
  }
  // Reached when no registry was supplied and the in-memory case did not apply; the default path
  // is derived from the product name and the process environment.
  if (!services.registry) {
    const std::string path =
        registryFile.empty() ? IniRegistry::DefaultPath(productName, ProcessEnvironment()) : registryFile;
    auto registry = std::make_unique<IniRegistry>(path);
    // A load problem is reported but is not fatal: the registry is still installed and used.
    if (!registry->LastError().empty()) std::fprintf(stderr, "zundo: settings: %s\n", registry->LastError().c_str());
    services.registry = std::move(registry);
  }
  if (!services.shell) services.shell = std::make_unique<PosixShell>();
  if (!services.windowSystem) {
    // On failure CreateSdlWindowSystem leaves its reason in errorText, which goes back to the
    // caller with false.
    services.windowSystem = CreateSdlWindowSystem(headless, errorText);
    if (!services.windowSystem) return false;
  }
  if (!services.clipboard) {
    // A headless run must not read or change the desktop's clipboard.
    if (headless) services.clipboard = std::make_unique<MemoryClipboard>();
    else services.clipboard = CreateSdlClipboard();
  }
  return true;
}

// A missing device is not an error here: its reason is printed and the null device goes back to
// the caller.
std::unique_ptr<AudioDevice> CreateAudioDevice() {
  std::string errorText;
  std::unique_ptr<AudioDevice> device = CreateSdlAudioDevice(errorText);
  if (!device) std::fprintf(stderr, "zundo: %s\n", errorText.c_str());
  return device;
}

std::unique_ptr<InstanceLock> CreateInstanceLock(const std::string& productName,
                                                 const std::string& dataFolder) {
  // The lock is built over the folders CandidateFolders offers; afterwards Problems() holds what
  // went wrong and Folder() the folder in use, empty when none served.
  auto lock = std::make_unique<FileInstanceLock>(
      productName, FileInstanceLock::CandidateFolders(ProcessEnvironment(), dataFolder, productName));
  for (const std::string& problem : lock->Problems()) {
    std::fprintf(stderr, "zundo: single instance: %s\n", problem.c_str());
  }
  // The lock is returned even when it has no folder, so the caller can still query it; when there
  // is a folder but problems are listed, the note names the folder actually used.
  if (lock->Folder().empty()) {
    std::fprintf(stderr, "zundo: single instance: no folder can hold the lock; running without it\n");
  } else if (!lock->Problems().empty()) {
    std::fprintf(stderr, "zundo: single instance: using %s instead\n", lock->Folder().c_str());
  }
  return lock;
}

std::string ApplicationDataFolder(const std::string& company, const std::string& product) {
  return Platform::ApplicationDataFolder(company, product, ProcessEnvironment());
}

bool EnsureDirectory(const std::string& path, std::string& errorText) {
  // 0700 gives the new folder owner-only permissions.
  return Platform::EnsureDirectory(path, errorText, 0700);
}

std::string ExecutableDirectory() { return Platform::ExecutableDirectory(); }

}  // namespace Quor::DefaultPlatform
