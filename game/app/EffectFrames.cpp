/*
 * Builds the shared effect frames from a fixed table of numbered picture sequences. Load walks the
 * table, loads each range through the given image getter and stores the frames under the
 * sequence's name, where Get finds them. CountFrames totals what loaded, and Clear drops it all.
 */
#include "game/app/EffectFrames.h"

#include "game/app/FrameSequence.h"

CEffectFrames gEffectFrames;

const std::vector<CEffectFrames::Sequence>& CEffectFrames::Sequences() {
  // Built once, on the first call; each range is inclusive, so 0 to 15 asks for sixteen pictures
  // and 1 to 30 for thirty.
  static const std::vector<Sequence> sequences{
      {"explosion_small", "images/effects/explosion_small/exp_small_%.4d", 0, 15},
      {"exp_red", "images/effects/exp_red/exp_red_%.4d", 0, 30},
      {"exp_green", "images/effects/exp_green/exp_green_%.4d", 0, 30},
      {"exp_blue", "images/effects/exp_blue/exp_blue_%.4d", 0, 30},
      {"exp_yellow", "images/effects/exp_yellow/exp_yellow_%.4d", 0, 30},
      {"explosion_health", "images/effects/explosion_health/exp_health_%.4d", 0, 15},
      {"freeze_explosion", "images/effects/freeze_explosion/freeze_exp_%.4d", 0, 15},
      {"freeze_brick_left_explosion",
       "images/effects/freeze_brick_left_explosion/freeze_brick_left_explosion_%.4d", 0, 20},
      {"freeze_brick_right_explosion",
       "images/effects/freeze_brick_right_explosion/freeze_brick_right_explosion_%.4d", 0, 20},
      {"ball_ice_explosion", "images/effects/ball_ice_explosion/ball_ice_explosion_%.4d", 0, 15},
      {"ball_fog_explosion", "images/effects/ball_fog_explosion/ball_fog_explosion_%.4d", 0, 15},
      {"ball_ice_radial_wave", "images/effects/ball_ice_radial_wave/ball_ice_radial_wave_%.4d", 1, 30},
      {"ball_fog_radial_wave", "images/effects/ball_fog_radial_wave/ball_fog_radial_wave_%.4d", 1, 30},
      {"ball_fog", "images/effects/ball_fog/ball_fog_%.4d", 1, 30},
      {"hammer_radial_wave", "images/effects/hammer_radial_wave/hammer_radial_wave_%.4d", 1, 50},
      {"ball_bomb", "images/balls/ball_bomb/ball_bomb_%.4d", 1, 10},
      {"ball_health", "images/balls/ball_health/ball_health_%.4d", 1, 10},
  };
  return sequences;
}

void CEffectFrames::Load(const ImageGetter& getImage) {
  for (const Sequence& sequence : Sequences()) {
    // Assignment replaces any list already under the name, so a second Load does not double the
    // frames.
    frames[sequence.name] = LoadFrameSequence(getImage, sequence.pattern, sequence.first, sequence.last);
  }
}

const std::vector<Quor::DDImage*>& CEffectFrames::Get(const std::string& name) const {
  // An unknown name gets this empty list, which callers can loop over without a check.
  static const std::vector<Quor::DDImage*> kNone;
  const auto found = frames.find(name);
  return found == frames.end() ? kNone : found->second;
}

int32_t CEffectFrames::CountFrames() const {
  int32_t total = 0;
  // Counts only pictures that loaded; a sequence whose files all failed adds 0.
  for (const auto& [name, list] : frames) total += static_cast<int32_t>(list.size());
  return total;
}
