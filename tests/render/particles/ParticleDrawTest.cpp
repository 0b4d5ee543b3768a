/*
 * Checks how a particle system draws onto an in-memory screen through a Graphics context. The
 * fixture builds a system from a 4x4 white picture, births one particle near (20, 20) with the
 * shared generator seeded, and compares pixels around that particle's centre on a 40x40 black
 * screen. The cases cover the colour tint, strength, spin over age, additive blending, the context
 * being handed back unchanged, a missing picture, clip polygons, and a manager offset applied to
 * the systems it creates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "render/particles/ParticleManager.h"
#include "render/particles/ParticleRandom.h"
#include "render/particles/ParticleSystem.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/framework/graphics/TestImages.h"
#include "tests/render/particles/PsiBytes.h"

namespace Quor {
namespace {

using testing::MakeFilled;
using testing::PsiBytes;
using testing::QuietInfo;

// Matches the step rate of 100 per second given to each system, so one Advance runs exactly one
// step.
constexpr float kTick = 0.01f;
constexpr uint32_t kBlack = 0xFF000000;
// Grey has 0x40 in each colour channel, so an additive result shows what was added to each channel
// separately.
constexpr uint32_t kGrey = 0xFF404040;

// One red particle of natural size, standing where it was born.
ParticleInfo RedDot() {
  ParticleInfo info = QuietInfo();
  // No emission rate, but a burst still births its first particle on the first step, which gives
  // exactly one particle.
  info.emission = 0;
  info.lifetime = 1;
  info.colourStart = info.colourEnd = {1, 0, 0, 1};
  return info;
}

// Pixels are ARGB words: shift 16 gives red, 8 gives green and 0 gives blue.
uint8_t Channel(uint32_t pixel, int shift) { return static_cast<uint8_t>(pixel >> shift); }

bool IsReddish(uint32_t pixel) {
  return Channel(pixel, 16) > 200 && Channel(pixel, 8) < 16 && Channel(pixel, 0) < 16;
}

// Counts every pixel that differs from the background, which is the area the draw touched.
int CountPixels(const MemoryImage& image, uint32_t background) {
  int count = 0;
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) count += image.GetPixel(x, y) != background ? 1 : 0;
  }
  return count;
}

// A system with one particle born at about (20, 20), drawn with `picture`.
class ParticleDrawing : public ::testing::Test {
 protected:
  std::unique_ptr<CParticleSystem> OneParticle(const ParticleDescription& description, int extraTicks = 0) {
    // The system only borrows the picture; the fixture keeps ownership, so the picture must
    // outlive the system.
    auto system = std::make_unique<CParticleSystem>(description, picture.get(), 100.0f);
    system->RestartAt(20, 20);
    // Seeding comes after RestartAt because the first system of a run seeds the shared generator
    // itself.
    SharedParticleRandom().Seed(7);
    // Runs extraTicks + 1 steps; the first step births the particle.
    for (int i = 0; i <= extraTicks; ++i) system->Advance(kTick);
    return system;
  }
  std::unique_ptr<CParticleSystem> OneParticle(const ParticleInfo& info) {
    return OneParticle(testing::DescriptionOf(info));
  }
  // Where the particle's centre pixel is.
  static Point Centre(const CParticleSystem& system) {
    const Particle& particle = system.GetParticles()[0];
    // Truncates the float position to the pixel that holds the particle's centre.
    return {static_cast<int32_t>(particle.x), static_cast<int32_t>(particle.y)};
  }

  std::unique_ptr<MemoryImage> picture = MakeFilled(4, 4, 0xFFFFFFFF);
  std::unique_ptr<MemoryImage> screen = MakeFilled(40, 40, kBlack);
};

TEST_F(ParticleDrawing, DrawsThePictureTintedWithTheParticleColour) {
  const auto system = OneParticle(RedDot());
  Graphics g(screen.get());
  system->Draw(g);
  const Point centre = Centre(*system);
  EXPECT_TRUE(IsReddish(screen->GetPixel(centre.x, centre.y)))
      << std::hex << screen->GetPixel(centre.x, centre.y);
  // 16 pixels means the 4x4 picture was drawn unscaled.
  EXPECT_EQ(CountPixels(*screen, kBlack), 16) << "The 4x4 picture at natural size.";
}

TEST_F(ParticleDrawing, StrengthFadesAndZeroStrengthHides) {
  const auto system = OneParticle(RedDot());
  Graphics g(screen.get());
  system->strength = 0;
  system->Draw(g);
  EXPECT_EQ(CountPixels(*screen, kBlack), 0);

  system->strength = 0.5f;
  system->Draw(g);
  const Point centre = Centre(*system);
  const uint8_t red = Channel(screen->GetPixel(centre.x, centre.y), 16);
  // Half strength should put red near 255 / 2, about 127; the 110 to 140 window allows for
  // rounding in blending.
  EXPECT_GT(red, 110);
  EXPECT_LT(red, 140);
  EXPECT_EQ(system->GetLiveCount(), 1) << "A hidden system keeps its particles.";
}

TEST_F(ParticleDrawing, TurnsThePictureBySpinTimesAge) {
  // A 9x3 horizontal bar. After a quarter turn it stands 9 tall and 3 wide, so pixels 3 above and
  // below the centre are red and pixels 3 to either side stay black.
  picture = MakeFilled(9, 3, 0xFFFFFFFF);
  ParticleInfo info = RedDot();
  // After ten more steps the age is 0.1 s, so a spin of 5 pi turns the bar a quarter.
  info.spinStart = info.spinEnd = 5 * std::numbers::pi_v<float>;
  // Eleven steps in all: born in the first, so age 0.1 s, and 5 pi times 0.1 is pi / 2.
  const auto system = OneParticle(testing::DescriptionOf(info), 10);
  Graphics g(screen.get());
  system->Draw(g);
  const Point centre = Centre(*system);
  EXPECT_TRUE(IsReddish(screen->GetPixel(centre.x, centre.y - 3)));
  EXPECT_TRUE(IsReddish(screen->GetPixel(centre.x, centre.y + 3)));
  EXPECT_EQ(screen->GetPixel(centre.x - 3, centre.y), kBlack);
  EXPECT_EQ(screen->GetPixel(centre.x + 3, centre.y), kBlack);
}

TEST_F(ParticleDrawing, AdditiveAddsTheTintedPictureOnEveryContext) {
  // Additive drawing must give the same pixels whether or not the context is 3D.
  for (const bool is3D : {true, false}) {
    screen = MakeFilled(40, 40, kGrey);
    ParticleDescription description = testing::DescriptionOf(RedDot());
    description.additive = true;
    const auto system = OneParticle(description);
    Graphics g(screen.get());
    g.is3D = is3D;
    system->Draw(g);
    const Point centre = Centre(*system);
    // Red 0x40 plus the tint's 0xFF saturates at 0xFF, while the tint's zero green and blue leave
    // 0x40.
    EXPECT_EQ(screen->GetPixel(centre.x, centre.y), 0xFFFF4040u) << "is3D " << is3D;
    EXPECT_EQ(CountPixels(*screen, kGrey), 16) << "is3D " << is3D;
  }
}

TEST_F(ParticleDrawing, GivesTheContextBackAsItWas) {
  const auto system = OneParticle(RedDot());
  Graphics g(screen.get());
  // A mode and colour that Draw must not leave changed, or overwrite with its own.
  g.SetDrawMode(Graphics::kDrawModeAdditive);
  g.SetColour(Color{1, 2, 3, 4});
  system->Draw(g);
  EXPECT_EQ(g.GetDrawMode(), Graphics::kDrawModeAdditive);
  EXPECT_EQ(g.GetColour(), (Color{1, 2, 3, 4}));
  EXPECT_FALSE(g.GetColourizeImages());
  EXPECT_TRUE(IsReddish(screen->GetPixel(Centre(*system).x, Centre(*system).y)))
      << "A normal system draws in normal mode whatever the context's mode.";
}

TEST_F(ParticleDrawing, WithoutAPictureNothingIsDrawn) {
  // The system gets a null picture but still simulates its particle.
  picture.reset();
  const auto system = OneParticle(RedDot());
  Graphics g(screen.get());
  system->Draw(g);
  EXPECT_EQ(CountPixels(*screen, kBlack), 0);
  EXPECT_EQ(system->GetLiveCount(), 1);
}

// A polygon to clip against and whether the particle should still show.
struct ClipCase {
  std::string name;
  std::vector<Point> polygon;
  bool drawn;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class ParticleClipping : public ParticleDrawing, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ParticleClipping, DrawsOnlyParticlesInsideAPolygonOfThreeOrMorePoints) {
  ParticleDescription description = testing::DescriptionOf(RedDot());
  description.clipPolygon = GetParam().polygon;
  const auto system = OneParticle(description);
  Graphics g(screen.get());
  system->Draw(g);
  // Any non-black pixel counts as drawn.
  EXPECT_EQ(CountPixels(*screen, kBlack) > 0, GetParam().drawn);
  EXPECT_EQ(system->GetLiveCount(), 1) << "Clipped particles are still simulated.";
}

// Fewer than three points means no clipping. The triangle (0,0), (10,0), (0,10) lies away from the
// particle near (20, 20), so it hides the particle.
INSTANTIATE_TEST_SUITE_P(
    Polygons, ParticleClipping,
    ::testing::Values(ClipCase{"None", {}, true}, ClipCase{"TwoPointsClipNothing", {{0, 0}, {1, 1}}, true},
                      ClipCase{"TriangleAroundTheParticle", {{0, 0}, {40, 0}, {20, 40}}, true},
                      ClipCase{"TriangleElsewhere", {{0, 0}, {10, 0}, {0, 10}}, false}),
    [](const ::testing::TestParamInfo<ClipCase>& param) { return param.param.name; });

TEST(ParticleManagerDrawing, SystemsCreatedAfterSetOffsetDrawShifted) {
  const Testing::TempFolder folder;
  // Writes the effect into a temporary folder that is published as the file layer for this scope,
  // so the manager can find "dot".
  folder.Write("particles/dot.psi", PsiBytes(RedDot()).bytes);
  PakInterface layer(folder.Path());
  const ScopedPakInterface published(&layer);
  const auto picture = MakeFilled(4, 4, 0xFFFFFFFF);
  // The image loader hands out the same picture for any path.
  ParticleManager manager(100, [&](const std::string&) -> Image* { return picture.get(); });
  // The offset is set before the system is created, because the test covers systems created after
  // SetOffset.
  manager.SetOffset(100, 0);
  CParticleSystem* system = manager.CreateParticles("dot", 20, 20);
  ASSERT_NE(system, nullptr);
  manager.Advance(kTick);

  const auto screen = MakeFilled(140, 40, kBlack);
  Graphics g(screen.get());
  system->Draw(g);
  const Particle& particle = system->GetParticles()[0];
  // The particle's own coordinates are unshifted and the 100-pixel offset is applied when drawing,
  // so the pixel at its stored position stays black. The screen is 140 wide to fit the shift.
  EXPECT_TRUE(
      IsReddish(screen->GetPixel(static_cast<int32_t>(particle.x) + 100, static_cast<int32_t>(particle.y))));
  EXPECT_EQ(screen->GetPixel(static_cast<int32_t>(particle.x), static_cast<int32_t>(particle.y)), kBlack);
}

}  // namespace
}  // namespace Quor
