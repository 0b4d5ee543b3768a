#pragma once

#include <vector>

#include "framework/platform/AudioDevice.h"

namespace Quor::Platform {

// A device for tests: nothing plays by itself; the test pulls frames when it wants to hear them.
class FakeAudioDevice final : public AudioDevice {
 public:
  // A device that refuses to start stands for a machine without sound.
  explicit FakeAudioDevice(bool startable = true) : canStart(startable) {}

  bool Start(AudioSource& source) override;
  // The next `frames` stereo frames, left and right interleaved; silence before Start.
  std::vector<float> Pull(size_t frames);

 private:
  const bool canStart;
  AudioSource* started = nullptr;
};

}  // namespace Quor::Platform
