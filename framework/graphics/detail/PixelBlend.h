#pragma once

// The per-pixel rules of the software destination. Every formula is integer arithmetic with
// truncating division, so the results are exact and the same on every machine.

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/SaturationTable.h"

namespace Quor::detail {

inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

inline constexpr uint32_t AlphaOf(uint32_t pixel) { return pixel >> 24; }
inline constexpr uint32_t RedOf(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
inline constexpr uint32_t GreenOf(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
inline constexpr uint32_t BlueOf(uint32_t pixel) { return pixel & 0xFF; }
inline constexpr uint32_t Pack(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Normal mode onto an opaque destination: src x A / 256 + dst x (256 - A) / 256 per channel, result
// opaque. Red and blue share one multiply: each product stays below 65536, so neither reaches the
// other's bits, and the straight-line form lets the compiler vectorise the row loops.
inline constexpr uint32_t BlendOntoOpaque(uint32_t src, uint32_t dst) {
  const uint32_t alpha = src >> 24;
  const uint32_t inverse = 256 - alpha;
  const uint32_t redBlue =
      (((src & 0xFF00FF) * alpha >> 8) & 0xFF00FF) + (((dst & 0xFF00FF) * inverse >> 8) & 0xFF00FF);
  const uint32_t green =
      (((src & 0xFF00) * alpha >> 8) & 0xFF00) + (((dst & 0xFF00) * inverse >> 8) & 0xFF00);
  return 0xFF000000u | redBlue | green;
}

// Normal mode onto a destination with alpha: the colour weight is the source's share of the new
// alpha.
inline constexpr uint32_t BlendOntoAlpha(uint32_t src, uint32_t dst) {
  const uint32_t alpha = src >> 24;
  const uint32_t destAlpha = dst >> 24;
  const uint32_t newAlpha = destAlpha + (255 - destAlpha) * alpha / 255;
  if (newAlpha == 0) return dst;
  const uint32_t weight = alpha * 255 / newAlpha;
  const uint32_t keep = 256 - weight;
  return Pack(newAlpha, (RedOf(src) * weight + RedOf(dst) * keep) >> 8,
              (GreenOf(src) * weight + GreenOf(dst) * keep) >> 8,
              (BlueOf(src) * weight + BlueOf(dst) * keep) >> 8);
}

// Normal mode with the copy and skip cases: opaque source pixels replace the destination and fully
// transparent ones leave it alone.
template <bool OpaqueDestination>
inline constexpr uint32_t BlendNormal(uint32_t src, uint32_t dst) {
  const uint32_t alpha = src >> 24;
  if (alpha == 0) return dst;
  if (alpha == 255) return src;
  return OpaqueDestination ? BlendOntoOpaque(src, dst) : BlendOntoAlpha(src, dst);
}

// Tinted normal mode: the tint's alpha scales the source alpha and each channel is multiplied by the
// tint's channel.
inline constexpr uint32_t BlendTinted(uint32_t src, uint32_t dst, const Color& tint, bool opaqueDestination) {
  const uint32_t effective = tint.alpha * (src >> 24) / 255;
  if (effective == 0) return dst;
  const uint32_t destAlpha = opaqueDestination ? 255 : dst >> 24;
  const uint32_t newAlpha = destAlpha + (255 - destAlpha) * effective / 255;
  const uint32_t weight = effective * 255 / newAlpha;
  const uint32_t keep = 256 - weight;
  auto channel = [weight, keep](uint32_t tintChannel, uint32_t s, uint32_t d) {
    return weight * (tintChannel * s / 256) / 256 + d * keep / 256;
  };
  return Pack(newAlpha, channel(tint.red, RedOf(src), RedOf(dst)),
              channel(tint.green, GreenOf(src), GreenOf(dst)), channel(tint.blue, BlueOf(src), BlueOf(dst)));
}

// Tinted normal mode onto an opaque destination, as BlendTinted gives it: the new alpha is always
// 255, so the weight is the effective alpha itself. A pixel that adds nothing keeps the destination
// whole, alpha byte included; choosing that byte instead of branching keeps the pixel loops free of
// a jump that soft-edged pictures would make unpredictable.
inline constexpr uint32_t BlendTintedOntoOpaque(uint32_t src, uint32_t dst, const Color& tint) {
  const uint32_t weight = tint.alpha * (src >> 24) / 255;
  const uint32_t keep = 256 - weight;
  auto channel = [weight, keep](uint32_t tintChannel, uint32_t s, uint32_t d) {
    return weight * (tintChannel * s / 256) / 256 + d * keep / 256;
  };
  const uint32_t alpha = weight == 0 ? dst & 0xFF000000u : 0xFF000000u;
  return alpha |
         Pack(0, channel(tint.red, RedOf(src), RedOf(dst)), channel(tint.green, GreenOf(src), GreenOf(dst)),
              channel(tint.blue, BlueOf(src), BlueOf(dst)));
}

// Additive mode for a source with partial alpha: each channel adds src x A / 256; the destination's
// alpha stays.
inline constexpr uint32_t AddWithAlpha(uint32_t src, uint32_t dst) {
  const uint32_t alpha = src >> 24;
  return (dst & 0xFF000000u) | (SaturatingAdd(RedOf(dst), RedOf(src) * alpha / 256) << 16) |
         (SaturatingAdd(GreenOf(dst), GreenOf(src) * alpha / 256) << 8) |
         SaturatingAdd(BlueOf(dst), BlueOf(src) * alpha / 256);
}

// Additive mode for a source without partial alpha: the colour adds whatever the alpha.
inline constexpr uint32_t AddWhole(uint32_t src, uint32_t dst) {
  return (dst & 0xFF000000u) | (SaturatingAdd(RedOf(dst), RedOf(src)) << 16) |
         (SaturatingAdd(GreenOf(dst), GreenOf(src)) << 8) | SaturatingAdd(BlueOf(dst), BlueOf(src));
}

// Tinted additive mode; factors are tint channel x tint alpha / 255.
struct AdditiveTint {
  explicit constexpr AdditiveTint(const Color& tint)
      : red(tint.red * tint.alpha / 255u),
        green(tint.green * tint.alpha / 255u),
        blue(tint.blue * tint.alpha / 255u) {}
  // Factors of 256, with which the tinted formulas give exactly the untinted ones: s x 256 x A /
  // 65536 is s x A / 256, and s x 256 / 256 is s.
  static constexpr AdditiveTint None() {
    AdditiveTint none(Color::White());
    none.red = none.green = none.blue = 256;
    return none;
  }
  uint32_t red;
  uint32_t green;
  uint32_t blue;
};

inline constexpr uint32_t AddTintedWithAlpha(uint32_t src, uint32_t dst, const AdditiveTint& tint) {
  const uint32_t alpha = src >> 24;
  return (dst & 0xFF000000u) | (SaturatingAdd(RedOf(dst), RedOf(src) * tint.red * alpha / 65536) << 16) |
         (SaturatingAdd(GreenOf(dst), GreenOf(src) * tint.green * alpha / 65536) << 8) |
         SaturatingAdd(BlueOf(dst), BlueOf(src) * tint.blue * alpha / 65536);
}

inline constexpr uint32_t AddTintedWhole(uint32_t src, uint32_t dst, const AdditiveTint& tint) {
  return (dst & 0xFF000000u) | (SaturatingAdd(RedOf(dst), RedOf(src) * tint.red / 256) << 16) |
         (SaturatingAdd(GreenOf(dst), GreenOf(src) * tint.green / 256) << 8) |
         SaturatingAdd(BlueOf(dst), BlueOf(src) * tint.blue / 256);
}

// True when a source pixel adds nothing in additive mode (whatever the tint).
inline constexpr bool AddsNothing(uint32_t src, bool sourceHasPartialAlpha) {
  return (src & 0xFFFFFF) == 0 || (sourceHasPartialAlpha && (src >> 24) == 0);
}

// --- Rules as callables of their own types ---
// Each applies one rule per pixel; the ones that can also blend two pixels at once in SSE2 (channels
// as 16-bit lanes, two pixels in the low half of a register) say so with Pair. The pair forms
// compute exactly what the single-pixel formulas do: every product fits 16 bits, and a division by
// 255 is the usual multiply-high by 0x8081 and shift, exact for all 16-bit numerators.

// Normal mode onto an opaque destination, untinted (BlendNormal<true>).
class NormalOntoOpaqueRule {
 public:
  uint32_t operator()(uint32_t src, uint32_t dst) const { return BlendNormal<true>(src, dst); }
#ifdef __SSE2__
  __m128i Pair(__m128i src, __m128i dst) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(src, zero), destination = _mm_unpacklo_epi8(dst, zero);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, alpha), 8),
                                        _mm_srli_epi16(_mm_mullo_epi16(destination, inverse), 8));
    const __m128i blended = _mm_or_si128(_mm_packus_epi16(mixed, mixed), _mm_set1_epi32(kOpaqueAlpha));
    // Opaque source pixels are copied and transparent ones leave the destination alone.
    const __m128i sourceAlpha = _mm_srli_epi32(src, 24);
    const __m128i copy = _mm_cmpeq_epi32(sourceAlpha, _mm_set1_epi32(255));
    const __m128i skip = _mm_cmpeq_epi32(sourceAlpha, zero);
    const __m128i chosen = _mm_or_si128(_mm_and_si128(copy, src), _mm_andnot_si128(copy, blended));
    return _mm_or_si128(_mm_and_si128(skip, dst), _mm_andnot_si128(skip, chosen));
  }

 private:
  static constexpr int kOpaqueAlpha = static_cast<int>(0xFF000000u);
#endif
};

// Tinted normal mode onto an opaque destination (BlendTintedOntoOpaque).
class TintedOntoOpaqueRule {
 public:
  explicit TintedOntoOpaqueRule(const Color& colour)
      : tint(colour)
#ifdef __SSE2__
        ,
        channelTint(_mm_set_epi16(0, colour.red, colour.green, colour.blue, 0, colour.red, colour.green,
                                  colour.blue)),
        alphaTint(_mm_set1_epi16(colour.alpha))
#endif
  {
  }

  uint32_t operator()(uint32_t src, uint32_t dst) const { return BlendTintedOntoOpaque(src, dst, tint); }
#ifdef __SSE2__
  __m128i Pair(__m128i src, __m128i dst) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(src, zero), destination = _mm_unpacklo_epi8(dst, zero);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    const __m128i weight = _mm_srli_epi16(
        _mm_mulhi_epu16(_mm_mullo_epi16(alpha, alphaTint), _mm_set1_epi16(static_cast<int16_t>(0x8081))), 7);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    const __m128i tinted = _mm_srli_epi16(_mm_mullo_epi16(source, channelTint), 8);
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(tinted, weight), 8),
                                        _mm_srli_epi16(_mm_mullo_epi16(destination, keep), 8));
    // The alpha lane holds the destination's alpha when nothing is added (all of the pixel is then
    // the destination) and something below 256 otherwise, which the OR makes 255.
    const __m128i opaque =
        _mm_andnot_si128(_mm_cmpeq_epi16(weight, zero), _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i result = _mm_or_si128(mixed, opaque);
    return _mm_packus_epi16(result, result);
  }
#endif

 private:
  Color tint;
#ifdef __SSE2__
  __m128i channelTint;
  __m128i alphaTint;
#endif
};

// Additive mode, tinted or not (AdditiveTint::None), for sources with partial alpha or without
// (AddTintedWithAlpha, AddTintedWhole): each channel adds src x factor x weight / 65536, the weight
// being the source alpha or 256.
template <bool WithAlpha>
class AdditiveRule {
 public:
  explicit AdditiveRule(const AdditiveTint& tint)
      : factors(tint)
#ifdef __SSE2__
        ,
        factorLanes(_mm_set_epi16(0, static_cast<int16_t>(tint.red), static_cast<int16_t>(tint.green),
                                  static_cast<int16_t>(tint.blue), 0, static_cast<int16_t>(tint.red),
                                  static_cast<int16_t>(tint.green), static_cast<int16_t>(tint.blue)))
#endif
  {
  }

  uint32_t operator()(uint32_t src, uint32_t dst) const {
    return WithAlpha ? AddTintedWithAlpha(src, dst, factors) : AddTintedWhole(src, dst, factors);
  }
#ifdef __SSE2__
  __m128i Pair(__m128i src, __m128i dst) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(src, zero), destination = _mm_unpacklo_epi8(dst, zero);
    const __m128i weight =
        WithAlpha ? _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF) : _mm_set1_epi16(256);
    const __m128i added = _mm_mulhi_epu16(_mm_mullo_epi16(source, factorLanes), weight);
    // The sums stay below 512, so packing saturates each channel at 255 as the rule does.
    const __m128i sum = _mm_add_epi16(destination, added);
    return _mm_packus_epi16(sum, sum);
  }
#endif

 private:
  AdditiveTint factors;
#ifdef __SSE2__
  __m128i factorLanes;
#endif
};

#ifdef __SSE2__
template <class Rule>
concept HasPairForm = requires(const Rule& rule, __m128i pixels) {
  rule.Pair(pixels, pixels);
};
#endif

// Blends two source pixels onto two neighbouring destination pixels, together where the rule has a
// pair form.
template <class Rule>
inline void BlendTwo(const Rule& rule, uint32_t* destination, uint32_t first, uint32_t second) {
#ifdef __SSE2__
  if constexpr (HasPairForm<Rule>) {
    auto* pair = reinterpret_cast<__m128i*>(destination);
    const __m128i src = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int32_t>(first)),
                                           _mm_cvtsi32_si128(static_cast<int32_t>(second)));
    _mm_storel_epi64(pair, rule.Pair(src, _mm_loadl_epi64(pair)));
    return;
  }
#endif
  destination[0] = rule(first, destination[0]);
  destination[1] = rule(second, destination[1]);
}

// The same for one pixel: the pair form, where there is one, is also the shorter.
template <class Rule>
inline void BlendOne(const Rule& rule, uint32_t& destination, uint32_t source) {
#ifdef __SSE2__
  if constexpr (HasPairForm<Rule>) {
    const __m128i blended = rule.Pair(_mm_cvtsi32_si128(static_cast<int32_t>(source)),
                                      _mm_cvtsi32_si128(static_cast<int32_t>(destination)));
    destination = static_cast<uint32_t>(_mm_cvtsi128_si32(blended));
    return;
  }
#endif
  destination = rule(source, destination);
}

// Picks the rule for one drawing call and applies it per pixel. Used by the paths that visit pixels
// one at a time (rotation, stretching, triangles, lines); straight row copies use the row loops.
class PixelBlender {
 public:
  PixelBlender(const Color& tint, int drawMode, bool sourceHasPartialAlpha, bool opaqueDestination)
      : tintColour(tint), additiveTint(tint), opaque(opaqueDestination) {
    const bool tinted = tint.ToARGB() != kOpaqueWhite;
    if (drawMode == kDrawModeAdditive) {
      if (tinted) {
        kind = sourceHasPartialAlpha ? Kind::AddTintedWithAlpha : Kind::AddTintedWhole;
      } else {
        kind = sourceHasPartialAlpha ? Kind::AddWithAlpha : Kind::AddWhole;
      }
    } else if (tinted) {
      kind = Kind::Tinted;
    } else {
      kind = opaqueDestination ? Kind::NormalOntoOpaque : Kind::NormalOntoAlpha;
    }
  }

  // A tint without alpha draws nothing in any mode.
  bool DrawsNothing() const { return tintColour.alpha == 0; }

  uint32_t operator()(uint32_t src, uint32_t dst) const {
    switch (kind) {
      case Kind::NormalOntoOpaque:
        return BlendNormal<true>(src, dst);
      case Kind::NormalOntoAlpha:
        return BlendNormal<false>(src, dst);
      case Kind::Tinted:
        return BlendTinted(src, dst, tintColour, opaque);
      case Kind::AddWithAlpha:
        return AddWithAlpha(src, dst);
      case Kind::AddWhole:
        return AddWhole(src, dst);
      case Kind::AddTintedWithAlpha:
        return AddTintedWithAlpha(src, dst, additiveTint);
      case Kind::AddTintedWhole:
        return AddTintedWhole(src, dst, additiveTint);
    }
    return dst;
  }

  // Calls fn once with this call's rule as a callable of its own type, so a pixel loop written in
  // fn is compiled per rule with the rule inlined instead of choosing it again on every pixel.
  template <class Fn>
  void WithRule(Fn&& fn) const {
    switch (kind) {
      case Kind::NormalOntoOpaque:
        fn(NormalOntoOpaqueRule());
        return;
      case Kind::NormalOntoAlpha:
        fn([](uint32_t src, uint32_t dst) { return BlendNormal<false>(src, dst); });
        return;
      case Kind::Tinted:
        if (opaque) {
          fn(TintedOntoOpaqueRule(tintColour));
        } else {
          fn([tint = tintColour](uint32_t src, uint32_t dst) { return BlendTinted(src, dst, tint, false); });
        }
        return;
      case Kind::AddWithAlpha:
        fn(AdditiveRule<true>(AdditiveTint::None()));
        return;
      case Kind::AddWhole:
        fn(AdditiveRule<false>(AdditiveTint::None()));
        return;
      case Kind::AddTintedWithAlpha:
        fn(AdditiveRule<true>(additiveTint));
        return;
      case Kind::AddTintedWhole:
        fn(AdditiveRule<false>(additiveTint));
        return;
    }
  }

 private:
  enum class Kind {
    NormalOntoOpaque,
    NormalOntoAlpha,
    Tinted,
    AddWithAlpha,
    AddWhole,
    AddTintedWithAlpha,
    AddTintedWhole
  };
  Color tintColour;
  AdditiveTint additiveTint;
  bool opaque;
  Kind kind = Kind::NormalOntoAlpha;
};

}  // namespace Quor::detail
