#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quor {

// What the state dump shows of one registered song.
struct SongState {
  int32_t id = 0;
  std::string fileName;
  double volume = 0.0;
  double volumeCap = 1.0;
  // 1 fading in, -1 fading out, 0 steady.
  int32_t fadeState = 0;
  double fadeSpeed = 0.0;
  bool stopWhenFaded = false;
  bool paused = false;
  bool playing = false;
};

// The music player: songs registered under ids, played, faded (fades advance once per tick in
// Update), paused and resumed. This base is the silent player used when sound is off: it does
// nothing and reports that nothing plays. Volumes are 0..1; offsets are in frames of the song.
class MusicInterface {
 public:
  MusicInterface() = default;
  MusicInterface(const MusicInterface&) = delete;
  MusicInterface& operator=(const MusicInterface&) = delete;
  virtual ~MusicInterface() = default;

  // Opens the file and registers it under the id, replacing what the id held; false when the file
  // cannot be opened or decoded.
  virtual bool LoadMusic(int32_t /*songId*/, const std::string& /*fileName*/) { return false; }
  virtual bool HasMusic(int32_t /*songId*/) const { return false; }
  // Plays from `offset` (negative: from the start), repeating unless noLoop.
  virtual void PlayMusic(int32_t /*songId*/, int64_t /*offset*/, bool /*noLoop*/) {}
  virtual void StopMusic(int32_t /*songId*/) {}
  virtual void PauseMusic(int32_t /*songId*/) {}
  // Continues where the song was paused; does nothing for a song that is not paused.
  virtual void ResumeMusic(int32_t /*songId*/) {}
  virtual void StopAllMusic() {}
  virtual void UnloadMusic(int32_t /*songId*/) {}
  virtual void UnloadAllMusic() {}
  virtual void PauseAllMusic() {}
  virtual void ResumeAllMusic() {}
  // Plays from `offset` (negative: from the start) starting silent; the song's volume then grows by
  // `speed` per tick from where it was up to its cap.
  virtual void FadeIn(int32_t /*songId*/, int64_t /*offset*/, double /*speed*/, bool /*noLoop*/) {}
  // The song's volume falls by `speed` per tick down to 0, where it stops if asked to.
  virtual void FadeOut(int32_t /*songId*/, bool /*stopWhenFaded*/, double /*speed*/) {}
  virtual void FadeOutAll(bool /*stopWhenFaded*/, double /*speed*/) {}
  // Sets the song's volume, at most its cap.
  virtual void SetSongVolume(int32_t /*songId*/, double /*volume*/) {}
  // Caps this song and every song with a higher id.
  virtual void SetSongMaxVolume(int32_t /*songId*/, double /*cap*/) {}
  virtual bool IsPlaying(int32_t /*songId*/) const { return false; }
  // The music level every song's volume is scaled by.
  virtual void SetVolume(double /*level*/) {}
  // One tick of the fades.
  virtual void Update() {}
  virtual std::vector<SongState> GetSongStates() const { return {}; }
};

}  // namespace Quor
