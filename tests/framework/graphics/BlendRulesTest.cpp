#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/SaturationTable.h"
#include "framework/graphics/detail/PixelBlend.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

using testing::MakeBackBuffer;
using testing::MakeFilled;

enum class Dest { Opaque, WithAlpha };

struct BlendCase {
  const char* name;
  uint32_t source;
  uint32_t destination;
  Dest dest;
  int mode;
  Color tint;  // opaque white draws untinted
  uint32_t expected;
};

void PrintTo(const BlendCase& blend, std::ostream* out) { *out << blend.name; }

constexpr Color kNoTint = Color::White();

// Expected values worked out by hand from the integer formulas.
const BlendCase kBlendCases[] = {
    {"OpaqueSourceIsCopied", 0xFF123456, 0xFF654321, Dest::Opaque, kDrawModeNormal, kNoTint, 0xFF123456},
    {"OpaqueSourceIsCopiedOntoAlpha", 0xFF123456, 0x10654321, Dest::WithAlpha, kDrawModeNormal, kNoTint,
     0xFF123456},
    {"TransparentSourceLeavesDestination", 0x00FFFFFF, 0xFF102030, Dest::Opaque, kDrawModeNormal, kNoTint,
     0xFF102030},
    // Opaque destination: each term is truncated on its own: 255*128/256 + 255*128/256 = 127 + 127.
    {"HalfWhiteOntoOpaqueWhite", 0x80FFFFFF, 0xFFFFFFFF, Dest::Opaque, kDrawModeNormal, kNoTint, 0xFFFEFEFE},
    // Destination with alpha: one truncation of the weighted sum: (255*128 + 255*128)/256 = 255.
    {"HalfWhiteOntoAlphaWhite", 0x80FFFFFF, 0xFFFFFFFF, Dest::WithAlpha, kDrawModeNormal, kNoTint,
     0xFFFFFFFF},
    {"HalfRedOntoOpaqueBlue", 0x80FF0000, 0xFF0000FF, Dest::Opaque, kDrawModeNormal, kNoTint, 0xFF7F007F},
    // New alpha 128 + 127*128/255 = 191; weight 128*255/191 = 170.
    {"HalfRedOntoHalfBlue", 0x80FF0000, 0x800000FF, Dest::WithAlpha, kDrawModeNormal, kNoTint, 0xBFA90055},
    // Onto nothing the source keeps its alpha and weight 255.
    {"HalfColourOntoTransparent", 0x80FF8040, 0x00000000, Dest::WithAlpha, kDrawModeNormal, kNoTint,
     0x80FE7F3F},
    // Tinted: 255*(255*128/256)/256 = 126 red, 255*(128*128/256)/256 = 63 green.
    {"TintOrangeOntoOpaque", 0xFF808080, 0xFF000000, Dest::Opaque, kDrawModeNormal, Color{255, 128, 0, 255},
     0xFF7E3F00},
    {"TintHalfAlphaOntoBlack", 0xFFFFFFFF, 0xFF000000, Dest::Opaque, kDrawModeNormal,
     Color{255, 255, 255, 128}, 0xFF7F7F7F},
    {"TintHalfAlphaOntoWhite", 0xFFFFFFFF, 0xFFFFFFFF, Dest::Opaque, kDrawModeNormal,
     Color{255, 255, 255, 128}, 0xFFFEFEFE},
    {"TintHalfAlphaOntoTransparent", 0xFFFFFFFF, 0x00000000, Dest::WithAlpha, kDrawModeNormal,
     Color{255, 255, 255, 128}, 0x80FDFDFD},
    {"TintWithoutAlphaDrawsNothing", 0xFFFFFFFF, 0xFF102030, Dest::Opaque, kDrawModeNormal,
     Color{255, 0, 0, 0}, 0xFF102030},
    // Additive with partial alpha adds src*A/256 and keeps the destination's alpha.
    {"AddPartialAlpha", 0x80FF8000, 0x40102030, Dest::WithAlpha, kDrawModeAdditive, kNoTint, 0x408F6030},
    {"AddSaturatesWhiteOntoWhite", 0xFFFFFFFF, 0xFFFFFFFF, Dest::Opaque, kDrawModeAdditive, kNoTint,
     0xFFFFFFFF},
    {"AddSaturatesPerChannel", 0xFF808080, 0xFF907010, Dest::Opaque, kDrawModeAdditive, kNoTint, 0xFFFFF090},
    // Without partial alpha in the image, even a transparent pixel adds its colour.
    {"AddIgnoresAlphaOfBinaryImage", 0x00400000, 0xFF000000, Dest::Opaque, kDrawModeAdditive, kNoTint,
     0xFF400000},
    // Tint factors: red 255*128/255 = 128, blue 128*128/255 = 64.
    {"AddTintedPartialAlpha", 0x80FFFFFF, 0xFF000000, Dest::Opaque, kDrawModeAdditive,
     Color{255, 0, 128, 128}, 0xFF3F001F},
    {"AddTintedWhole", 0xFFFFFFFF, 0xFF000000, Dest::Opaque, kDrawModeAdditive, Color{255, 0, 128, 128},
     0xFF7F003F},
};

class BlendRules : public ::testing::TestWithParam<BlendCase> {};

std::unique_ptr<MemoryImage> MakeDestination(const BlendCase& blend) {
  if (blend.dest == Dest::Opaque) return MakeBackBuffer(1, 1, blend.destination);
  return MakeFilled(1, 1, blend.destination);
}

TEST_P(BlendRules, OnePixelThroughEveryDrawingPath) {
  const BlendCase& blend = GetParam();
  const auto source = MakeFilled(1, 1, blend.source);
  // Plain, rotated by nothing, stretched one to one and drawn as triangles: all follow the same rule.
  for (int path = 0; path < 4; ++path) {
    const auto destination = MakeDestination(blend);
    Graphics g(destination.get());
    g.SetDrawMode(blend.mode);
    g.SetColour(blend.tint);
    g.SetColourizeImages(true);
    switch (path) {
      case 0:
        g.DrawImage(source.get(), 0, 0);
        break;
      case 1:
        g.DrawImageRotated(source.get(), 0, 0, 0.0, 0.5f, 0.5f);
        break;
      case 2:
        g.DrawImageMatrix(source.get(), Matrix3::Identity(), 0.5f, 0.5f);
        break;
      case 3:
        destination->BlitMirrored(*source, 0, 0, source->GetBounds(), blend.tint, blend.mode);
        if (dynamic_cast<DDImage*>(destination.get()) == nullptr) continue;
        break;
    }
    EXPECT_EQ(destination->GetPixel(0, 0), blend.expected) << "path " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Golden, BlendRules, ::testing::ValuesIn(kBlendCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A fill blends its colour like a one-pixel image that is partially transparent unless opaque.
TEST(BlendRules, FillsFollowTheUntintedRules) {
  for (const BlendCase& blend : kBlendCases) {
    const bool binaryAlphaAdditive = blend.mode == kDrawModeAdditive && (blend.source >> 24) == 0;
    if (blend.tint != kNoTint || binaryAlphaAdditive) continue;
    const auto destination = MakeDestination(blend);
    Graphics g(destination.get());
    g.SetDrawMode(blend.mode);
    g.SetColour(Color::FromARGB(blend.source));
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(destination->GetPixel(0, 0), blend.expected) << blend.name;
  }
}

TEST(BlendRules, OpaqueWhiteTintEqualsUntinted) {
  const auto source = testing::MakeImage(16, 16, [](int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x * 16 + y) << 24) | static_cast<uint32_t>(x * 4099 + y * 77);
  });
  for (int mode : {kDrawModeNormal, kDrawModeAdditive}) {
    const auto plain = MakeFilled(16, 16, 0x80406080);
    const auto tinted = MakeFilled(16, 16, 0x80406080);
    Graphics plainContext(plain.get());
    plainContext.SetDrawMode(mode);
    plainContext.DrawImage(source.get(), 0, 0);
    Graphics tintedContext(tinted.get());
    tintedContext.SetDrawMode(mode);
    tintedContext.SetColourizeImages(true);
    tintedContext.SetColour(Color::White());
    tintedContext.DrawImage(source.get(), 0, 0);
    for (int32_t y = 0; y < 16; ++y) {
      for (int32_t x = 0; x < 16; ++x)
        ASSERT_EQ(plain->GetPixel(x, y), tinted->GetPixel(x, y)) << x << "," << y;
    }
  }
}

// The run-length walk must give the same pixels as the rule applied to each pixel on its own,
// whatever runs the source has, wherever the drawn part starts, in every mode. Black pixels make
// additive "adds nothing" runs.
TEST(BlendRules, RowsWithMixedRunsMatchPerPixelRule) {
  for (const bool withPartialAlpha : {true, false}) {
    const auto source = testing::MakeImage(300, 3, [withPartialAlpha](int32_t x, int32_t y) {
      const int32_t at = x + y * 13;
      uint32_t alpha = at < 40 ? 0 : at < 200 ? (at % 7 == 0 ? 200 : 255) : static_cast<uint32_t>(at % 256);
      if (!withPartialAlpha) alpha = alpha < 128 ? 0 : 255;
      const uint32_t colour = at % 50 < 10 ? 0 : (static_cast<uint32_t>(at) * 2654435761u >> 8) & 0xFFFFFF;
      return (alpha << 24) | colour;
    });
    for (const auto& [mode, tint] :
         {std::pair{kDrawModeNormal, kNoTint}, std::pair{kDrawModeNormal, Color{200, 100, 50, 150}},
          std::pair{kDrawModeAdditive, kNoTint}, std::pair{kDrawModeAdditive, Color{200, 100, 50, 150}}}) {
      for (const Dest dest : {Dest::Opaque, Dest::WithAlpha}) {
        const uint32_t before = dest == Dest::Opaque ? 0xFF336699 : 0x80336699;
        const auto make = [dest, before](int32_t w, int32_t h) -> std::unique_ptr<MemoryImage> {
          if (dest == Dest::Opaque) return MakeBackBuffer(w, h, before);
          return MakeFilled(w, h, before);
        };
        const auto draw = [mode, tint](MemoryImage& target, MemoryImage& image, int32_t x, const Rect& part) {
          Graphics g(&target);
          g.SetDrawMode(mode);
          g.SetColourizeImages(true);
          g.SetColour(tint);
          g.DrawImage(&image, x, 0, part);
        };
        const auto destination = make(300, 3);
        draw(*destination, *source, 5, Rect{5, 0, 295, 3});
        for (int32_t y = 0; y < 3; ++y) {
          for (int32_t x = 5; x < 300; ++x) {
            // The single pixel keeps the whole image's alpha classification, which additive mode reads.
            const auto single = MakeFilled(1, 1, source->GetPixel(x, y));
            single->SetImageMode(source->hasTransparency, source->hasPartialAlpha);
            const auto reference = make(1, 1);
            draw(*reference, *single, 0, single->GetBounds());
            ASSERT_EQ(destination->GetPixel(x, y), reference->GetPixel(0, 0))
                << x << "," << y << " mode " << mode << " partial " << withPartialAlpha;
          }
        }
      }
    }
  }
}

// Faded pictures onto the back buffer take their own vectorised way: every pixel of long runs, of
// every alpha, must come out as the general tinted rule gives it.
TEST(BlendRules, TintedRowsOntoAnOpaqueDestinationFollowTheGeneralRule) {
  const auto source = testing::MakeImage(300, 3, [](int32_t x, int32_t y) {
    const int32_t at = x + y * 7;
    const uint32_t alpha = at < 30 ? 0 : at < 150 ? 255 : static_cast<uint32_t>(at * 37 % 256);
    return (alpha << 24) | ((static_cast<uint32_t>(at) * 2654435761u >> 8) & 0xFFFFFF);
  });
  constexpr uint32_t kBefore = 0xFF336699;
  for (const Color tint : {Color{255, 255, 255, 90}, Color{200, 100, 50, 150}, Color{10, 250, 128, 255}}) {
    const auto destination = MakeBackBuffer(300, 3, kBefore);
    Graphics g(destination.get());
    g.SetColourizeImages(true);
    g.SetColour(tint);
    g.DrawImage(source.get(), 0, 0);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 300; ++x) {
        ASSERT_EQ(destination->GetPixel(x, y),
                  detail::BlendTinted(source->GetPixel(x, y), kBefore, tint, true))
            << x << "," << y << " tint alpha " << int{tint.alpha};
      }
    }
  }
}

TEST(SaturationTable, ClampsSumsAt255) {
  EXPECT_EQ(kSaturationTable[0], 0);
  EXPECT_EQ(kSaturationTable[254], 254);
  EXPECT_EQ(kSaturationTable[255], 255);
  EXPECT_EQ(kSaturationTable[511], 255);
  EXPECT_EQ(SaturatingAdd(200, 100), 255u);
}

}  // namespace
}  // namespace Quor
