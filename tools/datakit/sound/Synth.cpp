/*
 * Synthesises mono sound from a list of tones and encodes it as 16-bit PCM WAV or as Ogg Vorbis.
 * Render mixes each tone into one buffer sample by sample: a pitch glide with optional vibrato, a
 * waveform or low-passed noise, and an envelope. It then soft-clips the whole mix with tanh.
 * Normalise can rescale the result, and then one of the two encoders serialises it. Noise values
 * are drawn from a Random built from the caller's seed.
 */
#include "tools/datakit/sound/Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "tools/datakit/core/Encoding.h"
#include "tools/datakit/core/Random.h"

namespace Datakit {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Phase is counted in cycles, and only its fractional part picks the point within a period, so
// callers can let it grow without bound. Triangle gives 1 at p 0 and -1 at p 0.5. Square swings
// only to ±0.8.
double Oscillator(Wave wave, double phase) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
    case Wave::Saw: return 2 * p - 1;
    // Render builds noise itself, so this branch only keeps the switch complete.
    case Wave::Noise: return 0;
  }
  return 0;
}

}  // namespace

Samples Render(const std::vector<Tone>& tones, double seconds, int rate, bool looped, const std::string& seed) {
  Samples out;
  out.rate = rate;
  // For example, 0.5 seconds at 22050 Hz gives 11025 samples.
  const size_t total = static_cast<size_t>(std::lround(seconds * rate));
  out.data.assign(total, 0.0f);
  Random random(seed);
  for (const Tone& tone : tones) {
    const size_t first = static_cast<size_t>(std::lround(tone.start * rate));
    const size_t count = static_cast<size_t>(std::lround(tone.length * rate));
    double phase = 0;
    double filtered = 0;
    // Coefficient of a one-pole low-pass filter for noise. With the default cutoff of 4000 Hz at
    // 22050 Hz it is 1 - exp(-1.14), about 0.68. A higher cutoff lets more of each new random
    // value through.
    const double alpha = 1 - std::exp(-2 * kPi * tone.cutoff / rate);
    for (size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / rate;
      // Runs from 0 at the first sample towards 1 at the last. The max only guards a division by a
      // count of zero.
      const double progress = static_cast<double>(i) / std::max<size_t>(1, count);
      // An exponential glide, so equal times give equal musical intervals. For 440 to 880 Hz,
      // halfway through the tone is at 440 × 2^0.5, about 622 Hz.
      double hz = tone.startHz * std::pow(tone.endHz / tone.startHz, progress);
      // A vibratoDepth of 0.02 swings the pitch by ±2% around the glide.
      if (tone.vibratoHz > 0) hz *= 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoHz * t);
      // Accumulating the phase, instead of computing it from hz × t, keeps the wave continuous
      // while the pitch changes.
      phase += hz / rate;
      double value;
      if (tone.wave == Wave::Noise) {
        filtered += alpha * (random.Range(-1, 1) - filtered);
        value = filtered * 2;
      } else {
        value = Oscillator(tone.wave, phase);
      }
      // A linear ramp from 0 to 1 over the attack time. An attack of 0 starts at full level.
      const double attack = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
      // A short fade at the very end keeps every tone free of clicks.
      const double tail = std::min(1.0, (count - i) / (0.004 * rate));
      // With decay 6, the level half a second in is e^-3, about 0.05. The tail spans 0.004 ×
      // 22050, about 88 samples, so the last sample gets roughly 1/88 of the level.
      const double envelope = attack * std::exp(-tone.decay * t) * tail;
      size_t at = first + i;
      // Without looping, samples past the end are dropped. With looping they wrap onto the start.
      // The total == 0 test avoids a modulo by zero.
      if (at >= total) {
        if (!looped || total == 0) break;
        at %= total;
      }
      // Tones add up, so overlapping tones can exceed ±1 until the tanh pass below.
      out.data[at] += static_cast<float>(value * envelope * tone.gain);
    }
  }
  // Soft clipping into -1..1. Quiet samples barely change (0.1 gives about 0.0997), while loud
  // ones are squeezed (2 gives about 0.964).
  for (float& sample : out.data) sample = static_cast<float>(std::tanh(sample));
  return out;
}

void Normalise(Samples& samples, double peak) {
  float loudest = 0;
  for (const float sample : samples.data) loudest = std::max(loudest, std::abs(sample));
  // Leaves empty or silent sound as it is, so the scale never divides by zero.
  if (loudest <= 0) return;
  // For example, a loudest sample of 0.5 with a peak of 0.9 gives a scale of 1.8.
  const float scale = static_cast<float>(peak / loudest);
  for (float& sample : samples.data) sample *= scale;
}

std::vector<uint8_t> EncodeWav(const Samples& samples) {
  ByteWriter out;
  // Two bytes per mono 16-bit sample.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.data.size() * 2);
  out.Text("RIFF");
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8
  // for the data chunk header, then the samples.
  out.U32(36 + dataBytes);
  out.Text("WAVEfmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(1);  // mono
  out.U32(static_cast<uint32_t>(samples.rate));
  // Byte rate is the sample rate times the 2-byte block of one mono frame.
  out.U32(static_cast<uint32_t>(samples.rate * 2));
  out.U16(2);
  out.U16(16);
  out.Text("data");
  out.U32(dataBytes);
  for (const float sample : samples.data) {
    // A sample of 1.0 becomes 32767 and -1.0 becomes -32767. The int16_t cast carries negative
    // values into the U16 as their two's-complement bit pattern.
    out.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))));
  }
  return std::move(out.Bytes());
}

std::vector<uint8_t> EncodeOgg(const Samples& samples, float quality) {
  std::vector<uint8_t> bytes;
  vorbis_info info;
  vorbis_info_init(&info);
  // One channel. On failure nothing else has been set up yet, so clearing info is all the cleanup
  // needed.
  if (vorbis_encode_init_vbr(&info, 1, samples.rate, quality) != 0) {
    vorbis_info_clear(&info);
    return bytes;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5A554E44);  // a fixed serial: "ZUND"
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  const auto append = [&bytes](const ogg_page& p) {
    bytes.insert(bytes.end(), p.header, p.header + p.header_len);
    bytes.insert(bytes.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  constexpr size_t kChunk = 4096;
  size_t position = 0;
  bool ended = false;
  while (!ended) {
    // Feeds the encoder up to 4096 samples at a time. Once every sample has been passed on, count
    // becomes 0.
    const size_t count = std::min(kChunk, samples.data.size() - position);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      std::copy_n(samples.data.begin() + static_cast<std::ptrdiff_t>(position), count, buffer[0]);
    }
    // A count of 0 tells the encoder the input has ended, so it emits its final packets and marks
    // the last page as end of stream.
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    position += count;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          append(page);
          // The page carrying the end-of-stream flag stops the outer loop.
          if (ogg_page_eos(&page) != 0) ended = true;
        }
      }
    }
    // If the end was signalled but no end-of-stream page came out, the remaining pages are flushed
    // and the loop is ended anyway.
    if (count == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) append(page);
      ended = true;
    }
  }
  // Releases the encoder state in reverse order of its setup.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

}  // namespace Datakit
