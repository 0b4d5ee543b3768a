#pragma once

#include <cstdint>
#include <string>

namespace Quor {

// One voice of a sound effect. Volumes are 0..1; pans are hundredths of a decibel taken off the other
// side (-10000 full left, 10000 full right).
class SoundInstance {
 public:
  virtual ~SoundInstance() = default;
  // Stops the voice and hands it back to the manager; the instance must not be used afterwards.
  virtual void Release() = 0;
  virtual void SetBaseVolume(double level) = 0;
  virtual void SetBasePan(int32_t pan) = 0;
  // Plays the sample that many semitones higher (or lower, when negative) than recorded.
  virtual void AdjustPitch(double semitones) = 0;
  virtual void SetVolume(double level) = 0;
  virtual void SetPan(int32_t pan) = 0;
  // Plays from the current position. With autoRelease the manager takes the voice back once it has
  // finished. False when there is nothing to play it on.
  virtual bool Play(bool looping, bool autoRelease) = 0;
  // Stops and rewinds; the voice is no longer released automatically.
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  // True once the voice was released, or finished playing with automatic release.
  virtual bool IsReleased() = 0;
  virtual double GetVolume() const = 0;
};

// Sound effects: samples loaded under ids 0..255 by name (without extension) and played as voices,
// at most 32 at a time, at the user's effects level.
class SoundManager {
 public:
  static constexpr int32_t kMaxSounds = 256;
  static constexpr int32_t kMaxChannels = 32;

  virtual ~SoundManager() = default;
  // True when there is a device to play on.
  virtual bool IsInitialized() const = 0;
  // The id already holding `name`, or the highest free id loaded with it; -1 when every id is taken
  // or nothing could be loaded.
  virtual int32_t LoadSound(const std::string& name) = 0;
  // Loads `name` into `id`, replacing what it held. Without a device the id is taken all the same and
  // plays silently.
  virtual bool LoadSound(int32_t id, const std::string& name) = 0;
  virtual void ReleaseSound(int32_t id) = 0;
  // The effects level every voice is scaled by; voices that play follow at once.
  virtual void SetVolume(double level) = 0;
  // Volume and pan every new voice of the id starts with.
  virtual void SetBaseVolume(int32_t id, double level) = 0;
  virtual void SetBasePan(int32_t id, int32_t pan) = 0;
  // A new voice of a loaded id, owned by the manager: valid until Release(), or until it finished
  // playing with automatic release. Null for ids that hold nothing, and when all channels are busy.
  virtual SoundInstance* GetSoundInstance(int32_t id) = 0;
  virtual void ReleaseSounds() = 0;
  // Deletes every voice; instances handed out before are gone.
  virtual void ReleaseChannels() = 0;
  // The level of everything the game plays, music too (the desktop's output level on the system the
  // game was first made for).
  virtual double GetMasterVolume() const = 0;
  virtual void SetMasterVolume(double level) = 0;
  virtual void StopAllSounds() = 0;
  // The highest id holding nothing, or -1.
  virtual int32_t GetFreeSoundId() const = 0;
  virtual int32_t GetNumSounds() const = 0;
};

}  // namespace Quor
