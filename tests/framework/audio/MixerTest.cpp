/*
 * Tests the mixer directly with hand-made sources whose frames are known, so outputs can be
 * checked sample by sample. A voice is created from a VoiceSource, given per-side gains, a
 * frequency and a position, and played once or looping. Render fills interleaved stereo frames
 * from every playing voice, scales the sum by the master gain, and then clips it. The tests cover
 * gains, resampling, loop seams, clipping, frequency limits, rejected sources, and voices created
 * and destroyed while another thread renders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "framework/audio/Mixer.h"
#include "tests/framework/audio/TestSounds.h"

namespace Quor {

namespace {

// A source of given float frames, so expected outputs can be worked out by hand.
class FramesSource final : public VoiceSource {
 public:
  FramesSource(std::vector<float> interleaved, int channelCount, uint32_t rate = Mixer::kOutputRate)
      : frames(std::move(interleaved)), channels(channelCount), sampleRate(rate) {}
  int Channels() const override { return channels; }
  uint32_t SampleRate() const override { return sampleRate; }
  int64_t LengthFrames() const override { return static_cast<int64_t>(frames.size()) / channels; }
  // Copies whole frames from `start`, which must not exceed LengthFrames. A read near the end
  // returns fewer frames than asked.
  size_t Read(int64_t start, size_t count, float* out) override {
    const size_t available = static_cast<size_t>(LengthFrames() - start);
    const size_t got = std::min(count, available);
    std::copy_n(frames.begin() + start * channels, got * static_cast<size_t>(channels), out);
    return got;
  }

 private:
  std::vector<float> frames;
  int channels;
  uint32_t sampleRate;
};

std::unique_ptr<VoiceSource> Constant(float value, size_t length, int channels = 1) {
  return std::make_unique<FramesSource>(std::vector<float>(length * static_cast<size_t>(channels), value),
                                        channels);
}

// Allocates two floats per frame, because Render writes interleaved left and right.
std::vector<float> Render(Mixer& mixer, size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.Render(out.data(), frames);
  return out;
}

// Sign changes of the left channel: twice the frequency per second of output.
int CountZeroCrossings(const std::vector<float>& stereo) {
  int crossings = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) {
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
  }
  return crossings;
}

TEST(MixerTest, VoicesAreScaledPerSideAndStereoSourcesKeepTheirSides) {
  Mixer mixer;
  auto mono = mixer.CreateVoice(Constant(0.5f, 1000));
  // A mono source feeds both sides: 0.5 * 0.25 = 0.125 on the left and 0.5 * 1.0 = 0.5 on the
  // right. out[198] is the left of the hundredth frame.
  mono->SetGains(0.25f, 1.0f);
  mono->Play(false);
  std::vector<float> out = Render(mixer, 100);
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  EXPECT_FLOAT_EQ(out[198], 0.125f);

  // Once stopped, the mono voice no longer adds to the mix, so the next output comes from the
  // stereo voice alone.
  mono->Stop();
  auto stereo =
      mixer.CreateVoice(std::make_unique<FramesSource>(std::vector<float>{0.2f, -0.4f, 0.2f, -0.4f}, 2));
  stereo->SetGains(1.0f, 0.5f);
  stereo->Play(true);
  // Looping over two frames, the third output frame repeats the first: 0.2 * 1.0 on the left and
  // -0.4 * 0.5 on the right.
  out = Render(mixer, 3);
  EXPECT_FLOAT_EQ(out[4], 0.2f);
  EXPECT_FLOAT_EQ(out[5], -0.2f);
}

TEST(MixerTest, FrequencySetsThePitchRatio) {
  Mixer mixer;
  // 441 Hz recorded at 22050 Hz: one second of it is 882 sign changes.
  const SampleData tone = Testing::Sine(441.0, 22050, 1, 22050);
  auto voice = mixer.CreateVoice(std::make_unique<SampleSource>(std::make_shared<const SampleData>(tone)));
  voice->Play(true);
  // With no frequency set, the voice plays at the source's rate. The 22050 frames of tone then
  // fill one second of output and keep their 441 Hz.
  EXPECT_NEAR(CountZeroCrossings(Render(mixer, Mixer::kOutputRate)), 882, 2) << "the source's own rate";
  voice->SetFrequency(44100.0);
  EXPECT_NEAR(CountZeroCrossings(Render(mixer, Mixer::kOutputRate)), 1764, 2) << "an octave up";
  voice->SetFrequency(11025.0);
  EXPECT_NEAR(CountZeroCrossings(Render(mixer, Mixer::kOutputRate)), 441, 2) << "an octave down";
}

TEST(MixerTest, LoopingInterpolatesAcrossTheSeamAndOnceStopsAtTheEnd) {
  Mixer mixer;
  auto voice =
      mixer.CreateVoice(std::make_unique<FramesSource>(std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}, 1));
  // Half speed: every second output frame lies halfway between two source frames.
  voice->SetFrequency(Mixer::kOutputRate / 2.0);
  // Positions step 0, 0.5, 1 and so on. Frame 7 sits at 3.5, halfway between the last frame (0.75)
  // and the first frame after the seam (0.0), which gives 0.375.
  voice->Play(true);
  std::vector<float> out = Render(mixer, 12);
  const float looped[] = {0.0f,  0.125f, 0.25f, 0.375f, 0.5f,  0.625f,
                          0.75f, 0.375f, 0.0f,  0.125f, 0.25f, 0.375f};
  for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(out[2 * i], looped[i]) << "frame " << i;
  EXPECT_TRUE(voice->IsPlaying());

  // The looping pass left the voice at source frame 2, because 12 frames at half speed is 6,
  // wrapped by 4; this rewinds it.
  voice->SetPosition(0);
  voice->Play(false);
  out = Render(mixer, 12);
  // The last frame is interpolated towards silence, not towards the start.
  const float once[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f, 0.0f, 0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(out[2 * i], once[i]) << "frame " << i;
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_EQ(voice->GetPosition(), 0) << "a finished voice is ready to play again";
}

TEST(MixerTest, MasterGainScalesTheSumBeforeItIsClipped) {
  Mixer mixer;
  auto first = mixer.CreateVoice(Constant(0.75f, 64));
  auto second = mixer.CreateVoice(Constant(0.75f, 64));
  auto negative = mixer.CreateVoice(Constant(-0.75f, 64));
  first->Play(true);
  second->Play(true);
  negative->SetGains(0.0f, 4.0f);
  negative->Play(true);
  std::vector<float> out = Render(mixer, 4);
  // The left gets 0.75 + 0.75 = 1.5, since the third voice's left gain is 0. The right gets 0.75 +
  // 0.75 - 0.75 * 4 = -1.5.
  EXPECT_EQ(out[0], 1.0f) << "1.5 clips";
  EXPECT_EQ(out[1], -1.0f) << "1.5 - 3.0 clips";
  // The master gain is applied before clipping, so 1.5 becomes 0.75. Clipping first would have
  // given 0.5.
  mixer.SetMasterGain(0.5f);
  out = Render(mixer, 4);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  EXPECT_EQ(out[1], -0.75f);
  first.reset();
  out = Render(mixer, 4);
  EXPECT_FLOAT_EQ(out[0], 0.375f) << "a destroyed voice leaves the mix";
}

// A long steady source at whatever rate its header claims; it keeps no frames of its own.
class SteadySource final : public VoiceSource {
 public:
  explicit SteadySource(uint32_t claimedRate) : rate(claimedRate) {}
  int Channels() const override { return 1; }
  uint32_t SampleRate() const override { return rate; }
  // 2^40 frames means the source never runs out within a test. Read ignores `start` and always
  // returns 0.25.
  int64_t LengthFrames() const override { return int64_t{1} << 40; }
  size_t Read(int64_t /*start*/, size_t count, float* out) override {
    std::fill_n(out, count, 0.25f);
    return count;
  }

 private:
  uint32_t rate;
};

TEST(MixerTest, VoiceFrequenciesStayWithinTheDeviceRange) {
  struct Case {
    uint32_t claimedRate;
    // Source frames a second of output moves through.
    int64_t framesPerSecond;
  };
  // Frequencies are held to 100..100000 Hz. A claimed rate of 1 or 99 still moves 100 source
  // frames per second of output, and any rate above 100000 moves 100000.
  const Case cases[] = {
      {1, 100},
      {99, 100},
      {8000, 8000},
      {100000, 100000},
      {100001, 100000},
      {90'000'000, 100000},
      {4'000'000'000, 100000},
      {std::numeric_limits<uint32_t>::max(), 100000},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    auto voice = mixer.CreateVoice(std::make_unique<SteadySource>(c.claimedRate));
    ASSERT_NE(voice, nullptr) << c.claimedRate;
    voice->Play(false);
    const std::vector<float> out = Render(mixer, Mixer::kOutputRate);
    EXPECT_NEAR(voice->GetPosition(), c.framesPerSecond, 1) << c.claimedRate;
    // A constant source interpolates to the same constant, so any other value points to a bad read
    // or gain.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float value) { return value == 0.25f; }))
        << c.claimedRate;
  }

  Mixer mixer;
  auto voice = mixer.CreateVoice(std::make_unique<SteadySource>(8000));
  voice->Play(false);
  // Positive out-of-range frequencies are clamped, while 0, negatives and NaN are ignored and the
  // previous frequency is kept. 1e12 becomes 100000, the next three seconds each add 100000 more,
  // and 20 Hz becomes 100, ending at 400100.
  const double frequencies[] = {1e12, 0.0, -5.0, std::nan(""), 20.0};
  const int64_t reached[] = {100000, 200000, 300000, 400000, 400100};
  for (size_t i = 0; i < std::size(frequencies); ++i) {
    voice->SetFrequency(frequencies[i]);
    Render(mixer, Mixer::kOutputRate);
    EXPECT_NEAR(voice->GetPosition(), reached[i], 1)
        << "after " << frequencies[i] << " Hz, nonsense keeps the last";
  }
}

TEST(MixerTest, RejectsSourcesItCannotPlay) {
  Mixer mixer;
  // A null source, a source with no frames and a source with three channels each give no voice.
  EXPECT_EQ(mixer.CreateVoice(nullptr), nullptr);
  EXPECT_EQ(mixer.CreateVoice(std::make_unique<FramesSource>(std::vector<float>{}, 1)), nullptr);
  EXPECT_EQ(mixer.CreateVoice(Constant(0.1f, 10, 3)), nullptr);
}

TEST(MixerTest, VoicesComeAndGoWhileTheDevicePulls) {
  Mixer mixer;
  std::atomic<bool> done{false};
  // Renders without pause on a second thread while the main thread creates, configures and
  // destroys voices. Each voice goes out of scope at the end of its loop turn.
  std::thread device([&] {
    std::vector<float> out(512 * 2);
    while (!done) mixer.Render(out.data(), 512);
  });
  for (int i = 0; i < 300; ++i) {
    auto voice = mixer.CreateVoice(Constant(0.1f, 200));
    voice->SetFrequency(30000.0 + i);
    voice->Play(i % 2 == 0);
    voice->SetGains(0.5f, 0.25f);
  }
  done = true;
  device.join();
  // Once every voice is gone, the mixer outputs silence.
  EXPECT_EQ(Render(mixer, 8), std::vector<float>(16, 0.0f));
}

}  // namespace

}  // namespace Quor
