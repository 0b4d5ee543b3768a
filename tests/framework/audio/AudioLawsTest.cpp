/*
 * Pins down the numeric laws the audio code shares: linear levels to attenuations, attenuations
 * and pans to linear gains, and semitone offsets to playback frequencies. Each test walks a table
 * of inputs with the exact result expected, so a change to any law fails on a named row.
 */
#include <gtest/gtest.h>

#include "framework/audio/AudioLaws.h"

namespace Quor {

namespace {

using namespace AudioLaws;

TEST(AudioLawsTest, LevelsBecomeAttenuationsTruncatedThenCutToSilence) {
  struct Case {
    double level;
    int32_t attenuation;
  };
  // Levels at or above 1 give no attenuation. A fractional attenuation is truncated toward zero,
  // and any level whose attenuation lands past -2000 becomes kSilence.
  const Case cases[] = {
      {1.0, 0},
      {0.85, -146},
      {0.5, -605},
      {0.25, -1138},
      {0.1, -1682},
      {0.05, -1956},
      {0.0433, -1999},
      // -2000.2 truncates to -2000, which is not below the cut.
      {0.0432, -2000},
      {0.043, kSilence},
      // The effects level scales the voice first: 0.05 at the default level of 0.85 is silent.
      {0.05 * 0.85, kSilence},
      {0.0, kSilence},
      {-0.5, kSilence},
      {1.5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AttenuationOf(c.level), c.attenuation) << "level " << c.level;
}

TEST(AudioLawsTest, AttenuationsAndPansBecomeLinearGains) {
  // The gains follow 10^(attenuation/2000): -600 gives 10^-0.3, about 0.501187, and -2000 gives
  // 0.1.
  EXPECT_FLOAT_EQ(GainOf(0), 1.0f);
  EXPECT_NEAR(GainOf(-600), 0.501187f, 1e-6);
  EXPECT_FLOAT_EQ(GainOf(-2000), 0.1f);
  EXPECT_EQ(GainOf(kSilence), 0.0f);

  struct Case {
    int32_t pan;
    float left;
    float right;
  };
  // A positive pan attenuates only the left side and a negative one only the right. Pans beyond
  // the named extremes, such as ±25000, behave like those extremes.
  const Case cases[] = {
      {0, 1.0f, 1.0f},     {kPanRight, 0.0f, 1.0f}, {kPanLeft, 1.0f, 0.0f}, {600, 0.501187f, 1.0f},
      {-2000, 1.0f, 0.1f}, {25000, 0.0f, 1.0f},     {-25000, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const StereoGains gains = PanGains(c.pan);
    EXPECT_NEAR(gains.left, c.left, 1e-6) << "pan " << c.pan;
    EXPECT_NEAR(gains.right, c.right, 1e-6) << "pan " << c.pan;
  }
}

TEST(AudioLawsTest, PitchMovesBySemitonesWithinTheDeviceRange) {
  struct Case {
    uint32_t rate;
    double semitones;
    double frequency;
  };
  // The frequency is the rate times 2^(semitones/12), held to 100..100000 Hz. 44100 up 24
  // semitones would be 176400, and 22050 down 96 would be about 86; both are held to the range.
  const Case cases[] = {
      {22050, 0, 22050},    {22050, 12, 44100},  {22050, -12, 11025},
      {44100, 7, 66075.34}, {44100, 24, 100000}, {22050, -96, 100},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PitchedFrequency(c.rate, c.semitones), c.frequency, 0.01) << c.semitones;
}

}  // namespace

}  // namespace Quor
