#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/audio/AudioLaws.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/detail/OggVorbis.h"
#include "tests/framework/audio/TestSounds.h"

namespace {

constexpr int kVoices = 32;
// What the device asks for at a time.
constexpr size_t kFramesPerPull = 1024;

// A busy moment of play: 32 effects at once, mono and stereo, at their own rates and at shifted
// pitches, panned across, looping. One iteration mixes one second of output; the game can spend 2% of
// one core on it, 20 ms.
void BM_MixVoices(benchmark::State& state) {
  Quor::Mixer mixer;
  const auto mono = std::make_shared<const Quor::SampleData>(Quor::Testing::Sine(440.0, 22050, 1, 22050));
  const auto stereo = std::make_shared<const Quor::SampleData>(Quor::Testing::Sine(330.0, 44100, 2, 44100));
  std::vector<std::unique_ptr<Quor::Mixer::Voice>> voices;
  for (int i = 0; i < kVoices; ++i) {
    const auto& sample = i % 2 == 0 ? mono : stereo;
    auto voice = mixer.CreateVoice(std::make_unique<Quor::SampleSource>(sample));
    const Quor::AudioLaws::StereoGains sides = Quor::AudioLaws::PanGains(i * 600 - 9000);
    voice->SetGains(0.05f * sides.left, 0.05f * sides.right);
    voice->SetFrequency(Quor::AudioLaws::PitchedFrequency(sample->sampleRate, (i % 7) - 3));
    voice->Play(true);
    voices.push_back(std::move(voice));
  }
  std::vector<float> out(kFramesPerPull * 2);
  for (auto _ : state) {
    for (size_t done = 0; done < Quor::Mixer::kOutputRate; done += kFramesPerPull) {
      mixer.Render(out.data(), kFramesPerPull);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * Quor::Mixer::kOutputRate * kVoices);
}
BENCHMARK(BM_MixVoices)->Unit(benchmark::kMillisecond);

// One second of a stereo 44.1 kHz Ogg Vorbis song, decoded as the music stream does it.
void BM_DecodeOggSecond(benchmark::State& state) {
  const std::vector<uint8_t> song = Quor::Testing::OggBytes(Quor::Testing::Sine(440.0, 44100, 2, 44100));
  std::vector<float> out(kFramesPerPull * 2);
  for (auto _ : state) {
    auto stream = Quor::detail::VorbisStreamSource::Open(song);
    int64_t at = 0;
    while (at < stream->LengthFrames())
      at += static_cast<int64_t>(stream->Read(at, kFramesPerPull, out.data()));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DecodeOggSecond)->Unit(benchmark::kMillisecond);

}  // namespace
