#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "framework/audio/MusicInterface.h"

namespace Quor {

// The game's two music channels: the main one (menu theme, a level's music, the win and defeat
// melodies) and a second one (a level's second track). Each knows its own files; ids are shared, so
// the channels never load a file under the same id. Changing a channel's track cross-fades.
class MusicChannels {
 public:
  static constexpr int kMain = 0;
  static constexpr int kSecond = 1;
  static constexpr int kCount = 2;
  // A track fades in from silence in 500 ticks (5 s) and out in 250 ticks (2.5 s).
  static constexpr double kFadeInSpeed = 0.002;
  static constexpr double kFadeOutSpeed = 0.004;

  explicit MusicChannels(MusicInterface& musicPlayer);

  // Plays the file on the channel from its start, looping, fading out what the channel played
  // before. The track the channel already plays goes on undisturbed.
  void Play(int channel, const std::string& path);
  // Fades the channel's track out and stops it.
  void Stop(int channel);
  // The id the channel plays, or -1.
  int32_t CurrentId(int channel) const;
  // The file the channel plays, with backslashes as in the data; empty when none.
  std::string CurrentPath(int channel) const;

 private:
  MusicInterface& player;
  std::array<std::map<std::string, int32_t>, kCount> idsByPath;
  std::array<int32_t, kCount> current{-1, -1};
};

}  // namespace Quor
