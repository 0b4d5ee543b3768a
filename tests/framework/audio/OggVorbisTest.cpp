#include <gtest/gtest.h>

#include <cmath>

#include "framework/audio/detail/OggVorbis.h"
#include "framework/files/PakInterface.h"
#include "tests/framework/audio/TestSounds.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor::detail {

namespace {

using Testing::OggBytes;
using Testing::Sine;
using Testing::TempFolder;

class OggVorbisTest : public ::testing::Test {
 protected:
  std::optional<SampleData> DecodeFile(const std::vector<uint8_t>& bytes) {
    folder.Write("sound.ogg", bytes);
    std::unique_ptr<PakStream> stream = layer.FOpen("sound.ogg", "rb");
    if (!stream) return std::nullopt;
    std::optional<SampleData> sample = DecodeOggVorbis(*stream);
    layer.FClose(std::move(stream));
    return sample;
  }

  TempFolder folder;
  PakInterface layer{folder.Path()};
  ScopedPakInterface published{&layer};
};

// The largest difference between two runs of samples, in full scale.
double LargestDifference(const std::vector<float>& decoded, const std::vector<int16_t>& original) {
  double largest = 0.0;
  for (size_t i = 0; i < decoded.size(); ++i) {
    largest = std::max(largest, std::abs(decoded[i] - original[i] / 32768.0));
  }
  return largest;
}

TEST_F(OggVorbisTest, DecodesTheWholeStreamIntoMemory) {
  const SampleData tone = Sine(440.0, 22050, 2, 22050);
  const std::optional<SampleData> decoded = DecodeFile(OggBytes(tone));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->channels, 2);
  EXPECT_EQ(decoded->sampleRate, 22050u);
  ASSERT_EQ(decoded->Frames(), 22050);
  std::vector<float> asFloats(decoded->samples.begin(), decoded->samples.end());
  for (float& value : asFloats) value /= 32768.0f;
  EXPECT_LT(LargestDifference(asFloats, tone.samples), 0.05) << "lossy, but the same tone";
}

TEST_F(OggVorbisTest, StreamReadsOnwardsBackwardsAndAfterSeeking) {
  const SampleData tone = Sine(300.0, 44100, 1, 44100);
  std::unique_ptr<VorbisStreamSource> stream = VorbisStreamSource::Open(OggBytes(tone));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Channels(), 1);
  EXPECT_EQ(stream->LengthFrames(), 44100);

  std::vector<float> onwards(44100);
  // Overlapping reads, as a voice makes them, then one far back and one far ahead.
  size_t at = 0;
  while (at < onwards.size()) {
    const size_t from = at == 0 ? 0 : at - 2;
    const size_t got = stream->Read(static_cast<int64_t>(from), 700, onwards.data() + from);
    ASSERT_GT(got, 0u) << "at " << from;
    at = from + got;
  }
  EXPECT_LT(LargestDifference(onwards, tone.samples), 0.05);
  std::vector<float> again(1000);
  ASSERT_EQ(stream->Read(100, 1000, again.data()), 1000u);
  for (size_t i = 0; i < again.size(); ++i)
    ASSERT_FLOAT_EQ(again[i], onwards[100 + i]) << "after seeking back, " << i;
  ASSERT_EQ(stream->Read(40000, 1000, again.data()), 1000u);
  for (size_t i = 0; i < again.size(); ++i)
    ASSERT_FLOAT_EQ(again[i], onwards[40000 + i]) << "after seeking on, " << i;
  EXPECT_EQ(stream->Read(44000, 1000, again.data()), 100u) << "short at the end";
}

TEST_F(OggVorbisTest, RejectsBrokenStreams) {
  const std::vector<uint8_t> good = OggBytes(Sine(440.0, 22050, 1, 22050));
  const auto cut = [&](size_t length) { return std::vector<uint8_t>(good.begin(), good.begin() + length); };
  std::vector<uint8_t> damaged = good;
  for (size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) damaged[i] ^= 0x5A;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // A stream only finds damage inside when it plays there; it then plays silence.
    bool streamRejects = true;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not Ogg", std::vector<uint8_t>(500, 'x')},
      {"cut in the headers", cut(60)},
      {"cut in the middle", cut(good.size() / 2)},
      {"cut near the end", cut(good.size() - 10)},
      {"damaged inside", damaged, false},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeFile(c.bytes)) << c.what;
    if (c.streamRejects) {
      EXPECT_FALSE(VorbisStreamSource::Open(c.bytes)) << c.what;
    }
  }
}

}  // namespace

}  // namespace Quor::detail
