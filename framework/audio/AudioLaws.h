#pragma once

#include <cstdint>

namespace Quor {

// How levels, pans and pitches of sound effects become what the mixer applies. Attenuations and pans
// are in hundredths of a decibel, the unit the game's data and code think in.
namespace AudioLaws {

inline constexpr int32_t kSilence = -10000;
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanRight = 10000;
inline constexpr double kMinFrequency = 100.0;
inline constexpr double kMaxFrequency = 100000.0;

// A level 0..1 as an attenuation: 2333 x (log10(9 level + 1) - 1), truncated, so that 1 is 0 and 0.5
// is -605; anything quieter than -2000 (levels below about 0.0432) is silence. Levels outside 0..1
// count as the nearest end.
int32_t AttenuationOf(double level);

// The linear factor of an attenuation; kSilence and below are exactly 0.
float GainOf(int32_t attenuation);

struct StereoGains {
  float left = 1.0f;
  float right = 1.0f;
};

// A pan attenuates the opposite side by its amount: 10000 silences the left, -10000 the right.
// Pans beyond full left or right count as full.
StereoGains PanGains(int32_t pan);

// The sample's frequency moved by equal-tempered semitones, kept within 100..100000 Hz.
double PitchedFrequency(uint32_t sampleRate, double semitones);

}  // namespace AudioLaws

}  // namespace Quor
