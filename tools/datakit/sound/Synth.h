#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Datakit {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One sounding part of an effect or a tune: a waveform gliding from one pitch to another under an
// attack-then-exponential-decay envelope. Noise is low-passed at `cutoff` hertz.
struct Tone {
  Wave wave = Wave::Sine;
  double startHz = 440;
  double endHz = 440;
  double start = 0;   // seconds
  double length = 0.2;
  double attack = 0.005;
  double decay = 6;   // envelope falls by e every 1/decay seconds; 0 holds it level
  double gain = 0.5;
  double cutoff = 4000;
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the pitch
};

// Mono samples in -1..1 at `rate` hertz.
struct Samples {
  int rate = 22050;
  std::vector<float> data;
};

// Mixes the tones into `seconds` of sound. With `looped`, whatever rings past the end wraps around to
// the start, so the sound repeats without a seam.
Samples Render(const std::vector<Tone>& tones, double seconds, int rate, bool looped, const std::string& seed);

// Scales the loudest sample to `peak`.
void Normalise(Samples& samples, double peak);

std::vector<uint8_t> EncodeWav(const Samples& samples);
// Ogg Vorbis at the given quality (0..1); empty on failure. The stream serial is fixed, so the same
// samples always give the same bytes.
std::vector<uint8_t> EncodeOgg(const Samples& samples, float quality);

}  // namespace Datakit
