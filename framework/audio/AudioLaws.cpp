#include "framework/audio/AudioLaws.h"

#include <algorithm>
#include <cmath>

namespace Quor::AudioLaws {

namespace {

// Below this the old mixing device could not be heard anyway, so it is cut to silence.
constexpr int32_t kQuietest = -2000;
constexpr double kSemitone = 1.0594630943592953;

}  // namespace

int32_t AttenuationOf(double level) {
  // Nothing is louder than the sample itself.
  const double clamped = std::isnan(level) ? 0.0 : std::clamp(level, 0.0, 1.0);
  const auto attenuation = static_cast<int32_t>(2333.0 * (std::log10(9.0 * clamped + 1.0) - 1.0));
  return attenuation < kQuietest ? kSilence : attenuation;
}

float GainOf(int32_t attenuation) {
  if (attenuation <= kSilence) return 0.0f;
  return static_cast<float>(std::pow(10.0, attenuation / 2000.0));
}

StereoGains PanGains(int32_t pan) {
  const int32_t clamped = std::clamp(pan, kPanLeft, kPanRight);
  StereoGains gains;
  if (clamped > 0) gains.left = GainOf(-clamped);
  if (clamped < 0) gains.right = GainOf(clamped);
  return gains;
}

double PitchedFrequency(uint32_t sampleRate, double semitones) {
  return std::clamp(sampleRate * std::pow(kSemitone, semitones), kMinFrequency, kMaxFrequency);
}

}  // namespace Quor::AudioLaws
