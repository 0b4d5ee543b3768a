/*
 * Plays songs through a StreamingMusicInterface mixed into an AudioOutput over a fake device, then
 * checks the levels pulled from that device. Fades move only when the test calls Update through
 * Ticks, while Pull advances playback by frames, so volume steps and song positions are each
 * driven by hand. GetSongStates is read back to see each id's volume, fade state and pause flag.
 * The fixture writes WAV and Ogg songs to disk before the tests load them by name.
 */
#include <gtest/gtest.h>

#include "framework/audio/AudioOutput.h"
#include "framework/audio/StreamingMusicInterface.h"
#include "framework/files/PakWriter.h"
#include "framework/platform/FakeAudioDevice.h"
#include "tests/framework/audio/TestSounds.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

namespace {

using Testing::OggBytes;
using Testing::Sine;
using Testing::TempFolder;
using Testing::WavBytes;
using Testing::WithLastGranule;

// Songs on a mixer the test listens to. The WAV songs hold a steady half-scale level, so what is
// heard is 0.5 x the song's volume x the music level.
class StreamingMusicInterfaceTest : public ::testing::Test {
 protected:
  StreamingMusicInterfaceTest() {
    // The raw pointer is kept before ownership moves into the output, so the tests can still pull
    // from the device.
    auto device = std::make_unique<Platform::FakeAudioDevice>();
    speaker = device.get();
    output = AudioOutput::Start(std::move(device));
    music = std::make_unique<StreamingMusicInterface>(output->GetMixer());
    SampleData steady;
    steady.channels = 2;
    steady.sampleRate = 44100;
    // One second of stereo at 16384, which is half of full scale.
    steady.samples.assign(2 * 44100, 16384);
    folder.Write("music/steady.wav", WavBytes(steady));
    folder.Write("music/tone.ogg", OggBytes(Sine(440.0, 44100, 2, 44100)));
    // Encoded with a page for each 1024-frame chunk, then its last page is given a frame count of
    // 2 to the 62nd.
    folder.Write("music/lying.ogg",
                 WithLastGranule(OggBytes(Sine(440.0, 44100, 2, 44100), 0.4f, true), int64_t{1} << 62));
    folder.Write("music/broken.ogg", "OggS and nothing else");
    music->SetVolume(1.0);
  }

  // Pulls a short block from the device and returns its first value.
  float Heard() { return speaker->Pull(4)[0]; }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) music->Update();
  }
  const SongState& State(int32_t id) {
    // The returned reference points into states, which is refreshed on each call, so it stays
    // valid only until the next State call.
    states = music->GetSongStates();
    for (const SongState& state : states) {
      if (state.id == id) return state;
    }
    // An id missing from the states records a failure and yields a default state, so the calling
    // expectation still has something to read.
    static const SongState none;
    ADD_FAILURE() << "song " << id << " is not registered";
    return none;
  }

  TempFolder folder;
  PakInterface layer{folder.Path()};
  ScopedPakInterface published{&layer};
  Platform::FakeAudioDevice* speaker = nullptr;
  std::unique_ptr<AudioOutput> output;
  // Declared after output, so it is destroyed before the output whose mixer it was built on.
  std::unique_ptr<StreamingMusicInterface> music;
  std::vector<SongState> states;
};

TEST_F(StreamingMusicInterfaceTest, FadesAdvanceOncePerTickAndAFadedOutSongStops) {
  ASSERT_TRUE(music->LoadMusic(1, "music\\steady.wav"));
  music->FadeIn(1, -1, 0.002, false);
  EXPECT_EQ(Heard(), 0.0f) << "silent until the first tick";
  // 250 steps of 0.002 bring the song to 0.5, so it is heard as 0.5 x 0.5 x 1.0 = 0.25.
  Ticks(250);
  EXPECT_NEAR(State(1).volume, 0.5, 1e-9);
  EXPECT_NEAR(Heard(), 0.25f, 1e-6);
  EXPECT_EQ(State(1).fadeState, 1);
  // 501 steps would make 1.002, but the volume stops at 1.0 and the fade ends.
  Ticks(251);
  EXPECT_EQ(State(1).volume, 1.0) << "held at the cap";
  EXPECT_EQ(State(1).fadeState, 0);

  music->FadeOut(1, true, 0.004);
  // 125 steps of 0.004 take 0.5 off, leaving a volume of 0.5 heard as 0.25.
  Ticks(125);
  EXPECT_NEAR(Heard(), 0.25f, 1e-6);
  EXPECT_TRUE(music->IsPlaying(1));
  // After 251 steps the fade has passed 1.0 by 0.004. The volume is clamped at 0 and the song
  // stops.
  Ticks(126);
  EXPECT_EQ(State(1).volume, 0.0) << "exactly silent";
  EXPECT_FALSE(music->IsPlaying(1));
  EXPECT_EQ(Heard(), 0.0f);

  music->FadeIn(1, -1, 0.002, false);
  Ticks(1);
  EXPECT_NEAR(State(1).volume, 0.002, 1e-12) << "a later fade-in starts from silence";
}

TEST_F(StreamingMusicInterfaceTest, MusicLevelScalesSongsAtOnceEvenWhileFading) {
  ASSERT_TRUE(music->LoadMusic(1, "music/steady.wav"));
  music->FadeIn(1, -1, 0.01, false);
  // 40 steps of 0.01 give 0.4, heard as 0.5 x 0.4 = 0.2.
  Ticks(40);
  EXPECT_NEAR(Heard(), 0.2f, 1e-6);
  music->SetVolume(0.5);
  // Halving the music level halves the output at once, with no tick in between.
  EXPECT_NEAR(Heard(), 0.1f, 1e-6);
  Ticks(10);
  // Ten more steps bring the song to 0.5, heard as 0.5 x 0.5 x 0.5 = 0.125.
  EXPECT_NEAR(Heard(), 0.125f, 1e-6);
}

TEST_F(StreamingMusicInterfaceTest, PausesResumesAndCapsSongs) {
  for (int32_t id : {1, 2, 3}) ASSERT_TRUE(music->LoadMusic(id, "music/steady.wav"));
  music->SetSongVolume(1, 1.0);
  // Starts at frame 1000, and the 500 frames pulled bring it to frame 1500 before the pause.
  music->PlayMusic(1, 1000, false);
  speaker->Pull(500);
  music->PauseMusic(1);
  EXPECT_FALSE(music->IsPlaying(1));
  EXPECT_TRUE(State(1).paused);
  music->PlayMusic(2, 0, true);
  music->StopMusic(2);
  music->ResumeMusic(2);
  EXPECT_FALSE(music->IsPlaying(2)) << "a song that was not paused does not resume";
  music->ResumeMusic(1);
  EXPECT_TRUE(music->IsPlaying(1));
  // 44100 frames from frame 1500 on: the song ends and, repeating, goes round.
  speaker->Pull(44100 - 1500 + 10);
  EXPECT_TRUE(music->IsPlaying(1));
  // Started at frame 44000 with true as the last argument, the song has 100 frames left, so 101
  // pulled frames run past its end and it stops. Started with false, as above, it went round
  // instead.
  music->PlayMusic(1, 44000, true);
  speaker->Pull(101);
  EXPECT_FALSE(music->IsPlaying(1)) << "without repeat the song ends";

  // The cap is set through id 2. Song 1 keeps 0.9, while songs 2 and 3 are held at 0.5.
  music->SetSongMaxVolume(2, 0.5);
  music->SetSongVolume(1, 0.9);
  music->SetSongVolume(2, 0.9);
  music->SetSongVolume(3, 0.9);
  EXPECT_EQ(State(1).volume, 0.9);
  EXPECT_EQ(State(2).volume, 0.5);
  EXPECT_EQ(State(3).volume, 0.5) << "the cap reaches every later song";
}

TEST_F(StreamingMusicInterfaceTest, StreamsOggAndRefusesWhatItCannotPlay) {
  // The second file's last page claims far more than it holds; it plays what it has.
  for (const char* file : {"MUSIC/Tone.ogg", "music\\lying.ogg"}) {
    // Both files go into id 4, the second load replacing the first. The names differ in case and
    // separators from the files on disk.
    ASSERT_TRUE(music->LoadMusic(4, file)) << file;
    music->SetSongVolume(4, 1.0);
    music->PlayMusic(4, -1, false);
    const std::vector<float> out = speaker->Pull(44100);
    float loudest = 0.0f;
    for (const float value : out) loudest = std::max(loudest, value);
    // The sine was made at amplitude 0.5 and both volumes are 1, so the peak is within 0.05 of 0.5
    // despite the codec's loss.
    EXPECT_NEAR(loudest, 0.5f, 0.05f) << file;
  }

  EXPECT_FALSE(music->LoadMusic(5, "music/broken.ogg"));
  EXPECT_FALSE(music->LoadMusic(5, "music/missing.ogg"));
  EXPECT_FALSE(music->HasMusic(5));
  EXPECT_TRUE(music->LoadMusic(5, "music/steady.wav"));
  EXPECT_FALSE(music->LoadMusic(5, "music/broken.ogg"));
  EXPECT_TRUE(music->HasMusic(5)) << "a failed load keeps what the id held";
  // Ids that hold nothing are ignored.
  music->PlayMusic(9, 0, false);
  music->FadeOut(9, true, 0.1);
  music->ResumeMusic(9);
  EXPECT_FALSE(music->IsPlaying(9));
  music->UnloadAllMusic();
  EXPECT_TRUE(music->GetSongStates().empty());
}

TEST_F(StreamingMusicInterfaceTest, SongsAreReadFromRealFilesNeverFromTheArchive) {
  SampleData quiet;
  quiet.channels = 2;
  quiet.sampleRate = 44100;
  // A tenth of a second at 4096, which would be heard as 0.125 against the disk copy's 0.5.
  quiet.samples.assign(2 * 4410, 4096);
  PakWriter writer;
  ASSERT_TRUE(writer.AddFile("music/steady.wav", WavBytes(quiet)));
  ASSERT_TRUE(writer.AddFile("music/packed.wav", WavBytes(quiet)));
  // folder.Write returns the path of the written file, and that path is registered as an archive.
  ASSERT_TRUE(layer.AddArchive(folder.Write("main.pak", writer.Build()).string()));

  EXPECT_FALSE(music->LoadMusic(1, "music/packed.wav")) << "a song only in the archive";
  ASSERT_TRUE(music->LoadMusic(2, "Music\\Steady.WAV"));
  music->SetSongVolume(2, 1.0);
  music->PlayMusic(2, 0, false);
  EXPECT_EQ(Heard(), 0.5f) << "the file on the disk, not the archived one of the same name";
}

}  // namespace

}  // namespace Quor
