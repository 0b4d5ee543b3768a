#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "framework/audio/Mixer.h"
#include "framework/audio/SampleLoader.h"
#include "framework/audio/SoundManager.h"
#include "framework/platform/Clock.h"

namespace Quor {

class DSoundManager;

// A voice of a sample on the mixer. Its level is volume x base volume x the manager's effects level,
// turned into an attenuation by AudioLaws; its pan is base pan + pan.
class DSoundInstance final : public SoundInstance {
 public:
  struct Setup {
    int32_t sampleId = 0;
    uint32_t sampleFrequency = 0;
    double baseVolume = 1.0;
    int32_t basePan = 0;
  };

  // `voice` is null when there is nothing to play on: the instance then stays silent.
  DSoundInstance(const DSoundManager& owner, std::unique_ptr<Mixer::Voice> mixerVoice, const Setup& setup);

  void Release() override;
  void SetBaseVolume(double level) override;
  void SetBasePan(int32_t panValue) override;
  void AdjustPitch(double semitones) override;
  void SetVolume(double level) override;
  void SetPan(int32_t panValue) override;
  bool Play(bool looping, bool autoReleaseWhenDone) override;
  void Stop() override;
  bool IsPlaying() const override;
  bool IsReleased() override;
  double GetVolume() const override { return volume; }

  // Hands the current level and pan to the mixer.
  void ApplyVolume();
  int32_t Attenuation() const;
  int32_t DevicePan() const { return basePan + pan; }

 private:
  const DSoundManager& manager;
  const std::unique_ptr<Mixer::Voice> voice;
  const int32_t sampleId;
  const uint32_t sampleFrequency;
  bool autoRelease = false;
  bool started = false;
  bool released = false;
  int32_t basePan = 0;
  int32_t pan = 0;
  double baseVolume = 1.0;
  double volume = 1.0;
};

// The sound manager on the game's own mixer. Samples are decoded whole when loaded (SampleLoader) and
// shared by all their voices. Loading may run on the loading thread while the main thread plays; the
// voices themselves belong to the main thread.
class DSoundManager final : public SoundManager {
 public:
  // Without a mixer (no device, or sound switched off) every operation is a harmless no-op.
  // `applicationDataFolder` holds the cached conversions; `clock` paces the clean-up of finished voices.
  DSoundManager(Mixer* outputMixer, const std::string& applicationDataFolder, const Platform::Clock& clock);
  ~DSoundManager() override;

  bool IsInitialized() const override { return mixer != nullptr; }
  int32_t LoadSound(const std::string& name) override;
  bool LoadSound(int32_t id, const std::string& name) override;
  void ReleaseSound(int32_t id) override;
  void SetVolume(double level) override;
  void SetBaseVolume(int32_t id, double level) override;
  void SetBasePan(int32_t id, int32_t pan) override;
  SoundInstance* GetSoundInstance(int32_t id) override;
  void ReleaseSounds() override;
  void ReleaseChannels() override;
  double GetMasterVolume() const override { return waveOutLevel; }
  void SetMasterVolume(double level) override;
  void StopAllSounds() override;
  int32_t GetFreeSoundId() const override;
  int32_t GetNumSounds() const override;

  // The effects level.
  double GetVolume() const { return masterVolume; }
  // The name an id was loaded from; empty when it holds nothing.
  std::string GetSoundName(int32_t id) const;

 private:
  struct Sample {
    std::string name;
    std::shared_ptr<const SampleData> data;
  };

  static bool ValidId(int32_t id) { return id >= 0 && id < kMaxSounds; }
  int32_t FreeIdLocked() const;
  // Decodes `name` into `id`, which was reserved for it; false when nothing could be loaded.
  bool FillReserved(int32_t id, const std::string& name);
  void DeleteReleasedVoices();

  Mixer* const mixer;
  const SampleLoader loader;
  const Platform::Clock& clock;
  mutable std::mutex samplesMutex;
  std::array<Sample, kMaxSounds> samples;
  std::array<double, kMaxSounds> baseVolumes;
  std::array<int32_t, kMaxSounds> basePans{};
  std::array<std::unique_ptr<DSoundInstance>, kMaxChannels> channels;
  double masterVolume = 1.0;
  double waveOutLevel = 1.0;
  uint64_t lastSweepMs = 0;
};

}  // namespace Quor
