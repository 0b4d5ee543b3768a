/*
 * Checks ParseParticleFile and LoadParticleFile, which turn .psi bytes into a particle
 * description. A file starts with a fixed 128-byte block of the particle fields, followed by
 * sections, each a tag byte and its payload. Tag 0 is the additive byte, 1 the start x and y
 * floats, 2 a length-prefixed name, 3 and 4 point lists given as a count and then x, y ints, and 5
 * the path value and mode; unknown tag bytes are skipped one at a time. A short block or any
 * non-finite float in it refuses the file and names the reason. A damaged section keeps what was
 * read before the break.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "render/particles/ParticleFile.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/render/particles/PsiBytes.h"

namespace Quor {
namespace {

using testing::PsiBytes;

// Every field with a value of its own, so a field read from the wrong offset shows.
ParticleInfo DistinctInfo() {
  // Every field gets a distinct value, so reading any field from the wrong offset changes a
  // compared value.
  ParticleInfo info;
  info.emission = 250;
  info.lifetime = 1.5f;
  info.particleLifeMin = 0.25f;
  info.particleLifeMax = 0.75f;
  info.direction = 0.5f;
  info.spread = 0.125f;
  info.relative = true;
  info.speedMin = 1;
  info.speedMax = 2;
  info.gravityMin = 3;
  info.gravityMax = 4;
  info.radialAccelMin = 5;
  info.radialAccelMax = 6;
  info.tangentialAccelMin = 7;
  info.tangentialAccelMax = 8;
  info.sizeStart = 9;
  info.sizeEnd = 10;
  info.sizeVar = 0.5f;
  info.spinStart = 11;
  info.spinEnd = 12;
  info.spinVar = 0.25f;
  info.colourStart = {0.1f, 0.2f, 0.3f, 0.4f};
  info.colourEnd = {0.5f, 0.6f, 0.7f, 0.8f};
  info.colourVar = 0.75f;
  info.alphaVar = 0.875f;
  return info;
}

// The float fields of the block in file order (the colours apart).
std::vector<float> FloatFields(const ParticleInfo& i) {
  // Leaves out emission, the relative flag and the colours, which are compared on their own.
  return {i.lifetime,
          i.particleLifeMin,
          i.particleLifeMax,
          i.direction,
          i.spread,
          i.speedMin,
          i.speedMax,
          i.gravityMin,
          i.gravityMax,
          i.radialAccelMin,
          i.radialAccelMax,
          i.tangentialAccelMin,
          i.tangentialAccelMax,
          i.sizeStart,
          i.sizeEnd,
          i.sizeVar,
          i.spinStart,
          i.spinEnd,
          i.spinVar,
          i.colourVar,
          i.alphaVar};
}

TEST(ParticleFile, ReadsTheDescriptionBlockAndEverySection) {
  const ParticleInfo info = DistinctInfo();
  PsiBytes file(info);
  // Tag 0 followed by the byte 1 sets additive.
  file.Byte(0).Byte(1);
  file.Byte(1).Float(12.5f).Float(-3);
  // A name of length 5 followed by its five characters. It only has to be stepped over correctly
  // for the later sections to be read.
  file.Byte(2).Int(5).Byte('s').Byte('p').Byte('a').Byte('r').Byte('k');
  file.Byte(3).Points({{0, 0}, {100, 0}, {100, 50}});
  file.Byte(4).Points({{7, 8}});
  // Tag 5 carries the path value 42, then the path mode 3.
  file.Byte(5).Int(42).Int(3);

  const std::optional<ParticleDescription> read = ParseParticleFile(file.bytes);
  ASSERT_TRUE(read);
  const ParticleInfo& got = read->info;
  EXPECT_EQ(got.emission, 250);
  EXPECT_EQ(FloatFields(got), FloatFields(info));
  EXPECT_TRUE(got.relative);
  EXPECT_EQ(got.colourStart, info.colourStart);
  EXPECT_EQ(got.colourEnd, info.colourEnd);

  EXPECT_TRUE(read->additive);
  EXPECT_EQ(read->startX, 12.5f);
  EXPECT_EQ(read->startY, -3);
  EXPECT_EQ(read->clipPolygon, (std::vector<Point>{{0, 0}, {100, 0}, {100, 50}}));
  EXPECT_EQ(read->pathPoints, (std::vector<Point>{{7, 8}}));
  EXPECT_EQ(read->pathValue, 42);
  EXPECT_EQ(read->pathMode, 3);
}

struct MalformedCase {
  std::string name;
  // Built on demand, so each case can describe its bytes with PsiBytes calls.
  std::function<std::vector<uint8_t>()> bytes;
  // Null: the file must be refused.
  std::function<void(const ParticleDescription&)> check;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

// The description block alone, with no sections after it.
std::vector<uint8_t> Block() { return PsiBytes(DistinctInfo()).bytes; }

class MalformedParticleFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedParticleFile, KeepsWhatCouldBeRead) {
  const std::optional<ParticleDescription> read = ParseParticleFile(GetParam().bytes());
  // A case without a check expects the file to be refused.
  if (!GetParam().check) {
    EXPECT_FALSE(read);
    return;
  }
  ASSERT_TRUE(read);
  // Every accepted case must still have read the block, shown by its emission of 250.
  EXPECT_EQ(read->info.emission, 250);
  GetParam().check(*read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedParticleFile,
    ::testing::Values(
        MalformedCase{"Empty", [] { return std::vector<uint8_t>{}; }, nullptr},
        MalformedCase{"ShortBlock", [] { return PsiBytes(DistinctInfo()).Cut(1).bytes; }, nullptr},
        MalformedCase{"BlockOnly", Block,
                      [](const ParticleDescription& d) {
                        // With no sections, additive stays false and there is no clip polygon.
                        EXPECT_FALSE(d.additive);
                        EXPECT_TRUE(d.clipPolygon.empty());
                      }},
        MalformedCase{"AdditiveTagWithoutItsByte", [] { return PsiBytes(DistinctInfo()).Byte(0).bytes; },
                      [](const ParticleDescription& d) { EXPECT_FALSE(d.additive); }},
        MalformedCase{"PositionCutAfterX",
                      [] { return PsiBytes(DistinctInfo()).Byte(1).Float(7).Byte(1).bytes; },
                      [](const ParticleDescription& d) {
                        // The trailing single byte 1 is a new tag with no payload, so y keeps its
                        // default of 0 while x keeps the 7 it read.
                        EXPECT_EQ(d.startX, 7);
                        EXPECT_EQ(d.startY, 0);
                      }},
        MalformedCase{
            "PolygonShorterThanItsCount",
            [] { return PsiBytes(DistinctInfo()).Byte(3).Int(5).Int(1).Int(2).Int(3).Int(4).Int(5).bytes; },
            [](const ParticleDescription& d) {
              // The half point at the end is not a point.
              EXPECT_EQ(d.clipPolygon, (std::vector<Point>{{1, 2}, {3, 4}}));
            }},
        MalformedCase{"NegativeCountReadsNoPointsAndGoesOn",
                      [] { return PsiBytes(DistinctInfo()).Byte(4).Int(-3).Byte(0).Byte(1).bytes; },
                      [](const ParticleDescription& d) {
                        // A count of -3 reads no points, and the following bytes 0, 1 are still
                        // read as the additive section.
                        EXPECT_TRUE(d.pathPoints.empty());
                        EXPECT_TRUE(d.additive);
                      }},
        MalformedCase{"NameLongerThanTheFile",
                      [] { return PsiBytes(DistinctInfo()).Byte(2).Int(0x7FFFFFFF).Byte(0).Byte(1).bytes; },
                      [](const ParticleDescription& d) { EXPECT_FALSE(d.additive); }},
        MalformedCase{"NegativeNameLength",
                      [] { return PsiBytes(DistinctInfo()).Byte(2).Int(-8).Byte(0).Byte(1).bytes; },
                      [](const ParticleDescription& d) { EXPECT_TRUE(d.additive); }},
        MalformedCase{"PathValuesCutAfterTheFirst",
                      [] { return PsiBytes(DistinctInfo()).Byte(5).Int(9).bytes; },
                      [](const ParticleDescription& d) {
                        // The value 9 is kept, while the missing mode int leaves the mode at 0.
                        EXPECT_EQ(d.pathValue, 9);
                        EXPECT_EQ(d.pathMode, 0);
                      }},
        MalformedCase{"UnknownTagBytesAreSkippedOneByOne",
                      [] { return PsiBytes(DistinctInfo()).Byte(6).Byte(255).Byte(0).Byte(1).bytes; },
                      [](const ParticleDescription& d) { EXPECT_TRUE(d.additive); }}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) { return param.param.name; });

// A number that is not finite has no meaning in any field: a lifetime of NaN or infinity would
// make a one-shot effect that never ends, and NaN anywhere else spreads into every particle.
TEST(ParticleFile, AFileWithANumberThatIsNotFiniteIsRefused) {
  // Byte offsets of the block's floats: lifetime to spread, then (past the relative flag) speedMin
  // to alphaVar.
  std::vector<size_t> offsets = {8, 12, 16, 20, 24};
  // Adds offsets 32, 36 and so on up to 124, which is 24 floats before the 128-byte block ends.
  for (size_t offset = 32; offset < ParticleInfo::kFileSize; offset += 4) offsets.push_back(offset);
  // 5 + 24 = 29.
  ASSERT_EQ(offsets.size(), 29u) << "every float of the block";
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
    for (const size_t offset : offsets) {
      SCOPED_TRACE("offset " + std::to_string(offset) + " holding " + std::to_string(bad));
      std::vector<uint8_t> bytes = Block();
      const auto word = std::bit_cast<uint32_t>(bad);
      // Writes the bad value's bits low byte first over the float at that offset.
      for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(word >> (8 * i));
      std::string whyNot;
      // The second argument receives the reason the file was refused.
      EXPECT_FALSE(ParseParticleFile(bytes, &whyNot));
      EXPECT_NE(whyNot.find("not a finite number"), std::string::npos) << whyNot;
    }
  }
}

// The start position is replaced whenever a system starts, so a broken one costs nothing but itself.
TEST(ParticleFile, AStartPositionThatIsNotFiniteIsLeftOut) {
  const float infinity = std::numeric_limits<float>::infinity();
  const std::optional<ParticleDescription> read =
      ParseParticleFile(PsiBytes(DistinctInfo()).Byte(1).Float(infinity).Float(4).Byte(0).Byte(1).bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->startX, 0);
  EXPECT_EQ(read->startY, 4) << "each coordinate stands on its own, as when the section is cut short";
  EXPECT_TRUE(read->additive) << "the sections after it are still read";
}

TEST(ParticleFile, LoadsThroughTheFileLayerAndNamesWhatWentWrong) {
  const Testing::TempFolder folder;
  // Stored with a capital S but loaded below as "PARTICLES\\spark.psi", so lookup must ignore case
  // and accept backslashes.
  folder.Write("particles/Spark.psi", PsiBytes(DistinctInfo()).Byte(0).Byte(1).bytes);
  // 100 zero bytes, shorter than the 128-byte block.
  folder.Write("particles/short.psi", std::vector<uint8_t>(100, 0));
  ParticleInfo endless = DistinctInfo();
  // A non-finite value in the block refuses the whole file, and the reason names the field.
  endless.particleLifeMax = std::numeric_limits<float>::infinity();
  folder.Write("particles/endless.psi", PsiBytes(endless).bytes);
  PakInterface layer(folder.Path());
  const ScopedPakInterface published(&layer);

  // Data files name paths in any case and with backslashes.
  const std::optional<ParticleDescription> read = LoadParticleFile("PARTICLES\\spark.psi");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->info.emission, 250);
  EXPECT_TRUE(read->additive);

  std::string whyNot;
  EXPECT_FALSE(LoadParticleFile("particles/missing.psi", &whyNot));
  EXPECT_EQ(whyNot, "cannot open 'particles/missing.psi'");
  EXPECT_FALSE(LoadParticleFile("particles/short.psi", &whyNot));
  EXPECT_EQ(whyNot, "'particles/short.psi' is shorter than a particle description (128 bytes)");
  EXPECT_FALSE(LoadParticleFile("particles/endless.psi", &whyNot));
  EXPECT_EQ(whyNot, "'particles/endless.psi' has a particleLifeMax that is not a finite number");
}

}  // namespace
}  // namespace Quor
