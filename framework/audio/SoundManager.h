#pragma once

namespace Quor {

// Sound effects: samples by number or name, played as instances at the user's level.
class SoundManager {
 public:
  virtual ~SoundManager() = default;
  // The level every instance is scaled by, 0..1.
  virtual void SetVolume(double level) { volume = level; }
  double GetVolume() const { return volume; }
  // The master gain of our own mixer, standing in for the desktop's wave-out volume.
  virtual void SetMasterVolume(double level) { masterVolume = level; }
  double GetMasterVolume() const { return masterVolume; }

 private:
  double volume = 1.0;
  double masterVolume = 1.0;
};

}  // namespace Quor
