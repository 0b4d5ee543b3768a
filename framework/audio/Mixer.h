#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/audio/AudioLaws.h"
#include "framework/audio/VoiceSource.h"
#include "framework/platform/AudioDevice.h"

namespace Quor {

// The game's own mixer: any number of voices, each a source played at its own frequency (linear
// interpolation), with a gain per side, looping or once, summed into one stereo stream at 44.1 kHz,
// scaled by the master gain and clipped to -1..1.
//
// Voices are controlled from the game's threads while the device pulls from another; one short lock
// guards them. The game side only ever holds it to change a few fields.
class Mixer final : public Platform::AudioSource {
 public:
  static constexpr uint32_t kOutputRate = Platform::AudioDevice::kOutputRate;
  // The frequencies a voice may play at, whatever its source claims: the range the game's sounds were
  // made for, which also keeps a pass of the mix within the frames it fetches at once.
  static constexpr double kMinFrequency = AudioLaws::kMinFrequency;
  static constexpr double kMaxFrequency = AudioLaws::kMaxFrequency;

  class Voice;

  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  // Every voice must be gone before the mixer.
  ~Mixer() override;

  // A stopped voice at the start of `source`, at the source's own rate kept within the voice
  // frequencies, full level. Null for a source without frames or with other than one or two channels.
  std::unique_ptr<Voice> CreateVoice(std::unique_ptr<VoiceSource> source);

  void SetMasterGain(float gain);

  void Render(float* out, size_t frames) override;

 private:
  struct VoiceState;

  void Remove(const VoiceState* voice);
  void MixVoice(VoiceState& voice, float* out, size_t frames);
  // Copies `count` frames of the voice's source from `first` on into the scratch buffer: past the
  // end the source starts over when looping, and is silent otherwise.
  void FetchFrames(VoiceState& voice, int64_t first, size_t count);

  mutable std::mutex mutex;
  std::vector<VoiceState*> voices;
  float masterGain = 1.0f;
  std::vector<float> scratch;
};

// One voice of the mixer; leaves the mix when destroyed. All operations are safe from any thread.
class Mixer::Voice {
 public:
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  // Linear factors for the left and right output.
  void SetGains(float left, float right);
  // Source frames per second, kept within the voice frequencies; the source's own rate plays it at its
  // pitch. Anything but a positive number keeps the frequency as it is.
  void SetFrequency(double hertz);
  // Plays from the current position. A voice that is not looping stops at the end of its source
  // and goes back to the start.
  void Play(bool looping);
  // Stops where it is.
  void Stop();
  // A frame outside the source means its start.
  void SetPosition(int64_t frame);
  int64_t GetPosition() const;
  bool IsPlaying() const;

 private:
  friend class Mixer;
  Voice(Mixer& owner, std::unique_ptr<VoiceState> voiceState);

  Mixer& mixer;
  const std::unique_ptr<VoiceState> state;
};

}  // namespace Quor
