/*
 * Tests the SDL audio device by choosing SDL's audio driver for each test. With the dummy driver,
 * a device is started on a counting source, the test waits until the source has been pulled a few
 * times, then destroys the device and checks that pulling stops. With a driver that does not
 * exist, creation must return null and give a reason. ScopedAudioDriver is declared first in each
 * test, so it is destroyed last and the hint is reset only after the device is gone.
 */
#include <SDL_hints.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/platform/SdlAudioDevice.h"

namespace Quor::Platform {

namespace {

class CountingSource final : public AudioSource {
 public:
  // Fills frames times kOutputChannels samples with silence, so the buffer holds interleaved
  // channels, and counts the call.
  void Render(float* out, size_t frames) override {
    std::fill(out, out + frames * AudioDevice::kOutputChannels, 0.0f);
    ++pulls;
  }
  // Atomic because Render is called while the test thread reads the count.
  std::atomic<int> pulls{0};
};

// SDL's driver for one test: a hint overrides whatever the environment names.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  }
  ~ScopedAudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
  ScopedAudioDriver(const ScopedAudioDriver&) = delete;
  ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;
};

TEST(SdlAudioDeviceTest, PullsFromTheSourceUntilDestroyed) {
  const ScopedAudioDriver driver("dummy");
  std::string errorText;
  std::unique_ptr<AudioDevice> device = CreateSdlAudioDevice(errorText);
  ASSERT_NE(device, nullptr) << errorText;
  CountingSource source;
  ASSERT_TRUE(device->Start(source));
  // The ten-second limit turns a device that never pulls into a failed expectation instead of a
  // hung test.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source.pulls < 3 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(source.pulls, 3);
  // After destruction, 60 ms of sleep gives any pull that was still running time to show up in the
  // count.
  device.reset();
  const int pullsAtClose = source.pulls;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(source.pulls, pullsAtClose) << "no pulls once the device is gone";
}

TEST(SdlAudioDeviceTest, WithoutADriverThereIsNoDeviceAndTheReasonIsGiven) {
  const ScopedAudioDriver driver("no-such-driver");
  std::string errorText;
  EXPECT_EQ(CreateSdlAudioDevice(errorText), nullptr);
  // Creation must fail without a device, and the error text must contain "no sound".
  EXPECT_NE(errorText.find("no sound"), std::string::npos) << errorText;
}

}  // namespace

}  // namespace Quor::Platform
