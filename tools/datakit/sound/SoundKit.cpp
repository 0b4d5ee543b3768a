/*
 * Defines every sound effect as a list of synthesised tones and stores each as a packable WAV
 * file. Effects first builds a fixed table. It then generates interface sounds, whose kind comes
 * from keywords in their names and whose pitch comes from their index, and finally adds the looped
 * interface sounds and the guardian voices. AddSounds renders each effect at 22050 Hz for its
 * stated length, looped or not, normalises it to 0.8 and encodes it. In a reduced kit it skips all
 * but every sixteenth effect.
 */
#include "tools/datakit/sound/SoundKit.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/datakit/sound/Synth.h"

namespace Datakit {

namespace {

constexpr int kEffectRate = 22050;

// A tone gliding from one frequency to the other over its length; decay defaults to 8.
Tone Blip(Wave wave, double from, double to, double start, double length, double gain, double decay = 8) {
  Tone tone;
  tone.wave = wave;
  tone.startHz = from;
  tone.endHz = to;
  tone.start = start;
  tone.length = length;
  tone.gain = gain;
  tone.decay = decay;
  return tone;
}

// Filtered noise built on Blip, with both frequencies set to 1 and a cutoff added.
Tone Hiss(double cutoff, double start, double length, double gain, double decay = 10) {
  Tone tone = Blip(Wave::Noise, 1, 1, start, length, gain, decay);
  tone.cutoff = cutoff;
  return tone;
}

// A rising or falling run of notes, `step` seconds apart.
std::vector<Tone> Arpeggio(Wave wave, const std::vector<double>& notes, double step, double gain) {
  std::vector<Tone> tones;
  // Note i starts at i × step and lasts three steps, so up to three overlap. The win sound's four
  // notes, 0.12 apart, all start by 0.36 s and end by 0.72 s, inside its 1-second length.
  for (size_t i = 0; i < notes.size(); ++i) tones.push_back(Blip(wave, notes[i], notes[i], i * step, step * 3, gain, 7));
  return tones;
}

struct Effect {
  std::string name;
  // seconds is the rendered length; looped is passed to Render along with it.
  double seconds;
  bool looped;
  std::vector<Tone> tones;
};

std::vector<Effect> Effects() {
  const std::vector<double> major = {523.3, 659.3, 784.0, 1046.5};
  std::vector<Effect> effects = {
      {"sounds/collect_right", 0.35, false, Arpeggio(Wave::Triangle, {659.3, 987.8}, 0.07, 0.6)},
      {"sounds/collect_wrong", 0.4, false, {Blip(Wave::Square, 220, 150, 0, 0.35, 0.5, 5)}},
      {"sounds/switch", 0.12, false, {Blip(Wave::Triangle, 900, 500, 0, 0.08, 0.5, 30), Hiss(3000, 0, 0.05, 0.3, 60)}},
      {"sounds/cnock", 0.1, false, {Blip(Wave::Sine, 320, 180, 0, 0.08, 0.8, 40), Hiss(1500, 0, 0.03, 0.3, 90)}},
      {"sounds/defeat", 1.0, false, Arpeggio(Wave::Triangle, {392.0, 349.2, 311.1, 261.6}, 0.18, 0.5)},
      {"sounds/win", 1.0, false, Arpeggio(Wave::Triangle, major, 0.12, 0.5)},
      {"sounds/hit_metal_01", 0.4, false, {Blip(Wave::Sine, 1800, 1750, 0, 0.35, 0.4, 9), Blip(Wave::Sine, 2650, 2600, 0, 0.3, 0.25, 12)}},
      {"sounds/ball_bang", 0.3, false, {Hiss(2500, 0, 0.25, 0.8, 14), Blip(Wave::Sine, 150, 60, 0, 0.2, 0.6, 12)}},
      {"sounds/bomb", 0.7, false, {Hiss(900, 0, 0.6, 1.0, 6), Blip(Wave::Sine, 90, 40, 0, 0.5, 0.8, 6)}},
      {"sounds/coin_collect", 0.35, false, Arpeggio(Wave::Square, {987.8, 1318.5}, 0.06, 0.35)},
      {"sounds/spells/basket_up", 0.4, false, {Blip(Wave::Triangle, 300, 700, 0, 0.35, 0.5, 4)}},
      {"sounds/spells/basket_down", 0.4, false, {Blip(Wave::Triangle, 700, 300, 0, 0.35, 0.5, 4)}},
      {"sounds/spells/basket_change", 0.5, false, {Blip(Wave::Triangle, 400, 800, 0, 0.2, 0.4, 4), Blip(Wave::Triangle, 800, 400, 0.2, 0.25, 0.4, 4)}},
      {"sounds/boiling_water", 1.0, false, {Hiss(700, 0, 1.0, 0.5, 1.5), Blip(Wave::Sine, 200, 260, 0, 1.0, 0.2, 2)}},
      {"sounds/time_reverse", 0.8, false, {Blip(Wave::Saw, 1200, 200, 0, 0.75, 0.35, 1)}},
      {"sounds/ice_breaking", 0.5, false, {Hiss(6000, 0, 0.45, 0.7, 9), Blip(Wave::Sine, 2400, 1800, 0, 0.2, 0.3, 20)}},
      {"sounds/ice", 0.5, false, {Blip(Wave::Sine, 2000, 2600, 0, 0.45, 0.4, 6), Hiss(8000, 0, 0.3, 0.2, 10)}},
      {"sounds/unlock", 0.4, false, {Blip(Wave::Square, 600, 600, 0, 0.05, 0.4, 40), Blip(Wave::Triangle, 900, 1200, 0.08, 0.25, 0.5, 8)}},
      {"sounds/ice_bomb", 0.7, false, {Hiss(5000, 0, 0.6, 0.8, 5), Blip(Wave::Sine, 1500, 400, 0, 0.5, 0.4, 5)}},
      {"sounds/ice_damage_00", 0.25, false, {Hiss(7000, 0, 0.2, 0.6, 20)}},
      {"sounds/ice_damage_01", 0.25, false, {Hiss(5500, 0, 0.2, 0.6, 18), Blip(Wave::Sine, 2200, 2000, 0, 0.1, 0.3, 30)}},
      {"sounds/ice_damage_02", 0.25, false, {Hiss(4500, 0, 0.2, 0.6, 16), Blip(Wave::Sine, 1900, 1700, 0, 0.1, 0.3, 30)}},
      {"sounds/fog_bomb", 0.8, false, {Hiss(500, 0, 0.75, 0.8, 4)}},
      {"sounds/spells/hammer_spell_down", 0.6, false, {Blip(Wave::Sine, 120, 50, 0, 0.5, 1.0, 6), Hiss(6000, 0, 0.4, 0.5, 8)}},
      {"sounds/spells/slow_motion", 2.0, true, {Blip(Wave::Sine, 110, 110, 0, 2.0, 0.4, 0), Blip(Wave::Sine, 165, 165, 0, 2.0, 0.2, 0)}},
      {"sounds/fly_bees/01_fly_bees_looped", 1.0, true, {Blip(Wave::Saw, 180, 180, 0, 1.0, 0.3, 0), Blip(Wave::Saw, 182, 182, 0, 1.0, 0.3, 0)}},
      {"sounds/fly_bees/02_fly_bees_click", 0.15, false, {Blip(Wave::Square, 1200, 800, 0, 0.1, 0.4, 30)}},
      {"sounds/fly_bees/03_fly_bees_catch_say", 0.4, false, {Blip(Wave::Saw, 300, 500, 0, 0.35, 0.4, 5)}},
      {"sounds/bomb_miss", 0.4, false, {Hiss(600, 0, 0.35, 0.6, 8)}},
      {"sounds/bomb_fish", 0.6, false, {Hiss(1200, 0, 0.3, 0.5, 8), Blip(Wave::Sine, 400, 150, 0.05, 0.5, 0.5, 5)}},
      {"sounds/bomb_health", 0.5, false, Arpeggio(Wave::Sine, {523.3, 784.0}, 0.1, 0.5)},
      {"sounds/healing", 0.8, false, Arpeggio(Wave::Sine, {392.0, 523.3, 659.3, 784.0}, 0.12, 0.4)},
      {"sounds/boss_voices/boss_07_fly", 1.0, false, {Blip(Wave::Saw, 90, 140, 0, 0.9, 0.5, 1.5), Hiss(800, 0, 0.9, 0.3, 1.5)}},
  };
  // Interface sounds: each gets a pitch of its own, so no two sound alike.
  const std::vector<std::string> interface = {
      "004_wood_button_roll_in", "005_wood_button_roll_out", "006_wood_button_over", "007_wood_button_click",
      "008_paper_button_over", "009_paper_button_click", "010_stone_button_over", "011_stone_button_click",
      "012_paper_show", "013_game_field_show", "014_game_field_hide", "015_bonus_panel_show", "016_bonus_panel_hide",
      "017_side_panels_show", "018_side_panels_hide", "019_start_text", "020_win_text", "021_spell_book_show",
      "022_spell_book_hide", "023_spell_book_list", "024_bookmark_click", "027_medal_show", "028_spell_fly",
      "029_spell_get", "030_spell_use", "031_spell_show", "033_basket_full", "034_inc_life", "036_get_special_spell",
      "037_ball_death", "038_coin_death", "040_wow_01", "041_wow_02", "042_uhuuu_01", "044_ball_vanish",
      "045_blue_button_click", "046_blue_button_over", "047_map_star", "048_loading_bar_complete",
      "049_hall_of_fame_score", "050_glass"};
  for (size_t i = 0; i < interface.size(); ++i) {
    const std::string& name = interface[i];
    // The index climbs a semitone at a time through groups of twelve, and each group's base is
    // half of 300 Hz higher than the last. Index 0 gets 300 Hz, index 12 gets 450 Hz and index 13
    // about 477 Hz.
    const double pitch = 300 * std::pow(2.0, static_cast<double>(i % 12) / 12.0) * (1 + static_cast<double>(i / 12) * 0.5);
    std::vector<Tone> tones;
    // The first keyword found decides the kind, so a name holding both "over" and "click" would be
    // treated as a hover. Names matching no keyword get a rising three-note run.
    if (name.find("over") != std::string::npos) {
      tones = {Blip(Wave::Sine, pitch * 2, pitch * 2.2, 0, 0.06, 0.3, 30)};
    } else if (name.find("click") != std::string::npos) {
      tones = {Blip(Wave::Triangle, pitch, pitch * 0.7, 0, 0.08, 0.6, 30), Hiss(3000, 0, 0.03, 0.3, 80)};
    } else if (name.find("show") != std::string::npos || name.find("roll_in") != std::string::npos) {
      // For 004_wood_button_roll_in at index 0 this is a noise burst with a triangle rising from
      // 150 to 300 Hz; hiding sounds below fall over the same range.
      tones = {Hiss(1500, 0, 0.3, 0.4, 6), Blip(Wave::Triangle, pitch * 0.5, pitch, 0, 0.3, 0.3, 6)};
    } else if (name.find("hide") != std::string::npos || name.find("roll_out") != std::string::npos) {
      tones = {Hiss(1500, 0, 0.3, 0.4, 6), Blip(Wave::Triangle, pitch, pitch * 0.5, 0, 0.3, 0.3, 6)};
    } else if (name.find("wow") != std::string::npos || name.find("uhuuu") != std::string::npos) {
      tones = {Blip(Wave::Saw, pitch, pitch * 1.8, 0, 0.5, 0.4, 3)};
      // Cheer sounds glide up to 1.8 times their pitch under a 6 Hz vibrato.
      tones.back().vibratoHz = 6;
      tones.back().vibratoDepth = 0.03;
    } else if (name.find("death") != std::string::npos || name.find("vanish") != std::string::npos) {
      // Vanishing sounds drop to 0.4 of their pitch on a square wave.
      tones = {Blip(Wave::Square, pitch, pitch * 0.4, 0, 0.25, 0.35, 8)};
    } else {
      tones = Arpeggio(Wave::Triangle, {pitch * 2, pitch * 2.5, pitch * 3}, 0.07, 0.4);
    }
    // Every interface sound is rendered as 0.6 s, whatever its tones' lengths.
    effects.push_back({"sounds/interface/" + name, 0.6, false, tones});
  }
  // Loops held while something lasts: the score counting up, the fireworks, the pen typing.
  effects.push_back({"sounds/interface/025_scores_inc", 0.1, true, {Blip(Wave::Square, 1500, 1500, 0, 0.03, 0.3, 40)}});
  // Three noise bursts at 0, 0.45 and 0.75 s within a 1-second loop.
  effects.push_back({"sounds/interface/026_salute", 1.0, true,
                     {Hiss(2500, 0.0, 0.3, 0.6, 12), Hiss(3500, 0.45, 0.3, 0.5, 12), Hiss(2000, 0.75, 0.3, 0.4, 12)}});
  // Two ticks 0.1 s apart in a 0.2-second loop.
  effects.push_back({"sounds/interface/039_pen", 0.2, true, {Hiss(6000, 0, 0.04, 0.4, 60), Hiss(5000, 0.1, 0.04, 0.3, 60)}});
  // Guardian voices, lower for the bigger ones.
  for (int boss = 1; boss <= 7; ++boss) {
    // Guardian 1 gets 238 Hz and guardian 7 gets 106 Hz, 22 Hz lower per step.
    const double pitch = 260 - boss * 22;
    // Prefixing "0" yields the names boss_01 to boss_07.
    const std::string number = "0" + std::to_string(boss);
    Tone roar = Blip(Wave::Saw, pitch, pitch * 0.7, 0, 0.8, 0.5, 2);
    roar.vibratoHz = 9;
    roar.vibratoDepth = 0.05;
    // The roar falls to 0.7 of its pitch under a 9 Hz vibrato, over a soft hiss.
    effects.push_back({"sounds/boss_voices/boss_" + number + "_start", 1.0, false, {roar, Hiss(900, 0, 0.6, 0.2, 3)}});
    // The death cry falls from 1.2 to 0.3 times the pitch over 1.1 s.
    effects.push_back({"sounds/boss_voices/boss_" + number + "_death", 1.2, false,
                       {Blip(Wave::Saw, pitch * 1.2, pitch * 0.3, 0, 1.1, 0.5, 2), Hiss(600, 0, 1.0, 0.3, 2)}});
  }
  return effects;
}

}  // namespace

void AddSounds(Kit& kit) {
  const std::vector<Effect> effects = Effects();
  for (size_t i = 0; i < effects.size(); ++i) {
    const Effect& effect = effects[i];
    // A reduced kit keeps a handful of sounds, enough to exercise the encoders.
    if (kit.Subset() && i % 16 != 0) continue;
    // The effect's name is its file path without extension, and Render also receives it.
    Samples samples = Render(effect.tones, effect.seconds, kEffectRate, effect.looped, effect.name);
    Normalise(samples, 0.8);
    kit.Add(effect.name + ".wav", EncodeWav(samples), Storage::Packable);
  }
}

}  // namespace Datakit
