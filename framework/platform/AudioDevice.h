#pragma once

#include <cstddef>

namespace Quor::Platform {

// What an audio device plays: it asks for frames on its own thread, as many as it needs at a time.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Fills `frames` stereo frames (left, right interleaved) of floats in -1..1 at kOutputRate.
  // Runs on the device's thread: it must not wait for long.
  virtual void Render(float* out, size_t frames) = 0;
};

// The sound card. The game mixes everything itself and hands the device one stereo stream.
class AudioDevice {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kOutputChannels = 2;

  virtual ~AudioDevice() = default;
  // Starts pulling from `source`, which must outlive the device. False when nothing can be played;
  // the game then stays silent. Destroying the device stops the pulls and waits for the last one.
  virtual bool Start(AudioSource& source) = 0;
};

}  // namespace Quor::Platform
