/*
 * Maps the numbered sound effects to files, plays them through the sound manager and holds the few
 * voices that loop while something lasts. FileOf works out a file from an id: the two ice-damage
 * ranges come from a formula and the rest from the name table. LoadFirstSounds and LoadLateSounds
 * load each id under that file, and Play later finds the voice by its id alone. Looping voices
 * live in pointer fields that StartLoop fills and StopLoop releases and nulls, and the destructor
 * stops all five. TickSlowMotion drives the slow-motion voice loaded in LoadLateSounds from a
 * request flag set since the previous tick.
 */
#include "game/app/GameSounds.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "framework/app/Random.h"
#include "framework/app/automation/Trace.h"

namespace {

struct NamedSound {
  int32_t id;
  const char* file;
};

// Ids outside both ice-damage ranges find their file here, and FileOf adds the sounds/ prefix, so
// kKnock loads sounds/cnock.
constexpr std::array kNamedSounds{
    NamedSound{CGameSounds::kCollectRight, "collect_right"},
    NamedSound{CGameSounds::kCollectWrong, "collect_wrong"},
    NamedSound{CGameSounds::kSwitch, "switch"},
    NamedSound{CGameSounds::kKnock, "cnock"},
    NamedSound{CGameSounds::kDefeat, "defeat"},
    NamedSound{CGameSounds::kWin, "win"},
    NamedSound{CGameSounds::kHitMetal, "hit_metal_01"},
    NamedSound{CGameSounds::kBallBang, "ball_bang"},
    NamedSound{CGameSounds::kBomb, "bomb"},
    NamedSound{CGameSounds::kCoinCollect, "coin_collect"},
    NamedSound{CGameSounds::kBasketUp, "spells/basket_up"},
    NamedSound{CGameSounds::kBasketDown, "spells/basket_down"},
    NamedSound{CGameSounds::kBasketChange, "spells/basket_change"},
    NamedSound{CGameSounds::kBoilingWater, "boiling_water"},
    NamedSound{CGameSounds::kTimeReverse, "time_reverse"},
    NamedSound{CGameSounds::kIceBreaking, "ice_breaking"},
    NamedSound{CGameSounds::kIce, "ice"},
    NamedSound{CGameSounds::kUnlock, "unlock"},
    NamedSound{CGameSounds::kIceBomb, "ice_bomb"},
    NamedSound{CGameSounds::kFogBomb, "fog_bomb"},
    NamedSound{CGameSounds::kHammerDown, "spells/hammer_spell_down"},
    NamedSound{CGameSounds::kWoodButtonOver, "interface/006_wood_button_over"},
    NamedSound{CGameSounds::kWoodButtonClick, "interface/007_wood_button_click"},
    NamedSound{CGameSounds::kPaperButtonOver, "interface/008_paper_button_over"},
    NamedSound{CGameSounds::kPaperButtonClick, "interface/009_paper_button_click"},
    NamedSound{CGameSounds::kScoresIncrease, "interface/025_scores_inc"},
    NamedSound{CGameSounds::kSalute, "interface/026_salute"},
};

// The ice-damage rotation and the random ones share three recordings.
constexpr int32_t kRandomIceDamageCount = 9;

}  // namespace

CGameSounds::CGameSounds(Quor::SoundManager* soundManager) : manager(soundManager) {}

CGameSounds::~CGameSounds() {
  for (Quor::SoundInstance** loop : {&scoreCountB, &scoreCountA, &salute, &pen, &slowMotion}) StopLoop(*loop);
}

std::string CGameSounds::FileOf(int32_t id) {
  // All ten rotation ids share one recording, so the rotation changes the id but not the file.
  if (id >= kFirstIceDamage && id <= kLastIceDamage) return "sounds/ice_damage_01";
  if (id >= kFirstRandomIceDamage && id <= kLastRandomIceDamage) {
    char name[32];
    // The remainder of the id picks the recording, padded to two digits: 31 % 3 = 1 gives
    // sounds/ice_damage_01, and 29 gives sounds/ice_damage_02.
    std::snprintf(name, sizeof name, "sounds/ice_damage_%.2i", static_cast<int>(id % 3));
    return name;
  }
  const auto named = std::find_if(kNamedSounds.begin(), kNamedSounds.end(),
                                  [id](const NamedSound& sound) { return sound.id == id; });
  // An id that is in neither range nor the table gets an empty name, and LoadIds still passes it
  // to the manager.
  return named == kNamedSounds.end() ? std::string() : std::string("sounds/") + named->file;
}

void CGameSounds::LoadIds(std::initializer_list<int32_t> ids) {
  // Without a manager nothing loads, and the playing and looping methods return early in the same
  // way.
  if (manager == nullptr) return;
  for (const int32_t id : ids) manager->LoadSound(id, FileOf(id));
}

void CGameSounds::LoadFirstSounds() {
  // The bare numbers are enum values written out: 4..12 are kDefeat..kBasketChange, 13..16 are
  // kBoilingWater..kIce, and 41..46 are the interface sounds.
  LoadIds({kCollectRight, kCollectWrong, kKnock, kSwitch, 4, 5, 6, 7, 8, 9, 10, 11, 12, kHammerDown, 13, 14, 15, 16,
           41, 42, 43, 44, 45, 46});
  LoadIds({29, 30, 31, 32, 33, 34, 35, 36, 37, 38});
  LoadIds({19, 20, 21, 22, 23, 24, 25, 26, 27, 28});
}

void CGameSounds::LoadLateSounds() {
  LoadIds({kUnlock, kIceBomb, kFogBomb});
  // Slow motion is loaded by path, not by number, so its voice is kept in slowMotion for
  // TickSlowMotion to adjust. A negative id leaves the field null.
  if (manager == nullptr) return;
  const int32_t id = manager->LoadSound(kSlowMotionSound);
  slowMotion = id < 0 ? nullptr : manager->GetSoundInstance(id);
}

void CGameSounds::Play(int32_t id) {
  // The trace event comes before the manager check, so automation records every requested sound
  // even when no audio runs.
  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["id"] = id;
  Quor::Trace::Event("game_sound", fields);
  if (manager == nullptr) return;
  if (Quor::SoundInstance* voice = manager->GetSoundInstance(id)) voice->Play(false, true);
}

void CGameSounds::PlayFile(const std::string& path) {
  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["file"] = path;
  Quor::Trace::Event("game_sound", fields);
  if (manager == nullptr) return;
  const int32_t id = manager->LoadSound(path);
  // A negative id from LoadSound means the file could not be loaded; it is traced as file_missing
  // and nothing plays.
  if (id < 0) {
    Quor::JsonValue missing = Quor::JsonValue::MakeObject();
    missing["kind"] = "sound";
    missing["path"] = path;
    Quor::Trace::Event("file_missing", missing);
    return;
  }
  if (Quor::SoundInstance* voice = manager->GetSoundInstance(id)) voice->Play(false, true);
}

void CGameSounds::PlayNextIceDamage() {
  // The id advances before playing, so from the initial 19 the first call plays 20, and after 28
  // it wraps back to 19.
  iceDamageRotation = iceDamageRotation >= kLastIceDamage ? kFirstIceDamage : iceDamageRotation + 1;
  Play(iceDamageRotation);
}

void CGameSounds::PlayRandomIceDamage() { Play(kFirstRandomIceDamage + Quor::Rand(kRandomIceDamageCount)); }

Quor::SoundInstance* CGameSounds::StartLoop(int32_t id) {
  if (manager == nullptr) return nullptr;
  Quor::SoundInstance* voice = manager->GetSoundInstance(id);
  // This uses Play(true, false) where the one-shot effects use Play(false, true). The voice is
  // returned so that the caller can keep it for StopLoop.
  if (voice != nullptr) voice->Play(true, false);
  return voice;
}

Quor::SoundInstance* CGameSounds::StartLoop(const std::string& path) {
  if (manager == nullptr) return nullptr;
  const int32_t id = manager->LoadSound(path);
  return id < 0 ? nullptr : StartLoop(id);
}

// The field is taken by reference so it can be nulled after release, which makes a second stop of
// the same field return at the null check.
void CGameSounds::StopLoop(Quor::SoundInstance*& loop) {
  if (loop == nullptr) return;
  loop->Release();
  loop = nullptr;
}

void CGameSounds::StartPen() {
  // The pen starts only when no pen voice is held, so repeated calls keep one voice. The score
  // counts and the salute instead release their old voice and start again.
  if (pen == nullptr) pen = StartLoop(kPenSound);
}
void CGameSounds::StopPen() { StopLoop(pen); }
void CGameSounds::StartScoreCountA() {
  StopLoop(scoreCountA);
  scoreCountA = StartLoop(kScoresIncrease);
}
void CGameSounds::StopScoreCountA() { StopLoop(scoreCountA); }
void CGameSounds::StartScoreCountB() {
  StopLoop(scoreCountB);
  scoreCountB = StartLoop(kScoresIncrease);
}
void CGameSounds::StopScoreCountB() { StopLoop(scoreCountB); }
void CGameSounds::StartSalute() {
  StopLoop(salute);
  salute = StartLoop(kSalute);
}
void CGameSounds::StopSalute() { StopLoop(salute); }

Quor::SoundInstance* CGameSounds::CreateBeesSound() {
  if (manager == nullptr) return nullptr;
  const int32_t id = manager->LoadSound(kBeesSound);
  return id < 0 ? nullptr : manager->GetSoundInstance(id);
}

void CGameSounds::TickSlowMotion(int32_t tickMs) {
  // While requested, the fade moves toward full, and otherwise toward zero, clamped to 0..1000.
  // With 16 ms ticks a steady request reaches full volume after 63 ticks (1008 clamped to 1000).
  slowMotionMs = std::clamp(slowMotionMs + (slowMotionRequested ? tickMs : -tickMs), 0, kSlowMotionFadeMs);
  // A request lasts one tick only, so the caller must ask every tick to keep the sound rising or
  // at full volume.
  slowMotionRequested = false;
  if (slowMotion == nullptr) return;
  // The volume is set before the play check, so a voice starting now begins at this tick's level,
  // for example 16 / 1000 = 0.016.
  slowMotion->SetVolume(GetSlowMotionVolume());
  // The loop starts once the fade leaves zero and stops only when it is back at zero, so it keeps
  // playing quietly through the fade-out.
  if (slowMotionMs > 0 && !slowMotion->IsPlaying()) {
    slowMotion->Play(true, false);
  } else if (slowMotionMs == 0 && slowMotion->IsPlaying()) {
    slowMotion->Stop();
  }
}
