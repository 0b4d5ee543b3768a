#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Quor::detail {

// The classic bit-trick approximation of 1 / sqrt(v) with one Newton step. Particles are pushed
// along unit vectors every step, and this keeps normalising them cheap. For v = 0 the result is
// large but finite, so a zero vector stays zero after scaling.
inline float FastInverseSqrt(float v) {
  const uint32_t bits = 0x5F3759DFu - (std::bit_cast<uint32_t>(v) >> 1);
  const float y = std::bit_cast<float>(bits);
  return y * (1.5f - 0.4999f * v * y * y);
}

// Truncation towards zero that stays defined for values no int32 can hold: data files may carry
// anything, and a broken file must not be undefined behaviour. NaN gives 0; the rest saturate.
inline int32_t SaturatingTruncate(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A colour channel of 0..1 as a byte: scaled, truncated and cut to its low 8 bits, as the drawing
// has always packed them (values outside 0..1 wrap instead of clamping).
inline uint8_t ChannelByte(float channel) {
  return static_cast<uint8_t>(static_cast<uint32_t>(SaturatingTruncate(channel * 255.0f)) & 0xFFu);
}

}  // namespace Quor::detail
