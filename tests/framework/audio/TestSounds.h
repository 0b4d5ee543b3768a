#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "framework/audio/SampleData.h"

namespace Quor::Testing {

// A sine tone; with two channels the right one is the left one inverted, so the sides can be told apart.
inline SampleData Sine(double hertz, uint32_t rate, uint16_t channels, int64_t frames,
                       double amplitude = 0.5) {
  SampleData sample;
  sample.channels = channels;
  sample.sampleRate = rate;
  for (int64_t i = 0; i < frames; ++i) {
    const double value = amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate);
    const auto left = static_cast<int16_t>(std::lround(value * 32767.0));
    sample.samples.push_back(left);
    if (channels == 2) sample.samples.push_back(static_cast<int16_t>(-left));
  }
  return sample;
}

inline void PutLittle(std::vector<uint8_t>& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutBig(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutText(std::vector<uint8_t>& out, const std::string& text) {
  for (const char c : text) out.push_back(static_cast<uint8_t>(c));
}

// A plain PCM WAV file: 16-bit samples, or 8-bit ones (the top byte of each, made unsigned).
inline std::vector<uint8_t> WavBytes(const SampleData& sample, uint16_t bits = 16) {
  std::vector<uint8_t> data;
  for (const int16_t value : sample.samples) {
    if (bits == 8)
      data.push_back(static_cast<uint8_t>((value >> 8) + 128));
    else
      PutLittle(data, static_cast<uint16_t>(value), 2);
  }
  const uint16_t blockAlign = static_cast<uint16_t>(sample.channels * bits / 8);
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  PutLittle(out, 36 + data.size(), 4);
  PutText(out, "WAVEfmt ");
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);
  PutLittle(out, sample.channels, 2);
  PutLittle(out, sample.sampleRate, 4);
  PutLittle(out, sample.sampleRate * blockAlign, 4);
  PutLittle(out, blockAlign, 2);
  PutLittle(out, bits, 2);
  PutText(out, "data");
  PutLittle(out, data.size(), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A Sun audio file around raw 8-bit samples in the given encoding (1 mu-law, 2 linear).
inline std::vector<uint8_t> AuBytes(const std::vector<uint8_t>& payload, uint32_t encoding, uint32_t rate,
                                    uint32_t channels) {
  std::vector<uint8_t> out;
  PutText(out, ".snd");
  PutBig(out, 24);
  PutBig(out, static_cast<uint32_t>(payload.size()));
  PutBig(out, encoding);
  PutBig(out, rate);
  PutBig(out, channels);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// The sample encoded as Ogg Vorbis (libvorbisenc, variable bit rate). With `pagePerChunk` every 1024
// frames end a page, so that even a short or very regular sound spans several.
inline std::vector<uint8_t> OggBytes(const SampleData& sample, float quality = 0.4f,
                                     bool pagePerChunk = false) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, sample.channels, static_cast<long>(sample.sampleRate), quality) != 0)
    std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  const auto append = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header;
  ogg_packet commentHeader;
  ogg_packet codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) append(page);

  const auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) append(page);
      }
    }
  };
  constexpr int64_t kChunk = 1024;
  for (int64_t at = 0; at < sample.Frames(); at += kChunk) {
    const int64_t count = std::min(kChunk, sample.Frames() - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (int64_t i = 0; i < count; ++i) {
      for (int c = 0; c < sample.channels; ++c) {
        buffer[c][i] = sample.samples[static_cast<size_t>((at + i) * sample.channels + c)] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
    while (pagePerChunk && ogg_stream_flush(&stream, &page) != 0) append(page);
  }
  // Zero frames written marks the end of the stream.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// The Ogg file with its last page claiming `granule` as the stream's length in frames, its checksum made
// good again, as a damaged or hostile file would come.
inline std::vector<uint8_t> WithLastGranule(std::vector<uint8_t> ogg, int64_t granule) {
  constexpr size_t kHeaderSize = 27;
  size_t last = 0;
  size_t bodySize = 0;
  for (size_t at = 0; at + kHeaderSize <= ogg.size(); at += kHeaderSize + ogg[at + 26] + bodySize) {
    last = at;
    bodySize = 0;
    for (size_t i = 0; i < ogg[at + 26]; ++i) bodySize += ogg[at + kHeaderSize + i];
  }
  for (size_t i = 0; i < 8; ++i)
    ogg[last + 6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i));
  const auto headerSize = static_cast<long>(kHeaderSize + ogg[last + 26]);
  ogg_page page{ogg.data() + last, headerSize, ogg.data() + last + static_cast<size_t>(headerSize),
                static_cast<long>(bodySize)};
  ogg_page_checksum_set(&page);
  return ogg;
}

}  // namespace Quor::Testing
