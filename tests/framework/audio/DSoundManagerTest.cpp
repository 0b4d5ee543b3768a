/*
 * Drives the sound manager end to end. WAV files written to a temporary data folder are loaded by
 * name and played as voices in a mixer behind a fake device. The test pulls frames from that
 * device to check levels, pans, channel limits, looping and pitch. The fixture builds the device,
 * output and manager before writing the files, because files are read only when LoadSound is
 * called. The last test runs a manager that has no mixer at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/app/automation/Trace.h"
#include "framework/audio/AudioLaws.h"
#include "framework/audio/AudioOutput.h"
#include "framework/audio/DSoundManager.h"
#include "framework/platform/FakeAudioDevice.h"
#include "tests/framework/audio/TestSounds.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

namespace {

using Testing::Sine;
using Testing::TempFolder;
using Testing::WavBytes;

// Builds `frames` samples that all equal `value`, so levels show up as plain numbers in the
// output.
SampleData Constant(int16_t value, uint32_t rate, int64_t frames) {
  SampleData sample;
  sample.sampleRate = rate;
  sample.samples.assign(static_cast<size_t>(frames), value);
  return sample;
}

// Counts sign changes of the left channel only, stepping over interleaved stereo pairs; a tone
// gives two per cycle.
int CountZeroCrossings(const std::vector<float>& stereo) {
  int crossings = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) {
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
  }
  return crossings;
}

// A sound manager on a mixer the test listens to, over a data folder of WAV files.
class DSoundManagerTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before ownership moves into the output, so the test can still pull
  // frames from the device.
  DSoundManagerTest() {
    auto device = std::make_unique<Platform::FakeAudioDevice>();
    speaker = device.get();
    output = AudioOutput::Start(std::move(device));
    manager = std::make_unique<DSoundManager>(&output->GetMixer(), "", clock);
    // Half scale, so every level shows directly in the output.
    folder.Write("sounds/half.wav", WavBytes(Constant(16384, 44100, 44100)));
    folder.Write("sounds/short.wav", WavBytes(Constant(16384, 44100, 100)));
    folder.Write("sounds/tone.wav", WavBytes(Sine(441.0, 44100, 1, 44100)));
  }

  TempFolder folder;
  PakInterface layer{folder.Path()};
  ScopedPakInterface published{&layer};
  Platform::VirtualClock clock{5000};
  Platform::FakeAudioDevice* speaker = nullptr;
  std::unique_ptr<AudioOutput> output;
  // This is declared after the output, so the manager, which holds a pointer to the output's
  // mixer, is destroyed first.
  std::unique_ptr<DSoundManager> manager;
};

TEST_F(DSoundManagerTest, NamesTakeTheHighestFreeIdOnceAndFailuresTakeNone) {
  // Ids count down from 255, and loading the same name again returns its existing id. A missing
  // file returns -1 without using up an id, so the next free id is 253.
  EXPECT_EQ(manager->LoadSound("sounds/half"), 255);
  EXPECT_EQ(manager->LoadSound("sounds/half"), 255);
  EXPECT_EQ(manager->LoadSound("sounds/short"), 254);
  EXPECT_EQ(manager->LoadSound("sounds/missing"), -1);
  EXPECT_EQ(manager->GetFreeSoundId(), 253);
  EXPECT_TRUE(manager->LoadSound(3, "sounds/half"));
  // Ids run only to 255. An explicit id past that, or a file that cannot be read, is refused and
  // nothing is stored, which leaves three sounds.
  EXPECT_FALSE(manager->LoadSound(256, "sounds/half"));
  EXPECT_FALSE(manager->LoadSound(4, "sounds/missing"));
  EXPECT_EQ(manager->GetNumSounds(), 3);
  EXPECT_EQ(manager->GetSoundInstance(4), nullptr);
  EXPECT_EQ(manager->GetSoundInstance(-1), nullptr);
  manager->ReleaseSound(3);
  EXPECT_EQ(manager->GetSoundInstance(3), nullptr);
  EXPECT_EQ(manager->GetNumSounds(), 2);
}

TEST_F(DSoundManagerTest, VoicesPlayAtTheLevelAndPanTheLawsGiveAndFollowTheEffectsLevel) {
  TempFolder traceFolder;
  std::string errorText;
  ASSERT_TRUE(Trace::Open((traceFolder.Path() / "trace.jsonl").string(), errorText)) << errorText;
  ASSERT_TRUE(manager->LoadSound(7, "sounds/half"));
  manager->SetBasePan(7, 600);
  SoundInstance* sound = manager->GetSoundInstance(7);
  ASSERT_NE(sound, nullptr);
  // Half-scale samples at level 0.5 (attenuation -605) give 0.5 * GainOf(-605) on the right. The
  // left side is cut further by the pan of 600.
  sound->SetVolume(0.5);
  ASSERT_TRUE(sound->Play(false, true));
  std::vector<float> out = speaker->Pull(16);
  const float gain = AudioLaws::GainOf(-605);
  EXPECT_NEAR(out[0], 0.5f * gain * AudioLaws::GainOf(-600), 1e-5) << "the left side is panned away";
  EXPECT_NEAR(out[1], 0.5f * gain, 1e-5);

  // The effects level multiplies each voice's level, so 0.5 * 0.5 = 0.25 goes through the
  // attenuation law. At 0.08 the product is 0.04.
  manager->SetVolume(0.5);
  out = speaker->Pull(16);
  EXPECT_NEAR(out[1], 0.5f * AudioLaws::GainOf(AudioLaws::AttenuationOf(0.25)), 1e-5)
      << "at once, while playing";
  manager->SetVolume(0.08);
  EXPECT_EQ(speaker->Pull(16)[1], 0.0f) << "0.04 of the sample is silence";
  // The master level acts as a plain linear factor, not through the attenuation law. Level 0.5
  // still maps to -605, and the output halves again to 0.25 * gain.
  manager->SetMasterVolume(0.5);
  manager->SetVolume(1.0);
  EXPECT_NEAR(speaker->Pull(16)[1], 0.25f * gain, 1e-5) << "the master level scales everything";
  Trace::Close();

  // The trace records loads and plays as JSON lines, and the play event carries the level,
  // attenuation and pan the voice was given.
  const std::string trace = Testing::ReadFile(traceFolder.Path() / "trace.jsonl");
  EXPECT_NE(trace.find("\"event\":\"sound_load\",\"id\":7,\"name\":\"sounds/half\",\"source\":\"wav\""),
            std::string::npos)
      << trace;
  EXPECT_NE(
      trace.find("\"event\":\"sound_play\",\"id\":7,\"name\":\"sounds/half\",\"looping\":false,\"level\":0.5,"
                 "\"attenuation\":-605,\"pan\":600"),
      std::string::npos)
      << trace;
}

TEST_F(DSoundManagerTest, AThirtyThirdVoiceIsDroppedUntilOneHasFinished) {
  const int32_t id = manager->LoadSound("sounds/short");
  // Each GetSoundInstance call takes a free channel and each voice is played. Once all
  // kMaxChannels are busy, the next request gets none.
  for (int i = 0; i < SoundManager::kMaxChannels; ++i) {
    SoundInstance* sound = manager->GetSoundInstance(id);
    ASSERT_NE(sound, nullptr) << i;
    sound->Play(false, true);
  }
  EXPECT_EQ(manager->GetSoundInstance(id), nullptr);
  // short.wav is 100 frames long. After 50 frames every voice is mid-way, and after 100 they have
  // all ended and freed their channels.
  speaker->Pull(50);
  EXPECT_EQ(manager->GetSoundInstance(id), nullptr) << "all still playing";
  speaker->Pull(50);
  SoundInstance* next = manager->GetSoundInstance(id);
  ASSERT_NE(next, nullptr) << "a finished voice gives up its channel";
  EXPECT_TRUE(next->Play(false, true));
  EXPECT_TRUE(next->IsPlaying());
}

TEST_F(DSoundManagerTest, LoopsStopsRewindsAndReleases) {
  const int32_t id = manager->LoadSound("sounds/short");
  SoundInstance* looping = manager->GetSoundInstance(id);
  // Looping with automatic release: 250 frames is two and a half passes of the 100-frame sound,
  // and it is still playing.
  looping->Play(true, true);
  speaker->Pull(250);
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_FALSE(looping->IsReleased());
  looping->Stop();
  EXPECT_FALSE(looping->IsPlaying());
  EXPECT_FALSE(looping->IsReleased()) << "stopping clears the automatic release";
  // The second argument turns off automatic release, so the finished voice stays with the test
  // until Release is called.
  looping->Play(false, false);
  speaker->Pull(99);
  EXPECT_TRUE(looping->IsPlaying()) << "played again from the start, not from where it stopped";
  speaker->Pull(1);
  EXPECT_FALSE(looping->IsPlaying());
  EXPECT_FALSE(looping->IsReleased()) << "kept by its owner";
  looping->Release();
  EXPECT_TRUE(looping->IsReleased());
}

TEST_F(DSoundManagerTest, PitchIsSetInSemitones) {
  SoundInstance* sound = manager->GetSoundInstance(manager->LoadSound("sounds/tone"));
  // AdjustPitch sets the offset instead of adding to it. +12 doubles 441 Hz to 882 Hz, which is
  // 1764 crossings in 44100 frames. The later -12 gives 220.5 Hz, which is 441 crossings, rather
  // than returning to 441 Hz.
  sound->AdjustPitch(12);
  sound->Play(true, false);
  EXPECT_NEAR(CountZeroCrossings(speaker->Pull(44100)), 1764, 2);
  sound->AdjustPitch(-12);
  EXPECT_NEAR(CountZeroCrossings(speaker->Pull(44100)), 441, 2);
}

TEST(DSoundManagerWithoutDeviceTest, EverythingIsAHarmlessNoOp) {
  // Without a mixer the manager still hands out ids and instances, but Play fails and the voice
  // counts as released.
  Platform::VirtualClock clock;
  DSoundManager manager(nullptr, "", clock);
  EXPECT_FALSE(manager.IsInitialized());
  EXPECT_EQ(manager.LoadSound("sounds/anything"), 255) << "the id is taken and plays silently";
  EXPECT_EQ(manager.LoadSound("sounds/anything"), 255);
  SoundInstance* sound = manager.GetSoundInstance(255);
  ASSERT_NE(sound, nullptr);
  sound->SetVolume(0.5);
  sound->AdjustPitch(3);
  EXPECT_FALSE(sound->Play(true, true));
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_TRUE(sound->IsReleased());
  manager.SetMasterVolume(0.3);
  EXPECT_DOUBLE_EQ(manager.GetMasterVolume(), 0.3);
  manager.StopAllSounds();
  manager.ReleaseChannels();
}

}  // namespace

}  // namespace Quor
