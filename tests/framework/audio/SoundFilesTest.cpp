/*
 * Exercises the low-level readers for PCM WAV, cached WAV and Sun .au bytes, and the mu-law
 * expansion, on file images built in memory. ReadWav is handed a callback that sees each cache
 * dependency found in the file and can refuse it; most tests pass AnySource, which accepts all of
 * them. Each reader returns an optional SampleData that is empty when the bytes are refused.
 */
#include <gtest/gtest.h>

#include "framework/audio/detail/SoundFiles.h"
#include "tests/framework/audio/TestSounds.h"

namespace Quor::detail {

namespace {

using Testing::AuBytes;
using Testing::PutLittle;
using Testing::Sine;
using Testing::WavBytes;

// Accepts every dependency, so a file never counts as stale.
bool AnySource(const CacheDependency&) { return true; }

TEST(SoundFilesTest, ReadsPcmWavInEveryLayoutItMeetsAndKeepsOnlyWholeFrames) {
  const SampleData stereo = Sine(440.0, 44100, 2, 300);
  const std::optional<SampleData> read = ReadWav(WavBytes(stereo), AnySource);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->channels, 2);
  EXPECT_EQ(read->sampleRate, 44100u);
  EXPECT_EQ(read->samples, stereo.samples);

  const SampleData mono = Sine(440.0, 11025, 1, 100);
  const std::optional<SampleData> eightBit = ReadWav(WavBytes(mono, 8), AnySource);
  ASSERT_TRUE(eightBit);
  ASSERT_EQ(eightBit->samples.size(), mono.samples.size());
  // An 8-bit WAV keeps only each sample's top byte, so what comes back is the original sample with
  // its low byte cleared.
  for (size_t i = 0; i < mono.samples.size(); ++i)
    EXPECT_EQ(eightBit->samples[i], mono.samples[i] & ~0xFF) << i;

  // A list chunk of odd size with its pad byte before the format, and half a frame at the end.
  std::vector<uint8_t> odd = WavBytes(stereo);
  // Chunk size 3 plus one pad byte makes the LIST chunk 12 bytes in all. Inserted at offset 12, it
  // sits between the RIFF header and the format chunk.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  odd.insert(odd.begin() + 12, list.begin(), list.end());
  // These two bytes are half of a 4-byte stereo 16-bit frame.
  odd.push_back(0x11);
  odd.push_back(0x22);
  // The data length left after the 12-byte RIFF header, the 12-byte LIST chunk, the 24-byte format
  // chunk and the 8-byte data header. Here that is 300 frames x 4 bytes + 2 = 1202.
  const size_t dataSize = odd.size() - 12 - list.size() - 24 - 8;
  for (size_t i = 0; i < 4; ++i)
    odd[odd.size() - dataSize - 4 + i] = static_cast<uint8_t>(dataSize >> (8 * i));
  const std::optional<SampleData> padded = ReadWav(odd, AnySource);
  ASSERT_TRUE(padded);
  // The trailing half frame is dropped, and only whole frames come back.
  EXPECT_EQ(padded->samples, stereo.samples);
}

TEST(SoundFilesTest, CachedWavKeepsItsSamplesUnderTheKeyAndNamesItsSource) {
  const SampleData sample = Sine(220.0, 22050, 1, 257);
  const std::vector<uint8_t> image = WriteCachedWav(sample, {"sounds/hit.ogg", 0x01D9'1234'5678'9ABC}, 0xA7);
  // The expected total includes 14, the length of "sounds/hit.ogg", and 2 x 257 bytes of 16-bit
  // mono samples.
  EXPECT_EQ(image.size(), 12u + 24 + 8 + 2 + 14 + 8 + 8 + 1 + 8 + 2 * 257);
  // The low three bytes of the RIFF size field, read little-endian, must equal the file size less
  // the 8-byte RIFF header.
  EXPECT_EQ(image[4] | image[5] << 8 | image[6] << 16, static_cast<int>(image.size() - 8));

  CacheDependency seen;
  // The callback records the dependency the reader found, so the source name and time can be
  // checked after the round trip.
  std::optional<SampleData> read = ReadWav(image, [&](const CacheDependency& dependency) {
    seen = dependency;
    return true;
  });
  ASSERT_TRUE(read);
  EXPECT_EQ(read->samples, sample.samples);
  EXPECT_EQ(read->sampleRate, 22050u);
  EXPECT_EQ(seen.sourceName, "sounds/hit.ogg");
  EXPECT_EQ(seen.fileTime, 0x01D9'1234'5678'9ABCu);
  EXPECT_FALSE(ReadWav(image, [](const CacheDependency&) { return false; })) << "a stale cache is not read";
}

TEST(SoundFilesTest, ExpandsMuLawAsTheSoundsWereMade) {
  struct Case {
    uint8_t value;
    int16_t sample;
  };
  const Case cases[] = {
      {0xFF, 0},    {0x7F, 0},     {0xF0, 120},   {0xE0, 368},    {0xD0, 864},  {0xC0, 1856},  {0xB0, 3840},
      {0xA0, 7808}, {0x90, 15744}, {0x81, 30592}, {0x01, -30592}, {0x80, 1020}, {0x00, -1020}, {0x10, -15744},
  };
  // The byte is printed as an int so a failure shows a number rather than a character.
  for (const Case& c : cases) EXPECT_EQ(ExpandMuLaw(c.value), c.sample) << "byte " << int{c.value};

  // Encoding 1 with two channels: the four bytes are two interleaved frames, each byte expanded as
  // in the table above.
  const std::optional<SampleData> au = ReadAu(AuBytes({0xFF, 0x81, 0x01, 0x90}, 1, 8000, 2));
  ASSERT_TRUE(au);
  EXPECT_EQ(au->channels, 2);
  EXPECT_EQ(au->sampleRate, 8000u);
  EXPECT_EQ(au->samples, (std::vector<int16_t>{0, 30592, -30592, 15744}));
  // Encoding 2 reads each byte as a signed value shifted up 8 bits. For example, 0x7F gives 127 x
  // 256 = 32512, 0x80 gives -128 x 256 = -32768, and 0xFF gives -256.
  const std::optional<SampleData> linear = ReadAu(AuBytes({0x00, 0x7F, 0x80, 0xFF}, 2, 8000, 1));
  ASSERT_TRUE(linear);
  EXPECT_EQ(linear->samples, (std::vector<int16_t>{0, 32512, -32768, -256}));
}

TEST(SoundFilesTest, RejectsBrokenFiles) {
  const std::vector<uint8_t> good = WavBytes(Sine(440.0, 22050, 1, 64));
  // Copies the good file and overwrites bytes at the given offsets. at() throws if an offset lies
  // past the end.
  const auto withBytes = [&](std::initializer_list<std::pair<size_t, uint8_t>> changes) {
    std::vector<uint8_t> bytes = good;
    for (const auto& [at, value] : changes) bytes.at(at) = value;
    return bytes;
  };
  const auto withByte = [&](size_t at, uint8_t value) { return withBytes({{at, value}}); };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Offsets follow the header that WavBytes builds: 8 is the WAVE tag, 20 the format code, 22 the
  // channel count, 24 the low bytes of the rate and 34 the bits per sample. Zeroing bytes 24 and
  // 25 clears the rate because 22050 is 0x5622.
  const Case wavCases[] = {
      {"empty", {}},
      {"only the RIFF header", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
      {"not WAVE", withByte(8, 'X')},
      {"compressed format", withByte(20, 2)},
      {"24-bit samples", withByte(34, 24)},
      {"three channels", withByte(22, 3)},
      {"no rate", withBytes({{24, 0}, {25, 0}})},
      {"data cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"format chunk runs past the end", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
  };
  for (const Case& c : wavCases) EXPECT_FALSE(ReadWav(c.bytes, AnySource)) << c.what;

  std::vector<uint8_t> cutAu = AuBytes({1, 2, 3, 4}, 1, 8000, 1);
  // Dropping one payload byte leaves less data than the header's size field of 4 claims.
  cutAu.pop_back();
  std::vector<uint8_t> offsetPastEnd = AuBytes({1, 2}, 1, 8000, 1);
  // Byte 7 is the low byte of the big-endian data offset, and 200 points past the end of the
  // 26-byte file.
  offsetPastEnd[7] = 200;
  const Case auCases[] = {
      {"empty", {}},
      {"no magic", WavBytes(Sine(440.0, 8000, 1, 4))},
      {"16-bit linear", AuBytes({1, 2, 3, 4}, 3, 8000, 1)},
      {"no channels", AuBytes({1, 2}, 1, 8000, 0)},
      {"data cut short", cutAu},
      {"data offset past the end", offsetPastEnd},
  };
  for (const Case& c : auCases) EXPECT_FALSE(ReadAu(c.bytes)) << c.what;
}

}  // namespace

}  // namespace Quor::detail
