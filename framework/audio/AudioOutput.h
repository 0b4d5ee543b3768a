#pragma once

#include <memory>

#include "framework/audio/Mixer.h"
#include "framework/platform/AudioDevice.h"

namespace Quor {

// The mixer and the device that plays it. The device goes first when this goes, so the mixer is never
// pulled from once it is gone.
class AudioOutput {
 public:
  // Starts the device on a new mixer; null without a device or when it cannot start.
  static std::unique_ptr<AudioOutput> Start(std::unique_ptr<Platform::AudioDevice> device);

  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() = default;

  Mixer& GetMixer() { return mixer; }

 private:
  AudioOutput() = default;

  Mixer mixer;
  // Declared after the mixer, so destroyed before it.
  std::unique_ptr<Platform::AudioDevice> device;
};

}  // namespace Quor
