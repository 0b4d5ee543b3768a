/*
 * Times how fast one-megapixel PNG and JPEG files decode, all made from the same synthetic
 * picture. ArtLikePixels builds that picture once. Each benchmark encodes it once into its own
 * function-local static file, then Decode runs the chosen decoder on those bytes every iteration.
 * It reports pixels as items and the file's size in KiB.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "framework/files/ImageDecoders.h"
#include "tests/framework/files/ImageTestFiles.h"

namespace {

// One megapixel, so the time per iteration is the time per megapixel.
constexpr int kWidth = 1000;
constexpr int kHeight = 1000;

// Something like game art: smooth shading with fine grain, and a soft-edged alpha shape.
const std::vector<uint32_t>& ArtLikePixels() {
  // Built on first call and shared by all three encodings, so every format decodes the same
  // picture.
  static const std::vector<uint32_t> pixels = [] {
    std::vector<uint32_t> argb;
    // A fixed seed makes the grain, and so the encoded files, the same on every run.
    std::mt19937 grain(5);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double distance = std::hypot(x - kWidth / 2.0, y - kHeight / 2.0) / (kWidth / 2.0);
        // Alpha stays at 255 out to a tenth of the half-width and reaches 0 at 1.1, so the corners
        // (distance up to about 1.41) are transparent.
        const auto alpha = static_cast<uint32_t>(std::clamp((1.1 - distance) * 255.0, 0.0, 255.0));
        const uint32_t noise = grain() % 12;
        // x * 255 / 1000 reaches 254 and noise adds up to 11, so the mask wraps the top values
        // around into the byte.
        const uint32_t red = (x * 255 / kWidth + noise) & 0xFF;
        const uint32_t green = (y * 255 / kHeight + noise) & 0xFF;
        const uint32_t blue =
            static_cast<uint32_t>(128 + 100 * std::sin(x * 0.02) * std::cos(y * 0.03)) & 0xFF;
        argb.push_back(alpha << 24 | red << 16 | green << 8 | blue);
      }
    }
    return argb;
  }();
  return pixels;
}

void Decode(benchmark::State& state, decltype(&Quor::DecodePng) decoder,
            const Quor::Testing::FileBytes& file) {
  std::string whyNot;
  for (auto _ : state) {
    std::unique_ptr<Quor::DecodedImage> image = decoder(file, whyNot);
    if (!image) state.SkipWithError(whyNot.c_str());
    benchmark::DoNotOptimize(image);
  }
  // One item is one pixel, a million per iteration.
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.counters["file KiB"] = static_cast<double>(file.size()) / 1024.0;
}

void BM_DecodePngRgbaPerMegapixel(benchmark::State& state) {
  static const Quor::Testing::FileBytes file = Quor::Testing::EncodePng(ArtLikePixels(), kWidth, kHeight);
  Decode(state, Quor::DecodePng, file);
}
BENCHMARK(BM_DecodePngRgbaPerMegapixel)->Unit(benchmark::kMillisecond);

void BM_DecodePngRgbPerMegapixel(benchmark::State& state) {
  // Saved as RGB with no alpha channel, so this measures the three-channel path on the same
  // picture.
  static const Quor::Testing::FileBytes file =
      Quor::Testing::EncodePng(ArtLikePixels(), kWidth, kHeight, {PNG_COLOR_TYPE_RGB, 8, false});
  Decode(state, Quor::DecodePng, file);
}
BENCHMARK(BM_DecodePngRgbPerMegapixel)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegPerMegapixel(benchmark::State& state) {
  // Quality 90 with the usual half-resolution colour, as photo editors save by default.
  static const Quor::Testing::FileBytes file =
      Quor::Testing::EncodeJpeg(ArtLikePixels(), kWidth, kHeight, false, 90, true);
  Decode(state, Quor::DecodeJpeg, file);
}
BENCHMARK(BM_DecodeJpegPerMegapixel)->Unit(benchmark::kMillisecond);

}  // namespace
