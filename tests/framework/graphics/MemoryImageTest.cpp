/*
 * Tests MemoryImage bookkeeping: run-length tables of alpha classes, the hasTransparency and
 * hasPartialAlpha flags set on commit, change counts, the guard word after the last pixel, palette
 * conversion, premultiplied native data and purging. It also covers the ImageOps helpers,
 * ImageRegistry membership, AnimInfo frame maps and cel grids. Many tests depend on call order:
 * pixels are edited through GetBits, BitsChanged marks the edit, and CommitBits or GetRunLengths
 * then recompute the derived data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageOps.h"
#include "framework/graphics/ImageRegistry.h"
#include "tests/framework/graphics/TestImages.h"

namespace Quor {
namespace {

using testing::MakeFilled;
using testing::MakeImage;
using testing::UniquePixel;

// Pixel x gets alphas[x] in the top byte over a fixed colour, which defaults to equal channels of
// 0x80. Each alpha must be at most 255.
std::unique_ptr<MemoryImage> RowOfAlphas(const std::vector<uint32_t>& alphas, uint32_t colour = 0x808080) {
  return MakeImage(static_cast<int32_t>(alphas.size()), 1,
                   [&](int32_t x, int32_t) { return (alphas[static_cast<size_t>(x)] << 24) | colour; });
}

// Copies the span into a vector so it can be compared with EXPECT_EQ.
std::vector<uint8_t> Lengths(std::span<const uint8_t> table) { return {table.begin(), table.end()}; }

TEST(RunLengths, CountPixelsOfTheSameAlphaClassToTheRowEnd) {
  const auto image = RowOfAlphas({0, 0, 255, 255, 255, 128, 64, 0});
  // Each entry counts pixels from its position to the end of its run. Alpha 0, alpha 255 and
  // everything in between form three classes, so 128 and 64 share one run and read 2 and 1.
  EXPECT_EQ(Lengths(image->GetRunLengths()), (std::vector<uint8_t>{2, 1, 3, 2, 1, 2, 1, 1}));

  const auto column = MakeImage(1, 4, [](int32_t, int32_t y) { return y == 2 ? 0u : 0xFF000000u; });
  EXPECT_EQ(Lengths(column->GetRunLengths()), (std::vector<uint8_t>{1, 1, 1, 1}));

  // Runs restart on every row and stop at 255.
  const auto wide = MakeFilled(300, 2, 0xFFFFFFFF);
  const auto table = wide->GetRunLengths();
  // Entry x is min(255, 300 - x): 300 - 46 = 254, and index 300 starts row 1 afresh.
  EXPECT_EQ(table[0], 255);
  EXPECT_EQ(table[45], 255);
  EXPECT_EQ(table[46], 254);
  EXPECT_EQ(table[299], 1);
  EXPECT_EQ(table[300], 255);
}

TEST(RunLengths, AdditiveClassesAreAddsNothingAndAddsSomething) {
  // With partial alpha, transparent pixels add nothing whatever their colour.
  const auto partial = MakeImage(4, 1, [](int32_t x, int32_t) {
    const uint32_t pixels[] = {0x00FFFFFF, 0x80000000, 0x80FFFFFF, 0x00FFFFFF};
    return pixels[x];
  });
  // Transparent white and half-alpha black both add nothing and form a run of 2. Half-alpha white
  // adds something.
  EXPECT_EQ(Lengths(partial->GetAdditiveRunLengths()), (std::vector<uint8_t>{2, 1, 1, 1}));
  // Without it, only black adds nothing.
  const auto binary = MakeImage(4, 1, [](int32_t x, int32_t) {
    const uint32_t pixels[] = {0x00FFFFFF, 0xFF000000, 0x00000000, 0xFF010000};
    return pixels[x];
  });
  // Here transparent white counts as adding, while opaque and transparent black form a run of 2.
  // One step of red is already enough to add.
  EXPECT_EQ(Lengths(binary->GetAdditiveRunLengths()), (std::vector<uint8_t>{1, 2, 1, 1}));
}

TEST(RunLengths, AreRebuiltAfterBitsChanged) {
  const auto image = RowOfAlphas({255, 255, 255});
  EXPECT_EQ(Lengths(image->GetRunLengths()), (std::vector<uint8_t>{3, 2, 1}));
  image->GetBits()[1] = 0;
  // Marking the change lets the next GetRunLengths see the alpha of 0 at index 1.
  image->BitsChanged();
  EXPECT_EQ(Lengths(image->GetRunLengths()), (std::vector<uint8_t>{1, 1, 1}));
}

struct AlphaCase {
  const char* name;
  std::vector<uint32_t> alphas;
  // Expected hasTransparency, which the cases make true when some alpha is 0.
  bool transparency;
  // Expected hasPartialAlpha, which the cases make true when some alpha lies strictly between 0
  // and 255.
  bool partial;
};

const AlphaCase kAlphaCases[] = {
    {"AllOpaque", {255, 255}, false, false},
    {"SomeTransparent", {255, 0}, true, false},
    {"SomePartial", {255, 1}, false, true},
    {"Both", {0, 254}, true, true},
};

class AlphaClassification : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaClassification, CommitScansTheAlphaChannel) {
  const AlphaCase& alpha = GetParam();
  const auto image = RowOfAlphas(alpha.alphas);
  // The flags must already be right when MakeImage returns.
  EXPECT_EQ(image->hasTransparency, alpha.transparency);
  EXPECT_EQ(image->hasPartialAlpha, alpha.partial);
  // The palette form classifies the same way.
  image->Palettise();
  image->BitsChanged();
  image->CommitBits();
  EXPECT_EQ(image->hasTransparency, alpha.transparency);
  EXPECT_EQ(image->hasPartialAlpha, alpha.partial);
}

INSTANTIATE_TEST_SUITE_P(Flags, AlphaClassification, ::testing::ValuesIn(kAlphaCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ImageLifecycle, CreatedImageReportsBothFlagsUntilCommittedAfterDrawing) {
  MemoryImage image;
  image.Create(4, 4);
  EXPECT_TRUE(image.hasTransparency);
  EXPECT_TRUE(image.hasPartialAlpha);
  EXPECT_EQ(image.GetPixel(3, 3), 0u);
  Graphics g(&image);
  g.SetColour(Color::White());
  g.FillRect(0, 0, 4, 4);
  // Drawing alone does not clear the flags. Only the commit rescans the pixels and finds every one
  // opaque white.
  EXPECT_TRUE(image.hasPartialAlpha);
  image.CommitBits();
  EXPECT_FALSE(image.hasTransparency);
  EXPECT_FALSE(image.hasPartialAlpha);
}

TEST(ImageLifecycle, ForcedModeIsKeptAcrossCommits) {
  const auto image = RowOfAlphas({128});
  image->SetImageMode(false, false);
  image->BitsChanged();
  // The forced mode turns both flags off, and this commit, which would find alpha 128 partial,
  // must keep them off.
  image->CommitBits();
  EXPECT_FALSE(image->hasPartialAlpha);
  EXPECT_TRUE(image->forcedMode);
}

TEST(ImageLifecycle, ChangeCountsGrowWithEveryChange) {
  MemoryImage image(2, 2);
  const int32_t before = image.changeCount;
  image.BitsChanged();
  Graphics g(&image);
  g.SetColour(Color::White());
  g.FillRect(0, 0, 1, 1);
  g.FillRect(5, 5, 1, 1);  // clipped away: no change
  // BitsChanged and the visible FillRect each add one change. The fill at (5, 5) lies outside the
  // 2x2 image.
  EXPECT_EQ(image.changeCount, before + 2);
}

TEST(ImageLifecycle, GuardWordSurvivesDrawingUpToTheLastPixel) {
  MemoryImage image(5, 3);
  const auto source = MakeImage(5, 3, UniquePixel);
  Graphics g(&image);
  g.SetColour(Color{1, 2, 3, 128});
  g.FillRect(0, 0, 5, 3);
  g.DrawImage(source.get(), 1, 1);
  g.DrawImageRotated(source.get(), 0, 0, 0.7, 2.5f, 1.5f);
  g.DrawImageStretched(source.get(), 0, 0, 9, 9);
  g.DrawLineSmooth(0, 0, 4, 2);
  const Point polygon[] = {{0, 0}, {9, 0}, {9, 9}};
  g.FillPolygon(polygon);
  // The buffer holds one extra word at index 5 x 3 = 15. Every draw above reaches the last pixel
  // or beyond the image, and that word must still be unchanged.
  EXPECT_EQ(image.GetBits()[5 * 3], kGuardWord);
  EXPECT_TRUE(image.GuardIntact());
}

TEST(Palettes, AtMost256ColoursBecomeAPaletteAnd257StayWords) {
  const auto fits =
      MakeImage(16, 16, [](int32_t x, int32_t y) { return 0xFF000000u | static_cast<uint32_t>(y * 16 + x); });
  EXPECT_TRUE(fits->Palettise());
  EXPECT_TRUE(fits->IsPalettised());
  EXPECT_TRUE(fits->keepPalettised);
  // Pixel (5, 7) holds 7 x 16 + 5 = 117, which is 0x75, and reads back unchanged through the
  // palette.
  EXPECT_EQ(fits->GetPixel(5, 7), 0xFF000075u);

  const auto tooMany =
      MakeImage(257, 1, [](int32_t x, int32_t) { return 0xFF000000u | static_cast<uint32_t>(x); });
  EXPECT_FALSE(tooMany->Palettise());
  EXPECT_FALSE(tooMany->IsPalettised());
  EXPECT_FALSE(tooMany->keepPalettised);
  // When Palettise fails the words stay as they were, so pixel 256 still holds its own colour.
  EXPECT_EQ(tooMany->GetPixel(256, 0), 0xFF000100u);
}

TEST(Palettes, PalettisedSourcesDrawLikeTheirWordsAndExpandOnGetBits) {
  const auto words = MakeImage(6, 5, [](int32_t x, int32_t y) {
    return ((x + y) % 3 == 0 ? 0x80000000u : 0xFF000000u) | static_cast<uint32_t>(x * 40);
  });
  const auto palettised = MakeImage(6, 5, [&](int32_t x, int32_t y) { return words->GetPixel(x, y); });
  // Six colours in two alphas fit easily within 256 entries, so Palettise must succeed.
  ASSERT_TRUE(palettised->Palettise());
  MemoryImage fromWords(8, 8), fromPalette(8, 8);
  Graphics(&fromWords).DrawImage(words.get(), 1, 2);
  Graphics(&fromPalette).DrawImage(palettised.get(), 1, 2);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(fromWords.GetPixel(x, y), fromPalette.GetPixel(x, y));
  }
  // GetBits expands the palette back into words and leaves the image unpalettised. The expanded
  // buffer carries the guard word at 6 x 5 = 30.
  const uint32_t* bits = palettised->GetBits();
  EXPECT_FALSE(palettised->IsPalettised());
  EXPECT_EQ(bits[3], words->GetPixel(3, 0));
  EXPECT_EQ(bits[6 * 5], kGuardWord);
}

TEST(NativeData, PremultipliesAndPurgedImagesComeBackUnpremultiplied) {
  const auto image = MakeImage(2, 1, [](int32_t x, int32_t) { return x == 0 ? 0xFF804020u : 0x80FF0000u; });
  const auto native = image->GetNativeData(NativePixelFormat{});
  EXPECT_EQ(native[0], 0xFF804020u);
  EXPECT_EQ(native[1], 0x80800000u);  // 255 x 128 / 255
  // Each channel keeps its top bits and shifts into its mask: red's top 5 bits go to bit 11,
  // green's top 6 to bit 5, and blue's top 5 to bit 0.
  const NativePixelFormat rgb565{0xF800, 0x07E0, 0x001F, 0};
  EXPECT_EQ(image->GetNativeData(rgb565)[0], (0x80u >> 3 << 11) | (0x40u >> 2 << 5) | (0x20u >> 3));

  // The premultiplied native data exists when PurgeBits runs, and the words come back from it.
  // That is why pixel 1 reads 0xFE rather than 0xFF.
  image->GetNativeData(NativePixelFormat{});
  image->PurgeBits();
  EXPECT_TRUE(image->purged);
  // Both calls must return the same pointer once the words are back.
  EXPECT_EQ(image->GetBits(), image->GetBits());
  EXPECT_EQ(image->GetPixel(0, 0), 0xFF804020u);
  EXPECT_EQ(image->GetPixel(1, 0), 0x80FE0000u);  // 128 x 256 / 129
}

// --- Image operations ---

TEST(ImageOps, GreyUsesExactHundredths) {
  struct GreyCase {
    uint32_t pixel;
    uint32_t expected;
  };
  const GreyCase cases[] = {
      {0x80FF0000, 0x804C4C4C},  // 0.3 x 255 = 76.5
      {0xFF00FF00, 0xFF969696},  // 0.59 x 255 = 150.45
      {0x120000FF, 0x121C1C1C},  // 0.11 x 255 = 28.05
      {0xFF646464, 0xFF646464},  // equal channels stay exactly
      {0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const GreyCase& grey : cases)
    EXPECT_EQ(GreyPixel(grey.pixel), grey.expected) << std::hex << grey.pixel;

  // The row takes the first three cases. MakeGrey converts in place and counts as a change.
  const auto image = MakeImage(3, 1, [&](int32_t x, int32_t) { return cases[x].pixel; });
  const int32_t before = image->changeCount;
  MakeGrey(*image);
  EXPECT_EQ(image->GetPixel(1, 0), 0xFF969696u);
  EXPECT_GT(image->changeCount, before);
}

TEST(ImageOps, MirrorTwiceRestoresAndCopyIsIndependent) {
  const auto image = MakeImage(5, 3, UniquePixel);
  MirrorImage(*image);
  EXPECT_EQ(image->GetPixel(0, 1), UniquePixel(4, 1));
  EXPECT_EQ(image->GetPixel(4, 2), UniquePixel(0, 2));
  MirrorImage(*image);
  for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(image->GetPixel(x, 2), UniquePixel(x, 2));

  image->celColumns = 5;
  ImageRegistry registry;
  // The copy joins the given registry and keeps celColumns. Writing to the original's pixel 0
  // afterwards must leave the copy unchanged.
  const auto copy = CopyImage(*image, nullptr, &registry);
  EXPECT_TRUE(registry.Contains(copy.get()));
  EXPECT_EQ(copy->celColumns, 5);
  image->GetBits()[0] = 0;
  EXPECT_EQ(copy->GetPixel(0, 0), UniquePixel(0, 0));
}

TEST(ImageRegistry, ImagesRegisterForTheirLifetime) {
  ImageRegistry registry;
  {
    MemoryImage memory(&registry);
    DDImage display(nullptr, &registry);
    MemoryImage unregistered(2, 2);
    // The two images built with a registry pointer join it, and the one built from a size alone
    // does not. Leaving the scope removes both.
    EXPECT_EQ(registry.Count(), 2u);
    int visited = 0;
    registry.ForEach([&visited](MemoryImage&) { ++visited; });
    EXPECT_EQ(visited, 2);
  }
  EXPECT_EQ(registry.Count(), 0u);

  // An image may outlive its registry.
  auto survivor = std::make_unique<MemoryImage>(1, 1, nullptr);
  {
    ImageRegistry shortLived;
    // Reassigning inside the block leaves survivor holding an image registered with shortLived, so
    // the reset below destroys an image whose registry is already gone.
    survivor = std::make_unique<MemoryImage>(&shortLived);
  }
  survivor.reset();
}

TEST(AnimInfo, PingPongMapsForthAndBackAndDelaysSum) {
  AnimInfo info;
  info.animType = AnimInfo::kPingPong;
  info.frameDelay = 10;
  info.SetFrameCount(4, 50, 0);
  EXPECT_EQ(info.frameMap, (std::vector<int32_t>{0, 1, 2, 3, 2, 1}));
  EXPECT_EQ(info.frameCount, 6);
  // Frame 0 takes the 50 passed in, and the other five frames take frameDelay, so totalTime = 50 +
  // 5 x 10 = 100.
  EXPECT_EQ(info.perFrameDelay, (std::vector<int32_t>{50, 10, 10, 10, 10, 10}));
  EXPECT_EQ(info.totalTime, 100);
  EXPECT_EQ(info.CelForFrame(4), 2);

  AnimInfo forward;
  forward.animType = AnimInfo::kForward;
  forward.frameDelay = 0;
  forward.SetFrameCount(3);
  // A frame delay of 0 is raised to 1, so three frames take 3 in total.
  EXPECT_EQ(forward.frameDelay, 1);
  EXPECT_EQ(forward.totalTime, 3);
  EXPECT_EQ(forward.CelForFrame(2), 2);
}

TEST(Cels, GridDividesTheImage) {
  MemoryImage strip(40, 20);
  strip.celColumns = 4;
  strip.celRows = 2;
  EXPECT_EQ(strip.GetCelCount(), 8);
  // Cels count along rows first. Cel 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, and each cel is
  // 40 / 4 by 20 / 2 = 10 pixels.
  EXPECT_EQ(strip.GetCelRect(5), (Rect{10, 10, 10, 10}));
}

}  // namespace
}  // namespace Quor
