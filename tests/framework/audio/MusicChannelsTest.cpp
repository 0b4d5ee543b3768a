/*
 * Checks what MusicChannels asks of a music player as two channels play and stop tracks, by
 * recording each call to a fake player as text. A track is loaded once, under an id taken from one
 * counter shared by both channels, and fades in when it starts. When a channel changes track, the
 * outgoing track fades out and stops.
 */
#include <gtest/gtest.h>

#include "framework/audio/MusicChannels.h"

namespace Quor {

namespace {

// Writes down what the channels ask of the player.
class RecordingMusic final : public MusicInterface {
 public:
  // Loads always succeed here, so every new path takes an id.
  bool LoadMusic(int32_t songId, const std::string& fileName) override {
    calls.push_back("load " + std::to_string(songId) + " " + fileName);
    return true;
  }
  // std::to_string prints doubles with six decimals, so 0.002 is recorded as 0.002000.
  void FadeIn(int32_t songId, int64_t offset, double speed, bool noLoop) override {
    calls.push_back("in " + std::to_string(songId) + " " + std::to_string(offset) + " " +
                    std::to_string(speed) + (noLoop ? " once" : " loop"));
  }
  void FadeOut(int32_t songId, bool stopWhenFaded, double speed) override {
    calls.push_back("out " + std::to_string(songId) + " " + std::to_string(speed) +
                    (stopWhenFaded ? " stop" : ""));
  }

  std::vector<std::string> calls;
};

TEST(MusicChannelsTest, ChannelsShareIdsAndCrossFadeOnlyWhenTheTrackChanges) {
  RecordingMusic player;
  MusicChannels channels(player);
  channels.Play(MusicChannels::kMain, "music/menu_theme.ogg");
  channels.Play(MusicChannels::kSecond, "music/level_2.ogg");
  // Forward slashes become backslashes, so this names the track already playing on the main
  // channel and causes no call.
  channels.Play(MusicChannels::kMain, "music\\menu_theme.ogg");
  channels.Play(MusicChannels::kMain, "music/level_1.ogg");
  // The main channel already gave menu_theme id 0, so it is not loaded again: level_1 fades out
  // and id 0 fades back in.
  channels.Play(MusicChannels::kMain, "music/menu_theme.ogg");
  channels.Stop(MusicChannels::kSecond);
  // Stopping a channel that is already stopped asks nothing of the player.
  channels.Stop(MusicChannels::kSecond);
  EXPECT_EQ(player.calls, (std::vector<std::string>{
                              "load 0 music\\menu_theme.ogg",
                              "in 0 -1 0.002000 loop",
                              "load 1 music\\level_2.ogg",
                              "in 1 -1 0.002000 loop",
                              "load 2 music\\level_1.ogg",
                              "out 0 0.004000 stop",
                              "in 2 -1 0.002000 loop",
                              "out 2 0.004000 stop",
                              "in 0 -1 0.002000 loop",
                              "out 1 0.004000 stop",
                          }));
  EXPECT_EQ(channels.CurrentId(MusicChannels::kMain), 0);
  EXPECT_EQ(channels.CurrentPath(MusicChannels::kMain), "music\\menu_theme.ogg");
  EXPECT_EQ(channels.CurrentId(MusicChannels::kSecond), -1);
  EXPECT_EQ(channels.CurrentPath(MusicChannels::kSecond), "");
}

TEST(MusicChannelsTest, TheSameFileOnBothChannelsGetsTwoIds) {
  RecordingMusic player;
  MusicChannels channels(player);
  channels.Play(MusicChannels::kMain, "music/a.ogg");
  // Ids are remembered per channel, so the same path on the second channel is loaded again under a
  // new id.
  channels.Play(MusicChannels::kSecond, "music/a.ogg");
  EXPECT_EQ(channels.CurrentId(MusicChannels::kMain), 0);
  EXPECT_EQ(channels.CurrentId(MusicChannels::kSecond), 1);
}

}  // namespace

}  // namespace Quor
