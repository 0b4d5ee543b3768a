/*
 * Tests the Ogg Vorbis decoder in both of its uses. DecodeOggVorbis decodes a whole file into
 * 16-bit samples, with an optional sample limit. VorbisStreamSource decodes on demand for a voice
 * through random-access Read. Streams come from the shared test encoder and are compared, within
 * the codec's loss, with the sine they were made from. Broken and lying files must be refused by
 * the whole-file decoder, and by a stream wherever the damage is visible at open.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/audio/detail/OggVorbis.h"
#include "tests/framework/audio/TestSounds.h"

namespace Quor::detail {

namespace {

using Testing::OggBytes;
using Testing::Sine;
using Testing::WithLastGranule;

// The largest difference between two runs of samples, in full scale.
double LargestDifference(const std::vector<float>& decoded, const std::vector<int16_t>& original) {
  // Compares only as many values as were decoded, scaling each 16-bit original by 32768 to full
  // scale.
  double largest = 0.0;
  for (size_t i = 0; i < decoded.size(); ++i) {
    largest = std::max(largest, std::abs(decoded[i] - original[i] / 32768.0));
  }
  return largest;
}

TEST(OggVorbisTest, DecodesTheWholeStreamIntoMemory) {
  const SampleData tone = Sine(440.0, 22050, 2, 22050);
  const std::vector<uint8_t> file = OggBytes(tone);
  const std::optional<SampleData> decoded = DecodeOggVorbis(file);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->channels, 2);
  EXPECT_EQ(decoded->sampleRate, 22050u);
  ASSERT_EQ(decoded->Frames(), 22050);
  std::vector<float> asFloats(decoded->samples.begin(), decoded->samples.end());
  for (float& value : asFloats) value /= 32768.0f;
  EXPECT_LT(LargestDifference(asFloats, tone.samples), 0.05) << "lossy, but the same tone";

  // The limit counts interleaved samples, not frames: 22050 stereo frames are 44100 samples.
  EXPECT_TRUE(DecodeOggVorbis(file, tone.samples.size())) << "exactly as long as allowed";
  EXPECT_FALSE(DecodeOggVorbis(file, tone.samples.size() - 1)) << "a sample too long";
}

TEST(OggVorbisTest, StreamReadsOnwardsBackwardsAndAfterSeeking) {
  const SampleData tone = Sine(300.0, 44100, 1, 44100);
  std::unique_ptr<VorbisStreamSource> stream = VorbisStreamSource::Open(OggBytes(tone));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Channels(), 1);
  EXPECT_EQ(stream->LengthFrames(), 44100);

  std::vector<float> onwards(44100);
  // Overlapping reads, as a voice makes them, then one far back and one far ahead.
  size_t at = 0;
  while (at < onwards.size()) {
    // Each read after the first starts two frames back, so the stream must serve a range it has
    // partly passed.
    const size_t from = at == 0 ? 0 : at - 2;
    const size_t got = stream->Read(static_cast<int64_t>(from), 700, onwards.data() + from);
    ASSERT_GT(got, 0u) << "at " << from;
    at = from + got;
  }
  EXPECT_LT(LargestDifference(onwards, tone.samples), 0.05);
  std::vector<float> again(1000);
  // Values read after seeking back and after seeking forward must match the earlier onward reads.
  ASSERT_EQ(stream->Read(100, 1000, again.data()), 1000u);
  for (size_t i = 0; i < again.size(); ++i)
    ASSERT_FLOAT_EQ(again[i], onwards[100 + i]) << "after seeking back, " << i;
  ASSERT_EQ(stream->Read(40000, 1000, again.data()), 1000u);
  for (size_t i = 0; i < again.size(); ++i)
    ASSERT_FLOAT_EQ(again[i], onwards[40000 + i]) << "after seeking on, " << i;
  // From frame 44000, only 100 of the 44100 frames remain.
  EXPECT_EQ(stream->Read(44000, 1000, again.data()), 100u) << "short at the end";
}

TEST(OggVorbisTest, RejectsBrokenStreams) {
  const std::vector<uint8_t> good = OggBytes(Sine(440.0, 22050, 1, 22050));
  const auto cut = [&](size_t length) { return std::vector<uint8_t>(good.begin(), good.begin() + length); };
  std::vector<uint8_t> damaged = good;
  // Flips bits in 64 bytes starting at the middle, leaving the start of the file untouched.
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
    // The whole-file decoder rejects every case, including the internal damage.
    EXPECT_FALSE(DecodeOggVorbis(c.bytes)) << c.what;
    if (c.streamRejects) {
      EXPECT_FALSE(VorbisStreamSource::Open(c.bytes)) << c.what;
    }
  }
}

TEST(OggVorbisTest, ALastPageClaimingAHugeLengthIsNeverTakenAtItsWord) {
  // With pages before the last, so the claim is not undone by the first page's own.
  const SampleData tone = Sine(440.0, 22050, 2, 22050);
  const std::vector<uint8_t> honest = OggBytes(tone, 0.4f, true);
  for (const int64_t claim : {int64_t{1} << 36, int64_t{1} << 62}) {
    const std::vector<uint8_t> lying = WithLastGranule(honest, claim);
    EXPECT_FALSE(DecodeOggVorbis(lying)) << claim << ": the pages promise more than they hold";
    // Streamed, it plays what is there and then falls silent.
    std::unique_ptr<VorbisStreamSource> stream = VorbisStreamSource::Open(lying);
    ASSERT_TRUE(stream) << claim;
    // The stream reports the claimed length as LengthFrames, but reads stop where the pages end. A
    // read returns at least the 22050 real frames and fewer than 30000.
    EXPECT_EQ(stream->LengthFrames(), claim);
    std::vector<float> out(2 * 30000);
    const size_t got = stream->Read(0, 30000, out.data());
    EXPECT_GE(got, 22050u) << claim;
    EXPECT_LT(got, 30000u) << claim;
    out.resize(2 * 22050);
    EXPECT_LT(LargestDifference(out, tone.samples), 0.05) << claim;
    EXPECT_EQ(stream->Read(claim / 2, 100, out.data()), 0u) << "nothing far past the pages";
  }
}

}  // namespace

}  // namespace Quor::detail
