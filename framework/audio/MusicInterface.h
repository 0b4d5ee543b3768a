#pragma once

namespace Quor {

// The music player. This base is the silent player used when there is no sound; the streaming
// player derives from it.
class MusicInterface {
 public:
  virtual ~MusicInterface() = default;
  virtual void SetVolume(double level) { volume = level; }
  double GetVolume() const { return volume; }
  // Advances fades by one tick.
  virtual void Update() {}
  virtual void StopAllMusic() {}

 private:
  double volume = 1.0;
};

}  // namespace Quor
