#pragma once

// Names and numbers that the game code and the data kit generator (tools/datakit) must both use.
// Every other file name comes from the formats themselves or from the data files; these are the few
// the game asks for by a name of our own choosing, so both sides include this one header.

namespace KitNames {

// Life gained and lost on the field: frame sequences (printf pattern, frames 1..count).
inline constexpr const char* kLifeGainFrames = "images/hud/lives/life_gain/life_gain_%.4i";
inline constexpr const char* kLifeLossFrames = "images/hud/lives/life_loss/life_loss_%.4i";
inline constexpr int kLifeFrameCount = 20;

// The tube over a spawn point rests on "images/tube" and plays these frames when a ball drops.
inline constexpr const char* kTubeDropFrames = "images/tube_drop/tube_drop_%.4i";
inline constexpr int kTubeDropFrameCount = 10;

// A spell sitting in a bonus slot or flying to a button is drawn with its button picture
// (this folder + the spell's image name), and a flying spell trails this particle system.
inline constexpr const char* kSpellIconFolder = "images/hud/buttons/";
inline constexpr const char* kFlyingSpellTrail = "fly_fog";

// The floating text of a lost life: a game text of its own.
inline constexpr int kLostLifeTextId = 95;

// The message that tells the player the progress could not be saved: its caption and its text.
inline constexpr int kSaveFailedCaptionTextId = 85;
inline constexpr int kSaveFailedTextId = 86;

// The HUD value labels of the side panels (text ids 40, 42, 43, 44, 45 in this order).
inline constexpr int kLivesLabelTextId = 40;
inline constexpr int kCoinsLabelTextId = 42;
inline constexpr int kTimeLabelTextId = 43;
inline constexpr int kScoreLabelTextId = 44;
inline constexpr int kLevelLabelTextId = 45;

// The two board-level particle systems are short flourishes when a board is built, in the lower
// corners of the frame, where they hide nothing of the field.
inline constexpr int kRedSmokeX = 60;
inline constexpr int kRedSmokeY = 560;
inline constexpr int kFireX = 740;
inline constexpr int kFireY = 560;

}  // namespace KitNames
