#pragma once

#include <map>
#include <memory>

#include "framework/audio/Mixer.h"
#include "framework/audio/MusicInterface.h"

namespace Quor {

// The music player on the game's mixer. Songs (Ogg Vorbis, or WAV and AU) are read whole into memory
// when loaded, from real files only: the game ships them loose beside the archive, and a song in the
// archive is not found. Ogg Vorbis is decoded as it plays. A stream's gain is the song's
// volume x the music level. Called from the main thread only.
class StreamingMusicInterface final : public MusicInterface {
 public:
  // The level before the application sets one.
  static constexpr float kInitialLevel = 0.5f;

  explicit StreamingMusicInterface(Mixer& outputMixer);
  ~StreamingMusicInterface() override;

  bool LoadMusic(int32_t songId, const std::string& fileName) override;
  bool HasMusic(int32_t songId) const override { return songs.contains(songId); }
  void PlayMusic(int32_t songId, int64_t offset, bool noLoop) override;
  void StopMusic(int32_t songId) override;
  void PauseMusic(int32_t songId) override;
  void ResumeMusic(int32_t songId) override;
  void StopAllMusic() override;
  void UnloadMusic(int32_t songId) override;
  void UnloadAllMusic() override;
  void PauseAllMusic() override;
  void ResumeAllMusic() override;
  void FadeIn(int32_t songId, int64_t offset, double speed, bool noLoop) override;
  void FadeOut(int32_t songId, bool stopWhenFaded, double speed) override;
  void FadeOutAll(bool stopWhenFaded, double speed) override;
  void SetSongVolume(int32_t songId, double volume) override;
  void SetSongMaxVolume(int32_t songId, double cap) override;
  bool IsPlaying(int32_t songId) const override;
  void SetVolume(double level) override;
  void Update() override;
  std::vector<SongState> GetSongStates() const override;

 private:
  struct Song {
    std::string fileName;
    int32_t fadeState = 0;
    bool stopWhenFaded = false;
    double volume = 0.0;
    double volumeCap = 1.0;
    double fadeSpeed = 0.0;
    std::unique_ptr<Mixer::Voice> stream;
    int64_t pausedPosition = 0;
    bool paused = false;
    bool repeat = true;
  };

  Song* Find(int32_t songId);
  // Starts the stream from `offset` at the given gain.
  void Start(int32_t songId, Song& song, int64_t offset, bool noLoop, float gain);
  void ApplyGain(Song& song) const;
  // One tick of one song's fade.
  void StepFade(int32_t songId, Song& song);

  Mixer& mixer;
  std::map<int32_t, Song> songs;
  float masterVolume = kInitialLevel;
};

}  // namespace Quor
