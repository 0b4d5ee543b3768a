/*
 * Plays sounds and music through a test application and reads back the samples its fake audio
 * device pulls. An effect panned left comes out at the default effects level, and music partway
 * into its fade comes out at the music level. Mute silences both. The state dump is then read by
 * path to check the music channels and songs. A second test starts with sound switched off or with
 * a device that fails, and checks that loading, playing and ticking still go on with nothing
 * playing.
 */
#include <gtest/gtest.h>

#include "framework/app/automation/Automation.h"
#include "framework/audio/AudioLaws.h"
#include "framework/audio/MusicChannels.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundManager.h"
#include "tests/framework/app/AppTestSupport.h"
#include "tests/framework/audio/TestSounds.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor::Testing {

namespace {

// An application whose data folder holds a click and a theme, each a steady half-scale level.
class AppAudioTest : public ::testing::Test {
 protected:
  AppAudioTest() {
    SampleData steady;
    steady.sampleRate = 44100;
    // One second of samples at 16384 is half of 16-bit full scale, so each sample pulled is 0.5
    // before any gain.
    steady.samples.assign(44100, 16384);
    folder.Write("sounds/click.wav", WavBytes(steady));
    folder.Write("music/theme.wav", WavBytes(steady));
    app.GetAutomation()->MutableOptions().appDataFolder = (folder.Path() / "appdata").string();
  }

  double Number(const JsonValue& root, const std::string& path) {
    JsonValue scratch;
    // A missing path records a failure and yields -1 instead of stopping, so the other checks in
    // the test still run.
    const JsonValue* found = root.FindPath(path, scratch);
    if (found == nullptr) ADD_FAILURE() << path << " is missing";
    return found ? found->AsNumber() : -1;
  }

  TempFolder folder;
  // Members are built in order, so the folder exists before the layer takes its path and the layer
  // is published before the app is built; they are destroyed in reverse, app first.
  PakInterface layer{folder.Path()};
  ScopedPakInterface published{&layer};
  TestApp app;
};

TEST_F(AppAudioTest, EffectsAndMusicPlayAtTheUsersLevelsAndMuteSilencesBoth) {
  app.Initialize();
  ASSERT_TRUE(app.soundManager->IsInitialized());
  ASSERT_TRUE(app.soundManager->LoadSound(3, "sounds/click"));
  app.PlaySoundPanned(3, AudioLaws::kPanLeft);
  // Pull(4) gives 8 floats, four interleaved stereo frames, so out[0] is left and out[1] is right,
  // which is silent for a hard-left pan.
  std::vector<float> out = app.audio->Pull(4);
  EXPECT_NEAR(out[0], 0.5f * AudioLaws::GainOf(AudioLaws::AttenuationOf(0.85)), 1e-5)
      << "the default effects level";
  EXPECT_EQ(out[1], 0.0f);
  app.soundManager->StopAllSounds();

  app.musicChannels->Play(MusicChannels::kMain, "music/theme.wav");
  app.BeginRun();
  app.RunTicks(100);
  // Music gain is a plain product here: sample 0.5 times the song's fade volume 0.2 (checked
  // below) times the music level 0.85.
  EXPECT_NEAR(app.audio->Pull(4)[1], 0.5f * 0.2f * 0.85f, 1e-5)
      << "100 ticks into the fade, at the music level";

  const JsonValue root = Automation::BuildState(app);
  EXPECT_EQ(Number(root, "app.music.channels.0.current"), 0);
  EXPECT_EQ(Number(root, "app.music.channels.1.current"), -1);
  EXPECT_NEAR(Number(root, "app.music.songs.0.volume"), 0.2, 1e-9);
  EXPECT_EQ(Number(root, "app.music.songs.0.fadeState"), 1);
  JsonValue scratch;
  // The dump reports the channel's path with a backslash separator, whatever separator was passed
  // to Play.
  EXPECT_EQ(root.FindPath("app.music.channels.0.path", scratch)->AsString(), "music\\theme.wav");

  app.PlaySound(3);
  app.Mute(false);
  // Muted, the click just played and the music both pull as eight zero floats.
  EXPECT_EQ(app.audio->Pull(4), std::vector<float>(8, 0.0f));
  app.Unmute(false);
  EXPECT_GT(app.audio->Pull(4)[1], 0.0f);
}

TEST_F(AppAudioTest, WithoutSoundOrWithoutADeviceTheGameGoesOnSilently) {
  // Both ways of having no sound are run in one loop, one fresh app each.
  for (const bool switchedOff : {true, false}) {
    SCOPED_TRACE(switchedOff ? "sound switched off" : "no device");
    TestApp silent;
    silent.GetAutomation()->MutableOptions().appDataFolder = (folder.Path() / "appdata").string();
    silent.noSound = switchedOff;
    if (!switchedOff) silent.GetPlatform().audioDevice = std::make_unique<Platform::FakeAudioDevice>(false);
    silent.Initialize();
    EXPECT_FALSE(silent.soundManager->IsInitialized());
    // Loading still reports success without a working manager, so the caller carries on.
    EXPECT_TRUE(silent.soundManager->LoadSound(3, "sounds/click"));
    silent.PlaySound(3);
    silent.musicChannels->Play(MusicChannels::kMain, "music/theme.wav");
    silent.BeginRun();
    silent.RunTicks(10);
    // Ten ticks ran and no song was started, so the loop goes on without audio.
    EXPECT_EQ(silent.tickCount, 10u);
    EXPECT_TRUE(silent.musicPlayer->GetSongStates().empty());
  }
}

}  // namespace

}  // namespace Quor::Testing
