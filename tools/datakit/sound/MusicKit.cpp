/*
 * Composes and encodes the game's music from seven track recipes. AddMusic picks a bar count per
 * track, and Compose turns the recipe into timed tones: bass, pad, melody and optional drums.
 * Render, Normalise and EncodeOgg then turn those into a Vorbis file written straight to disk. A
 * track whose encoding yields nothing is reported through kit.Fail and skipped, and the other
 * tracks still finish.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/datakit/core/Random.h"
#include "tools/datakit/sound/SoundKit.h"
#include "tools/datakit/sound/Synth.h"

namespace Datakit {

namespace {

constexpr int kMusicRate = 22050;

struct Track {
  std::string path;
  double bpm;
  int root;  // MIDI note of the key
  bool minor;
  std::vector<int> chords;  // scale degrees (0-based), one per bar
  Wave lead;
  bool drums;
};

// MIDI 69 is 440 Hz and each step is a semitone, so 60 gives about 261.6 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int ScaleNote(int root, bool minor, int degree) {
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  // Floor division keeps the step within 0 to 6 for negative degrees. Degree -1 gives octave -1
  // and step 6, the scale's seventh one octave down; degree 9 gives octave 1 and step 2.
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  const int step = degree - octave * 7;
  return root + 12 * octave + (minor ? kMinor[step] : kMajor[step]);
}

Tone Note(Wave wave, int midi, double start, double length, double gain, double decay) {
  Tone tone;
  tone.wave = wave;
  tone.startHz = tone.endHz = NoteHz(midi);
  tone.start = start;
  tone.length = length;
  tone.gain = gain;
  tone.decay = decay;
  tone.attack = 0.01;
  return tone;
}

// Bass on the chord roots, a soft pad, a stepwise melody drawn from the scale and light drums. The
// track's last bar leads back into its first, and notes ringing past the end wrap to the start.
std::vector<Tone> Compose(const Track& track, int bars) {
  const double beat = 60.0 / track.bpm;
  Random random(track.path);
  std::vector<Tone> tones;
  // The melody's scale degree carries over from bar to bar, starting at 7, the root an octave up.
  int melody = 7;
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = track.chords[static_cast<size_t>(bar) % track.chords.size()];
    const double barStart = bar * 4 * beat;
    for (int half = 0; half < 2; ++half) {
      tones.push_back(Note(Wave::Triangle, ScaleNote(track.root - 12, track.minor, chord), barStart + half * 2 * beat, 2 * beat, 0.35, 1.5));
    }
    for (const int third : {0, 2, 4}) {
      tones.push_back(Note(Wave::Sine, ScaleNote(track.root, track.minor, chord + third), barStart, 4 * beat, 0.12, 0.4));
    }
    for (int step = 0; step < 8; ++step) {
      // A zero from Below(4) leaves this eighth note silent.
      if (random.Below(4) == 0) continue;
      melody = std::clamp(melody + random.Below(5) - 2, 3, 12);
      // Strong beats land on chord tones.
      if (step % 4 == 0) melody = chord + 7 + 2 * random.Below(2);
      tones.push_back(Note(track.lead, ScaleNote(track.root, track.minor, melody), barStart + step * beat / 2, beat * 0.9, 0.22, 3));
    }
    if (!track.drums) continue;
    for (int b = 0; b < 4; ++b) {
      // The kick sweeps from 140 to 45 Hz, overriding the 40 given to Note; beats one and three
      // are louder.
      Tone kick = Note(Wave::Sine, 40, barStart + b * beat, 0.2, b % 2 == 0 ? 0.6 : 0.35, 14);
      kick.startHz = 140;
      kick.endHz = 45;
      tones.push_back(kick);
      Tone hat;
      hat.wave = Wave::Noise;
      hat.cutoff = 7000;
      hat.start = barStart + b * beat + beat / 2;
      hat.length = 0.05;
      hat.gain = 0.15;
      hat.decay = 60;
      tones.push_back(hat);
    }
  }
  return tones;
}

}  // namespace

void AddMusic(Kit& kit) {
  const std::vector<Track> tracks = {
      {"music/menu_theme.ogg", 96, 60, false, {0, 5, 3, 4, 0, 5, 3, 4}, Wave::Triangle, false},
      {"music/play_01.ogg", 112, 62, false, {0, 3, 4, 0, 5, 3, 4, 4}, Wave::Square, true},
      {"music/play_02.ogg", 118, 57, true, {0, 5, 6, 4, 0, 3, 6, 4}, Wave::Triangle, true},
      {"music/play_03.ogg", 126, 64, true, {0, 3, 5, 4, 0, 6, 5, 4}, Wave::Square, true},
      {"music/boss.ogg", 136, 52, true, {0, 0, 5, 4, 0, 0, 6, 4}, Wave::Saw, true},
      {"sounds/interface/win_melody.ogg", 120, 60, false, {0, 3, 4, 0}, Wave::Triangle, false},
      {"sounds/interface/defeat_melody.ogg", 80, 57, true, {0, 5, 3, 4}, Wave::Sine, false},
  };
  for (const Track& track : tracks) {
    // Full tracks play their chord list twice: the menu theme's 8 chords give 16 bars, and at 96
    // bpm that is 16 × 4 × 60 / 96 = 40 seconds.
    const int bars = kit.Subset() ? 1 : static_cast<int>(track.chords.size()) * 2;
    const double seconds = bars * 4 * 60.0 / track.bpm;
    Samples samples = Render(Compose(track, bars), seconds, kMusicRate, true, track.path);
    Normalise(samples, 0.7);
    std::vector<uint8_t> ogg = EncodeOgg(samples, 0.2f);
    if (ogg.empty()) {
      kit.Fail(track.path, "Vorbis encoding failed");
      continue;
    }
    // The music library streams real files, so music never goes into the archive.
    kit.Add(track.path, std::move(ogg), Storage::Disk);
  }
}

}  // namespace Datakit
