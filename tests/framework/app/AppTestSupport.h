#pragma once

#include <memory>

#include "framework/app/QuorAppBase.h"
#include "framework/app/automation/Automation.h"
#include "framework/platform/Clock.h"
#include "framework/platform/FakeAudioDevice.h"
#include "framework/platform/FakeWindowSystem.h"
#include "framework/platform/MemoryClipboard.h"
#include "framework/platform/MemoryRegistry.h"
#include "framework/platform/RecordingShell.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor::Testing {

// An application on fake platform services: a virtual clock, a recorded window, settings in memory.
class TestApp : public QuorAppBase {
 public:
  explicit TestApp(std::shared_ptr<Platform::MemoryRegistry> sharedRegistry = nullptr) {
    productName = "ZundoTest";
    registryKey = "ZundoTest";
    width = 800;
    height = 600;
    singleInstance = false;
    changeDir.clear();
    auto clockOwned = std::make_unique<Platform::VirtualClock>(1000);
    clock = clockOwned.get();
    auto windowsOwned = std::make_unique<Platform::FakeWindowSystem>();
    windows = windowsOwned.get();
    windows->SetActive(true);
    auto shellOwned = std::make_unique<Platform::RecordingShell>();
    shell = shellOwned.get();
    PlatformServices services;
    services.clock = std::move(clockOwned);
    services.windowSystem = std::move(windowsOwned);
    services.registry = std::make_unique<SharedRegistry>(
        sharedRegistry ? sharedRegistry : std::make_shared<Platform::MemoryRegistry>());
    services.shell = std::move(shellOwned);
    services.clipboard = std::make_unique<Platform::MemoryClipboard>();
    auto audioOwned = std::make_unique<Platform::FakeAudioDevice>();
    audio = audioOwned.get();
    services.audioDevice = std::move(audioOwned);
    SetPlatform(std::move(services));
    // The loading work finishes before the first tick unless a test asks for the thread.
    GetAutomation()->MutableOptions().syncLoad = true;
  }

  // Runs loop passes until `ticks` more ticks have run.
  void RunTicks(uint32_t ticks) {
    const uint32_t target = tickCount + ticks;
    bool ticked = false;
    while (tickCount < target && PumpOnce(ticked)) {
    }
  }

  // Delivers a window message the way the desktop would, then lets the loop replay it.
  void Send(const Platform::WindowMessage& message) {
    windows->PushMessage(message);
    RunTicks(1);
  }

  Platform::VirtualClock* clock = nullptr;
  Platform::FakeWindowSystem* windows = nullptr;
  Platform::RecordingShell* shell = nullptr;
  // What the application plays; pulled by the tests that listen.
  Platform::FakeAudioDevice* audio = nullptr;

 private:
  // Lets two application objects in one test see the same stored settings.
  class SharedRegistry final : public Platform::Registry {
   public:
    explicit SharedRegistry(std::shared_ptr<Platform::MemoryRegistry> shared) : store(std::move(shared)) {}
    bool Write(const std::string& key, const std::string& name, const Platform::RegistryValue& value) override {
      return store->Write(key, name, value);
    }
    std::optional<Platform::RegistryValue> Read(const std::string& key, const std::string& name) const override {
      return store->Read(key, name);
    }
    bool Erase(const std::string& key, const std::string& name) override { return store->Erase(key, name); }

   private:
    std::shared_ptr<Platform::MemoryRegistry> store;
  };
};

}  // namespace Quor::Testing
