/*
 * Feeds the sound manager WAV, AU and Ogg files whose headers make false or extreme claims. Each
 * file must either be refused at load or play as finite samples within full scale. Two builders
 * wrap one fixed payload in a header with a chosen rate, channel count, sample format and size.
 * The Ogg cases rewrite the last page of a real stream. Every file goes through LoadAndPlay, which
 * loads into one fixed id, plays the sound, and releases the channels before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/audio/AudioOutput.h"
#include "framework/audio/DSoundManager.h"
#include "framework/platform/FakeAudioDevice.h"
#include "tests/framework/audio/TestSounds.h"
#include "tests/framework/files/PakTestSupport.h"

namespace Quor {

namespace {

using Testing::OggBytes;
using Testing::PutBig;
using Testing::PutLittle;
using Testing::PutText;
using Testing::Sine;
using Testing::TempFolder;
using Testing::WithLastGranule;

// The same payload follows every header, so only the header fields differ between cases.
constexpr size_t kPayloadBytes = 6000;
// The data size as the file really has it.
constexpr uint32_t kTrueSize = 0xFFFF0000;

// Fills the payload with a varying byte pattern, so the decoded samples are not all one value.
std::vector<uint8_t> Payload() {
  std::vector<uint8_t> payload(kPayloadBytes);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 37 % 251);
  return payload;
}

// Writes a 44-byte PCM WAV header: a 16-byte fmt chunk with format 1, a byte rate and block align
// derived from rate, channels and bits, and a data chunk. The data size is the claim, or the
// payload's own size when the claim is kTrueSize.
std::vector<uint8_t> WavWithHeader(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t claimedBytes) {
  const std::vector<uint8_t> payload = Payload();
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  PutLittle(out, 36 + payload.size(), 4);
  PutText(out, "WAVEfmt ");
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);
  PutLittle(out, channels, 2);
  PutLittle(out, rate, 4);
  // Computed in 64 bits and then cut to the field width, so extreme rates and channel counts still
  // produce a header.
  PutLittle(out, static_cast<uint64_t>(rate) * channels * bits / 8, 4);
  PutLittle(out, static_cast<uint64_t>(channels) * bits / 8, 2);
  PutLittle(out, bits, 2);
  PutText(out, "data");
  PutLittle(out, claimedBytes == kTrueSize ? payload.size() : claimedBytes, 4);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Writes a big-endian AU header (magic, a 24-byte data offset, the claimed size, encoding, rate
// and channels), followed by the payload.
std::vector<uint8_t> AuWithHeader(uint32_t rate, uint32_t channels, uint32_t encoding,
                                  uint32_t claimedBytes) {
  const std::vector<uint8_t> payload = Payload();
  std::vector<uint8_t> out;
  PutText(out, ".snd");
  PutBig(out, 24);
  PutBig(out, claimedBytes == kTrueSize ? static_cast<uint32_t>(payload.size()) : claimedBytes);
  PutBig(out, encoding);
  PutBig(out, rate);
  PutBig(out, channels);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Effects from files whose headers say what they like, loaded as the game loads them and played in the
// mix, looping, for longer than one pass of the mixer.
class HostileSoundsTest : public ::testing::Test {
 protected:
  HostileSoundsTest() {
    auto device = std::make_unique<Platform::FakeAudioDevice>();
    speaker = device.get();
    output = AudioOutput::Start(std::move(device));
    // The manager gets an appdata folder, with a trailing slash, that sits beside the data folder
    // the layer reads.
    manager = std::make_unique<DSoundManager>(&output->GetMixer(), (folder.Path() / "appdata").string() + "/",
                                              clock);
  }

  // Loads the file written as `name` and plays it; false when the load fails.
  bool LoadAndPlay(const std::string& name) {
    constexpr int32_t kId = 5;
    // A refused load returns before anything plays, so the case reports false without pulling any
    // output.
    if (!manager->LoadSound(kId, "sounds/" + name)) return false;
    SoundInstance* sound = manager->GetSoundInstance(kId);
    EXPECT_NE(sound, nullptr) << name;
    if (sound != nullptr) sound->Play(true, false);
    // Three pulls' worth of 4096 frames while looping, so the short payload wraps several times.
    // Every output value must be finite and no larger than full scale.
    const std::vector<float> out = speaker->Pull(3 * 4096);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) {
      return std::isfinite(v) && std::abs(v) <= 1.0f;
    })) << name;
    // Frees the channels, so the next case starts with an empty mixer.
    manager->ReleaseChannels();
    return true;
  }

  TempFolder folder;
  PakInterface layer{folder.Path() / "data"};
  ScopedPakInterface published{&layer};
  Platform::VirtualClock clock{5000};
  Platform::FakeAudioDevice* speaker = nullptr;
  std::unique_ptr<AudioOutput> output;
  std::unique_ptr<DSoundManager> manager;
};

TEST_F(HostileSoundsTest, WavAndAuHeadersThatLieAreClampedOrRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool loads;
  };
  // A rate of 0 is refused, but any positive rate loads, because the mixer holds voice frequencies
  // to its range. Only 1 or 2 channels and only 8- or 16-bit WAV samples load. A claimed size
  // beyond the bytes present is refused, while a claim of 0 is accepted. For AU, the encodings in
  // the 16-bit and 64-bit-float cases are refused, and a size field of 0xFFFFFFFF loads.
  const Case cases[] = {
      {"wav_rate_0.wav", WavWithHeader(0, 1, 16, kTrueSize), false},
      {"wav_rate_1.wav", WavWithHeader(1, 1, 16, kTrueSize), true},
      {"wav_rate_8k.wav", WavWithHeader(8000, 2, 16, kTrueSize), true},
      {"wav_rate_100k.wav", WavWithHeader(100000, 1, 8, kTrueSize), true},
      {"wav_rate_91M.wav", WavWithHeader(91'000'000, 1, 16, kTrueSize), true},
      {"wav_rate_4G.wav", WavWithHeader(4'000'000'000, 2, 16, kTrueSize), true},
      {"wav_rate_max.wav", WavWithHeader(0xFFFFFFFF, 1, 8, kTrueSize), true},
      {"wav_channels_0.wav", WavWithHeader(22050, 0, 16, kTrueSize), false},
      {"wav_channels_3.wav", WavWithHeader(22050, 3, 16, kTrueSize), false},
      {"wav_channels_255.wav", WavWithHeader(22050, 255, 16, kTrueSize), false},
      {"wav_channels_max.wav", WavWithHeader(22050, 0xFFFF, 16, kTrueSize), false},
      {"wav_bits_0.wav", WavWithHeader(22050, 1, 0, kTrueSize), false},
      {"wav_bits_7.wav", WavWithHeader(22050, 1, 7, kTrueSize), false},
      {"wav_bits_24.wav", WavWithHeader(22050, 2, 24, kTrueSize), false},
      {"wav_bits_64.wav", WavWithHeader(22050, 1, 64, kTrueSize), false},
      {"wav_claims_nothing.wav", WavWithHeader(22050, 1, 16, 0), true},
      {"wav_claims_a_byte_more.wav", WavWithHeader(22050, 1, 16, kPayloadBytes + 1), false},
      {"wav_claims_4G.wav", WavWithHeader(22050, 2, 16, 0xFFFFFFFE), false},
      {"au_rate_0.au", AuWithHeader(0, 1, 1, kTrueSize), false},
      {"au_rate_1.au", AuWithHeader(1, 1, 1, kTrueSize), true},
      {"au_rate_91M.au", AuWithHeader(91'000'000, 2, 2, kTrueSize), true},
      {"au_rate_4G.au", AuWithHeader(4'000'000'000, 1, 1, kTrueSize), true},
      {"au_channels_0.au", AuWithHeader(8000, 0, 1, kTrueSize), false},
      {"au_channels_255.au", AuWithHeader(8000, 255, 1, kTrueSize), false},
      {"au_channels_4G.au", AuWithHeader(8000, 0xFFFFFFFF, 1, kTrueSize), false},
      {"au_16_bit.au", AuWithHeader(8000, 1, 3, kTrueSize), false},
      {"au_64_bit_float.au", AuWithHeader(8000, 1, 7, kTrueSize), false},
      {"au_claims_a_byte_more.au", AuWithHeader(8000, 1, 1, kPayloadBytes + 1), false},
      {"au_claims_4G.au", AuWithHeader(8000, 1, 1, 0xFFFFFFFE), false},
      {"au_size_unknown.au", AuWithHeader(8000, 2, 1, 0xFFFFFFFF), true},
  };
  for (const Case& c : cases) {
    folder.Write(std::string("data/sounds/") + c.name, c.bytes);
    // Strips the extension so the manager finds the file by its bare name: wav_rate_0.wav becomes
    // wav_rate_0.
    const std::string name = std::string(c.name).substr(0, std::string(c.name).rfind('.'));
    EXPECT_EQ(LoadAndPlay(name), c.loads) << c.name;
    // Converted AU files are loaded again from the cache.
    if (c.loads) {
      EXPECT_TRUE(LoadAndPlay(name)) << c.name << ", again";
    }
  }
}

TEST_F(HostileSoundsTest, OggWhoseLastPageClaimsAHugeLengthIsAFailedLoadNotACrash) {
  // With pages before the last, so the claim is not undone by the first page's own.
  const std::vector<uint8_t> ogg = OggBytes(Sine(440.0, 22050, 2, 22050), 0.4f, true);
  // Claims of 2^36, 2^62 and the largest int64 frame counts all lie far beyond what the pages
  // hold.
  const int64_t claims[] = {int64_t{1} << 36, int64_t{1} << 62, std::numeric_limits<int64_t>::max()};
  for (const int64_t claim : claims) {
    folder.Write("data/sounds/lying.ogg", WithLastGranule(ogg, claim));
    // Each claim makes the load fail, so LoadAndPlay returns false before any playback.
    EXPECT_FALSE(LoadAndPlay("lying")) << claim;
  }
  // The game goes on: the same name with an honest file loads.
  folder.Write("data/sounds/lying.ogg", ogg);
  EXPECT_TRUE(LoadAndPlay("lying"));
}

}  // namespace

}  // namespace Quor
