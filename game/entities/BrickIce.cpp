#include "game/entities/BrickIce.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/graphics/DDImage.h"
#include "game/data/LevelDefinition.h"
#include "game/entities/BrickHost.h"
#include "game/entities/detail/EntityParts.h"

namespace {

constexpr int32_t kIceBreakingSound = 15;
constexpr int kFormingFrames = 16;
constexpr int kCrackFrames = 4;
// Ice forms at 25 frames per second; the clock of its forming stops on the last frame.
constexpr int32_t kFrameRate = 25;
constexpr int32_t kFormingTime = (kFormingFrames - 1) * kCentiticksPerSecond / kFrameRate;
// A click on ice of an ice wave cracks it only up to here; a brick whose ice is this far gone turns
// again, though the last pieces still show.
constexpr int32_t kLastClickableLevel = CentiticksFromSeconds(14.35f);
// A crack that takes the ice this far counts as breaking it.
constexpr int32_t kBreakingCrack = CentiticksFromSeconds(13.9f);
// Clicks on automatic ice: the first crack sits just past the first stage, the last one a little past
// breaking.
constexpr int32_t kAutoFirstCrack = CentiticksFromSeconds(10.01f);
constexpr int32_t kAutoCrackCap = CentiticksFromSeconds(14.1f);
// An ice wave reaches bricks closer than this, and its ice takes hold after distance / speed seconds.
constexpr float kIceWaveReach = 75.0f;
constexpr float kIceWaveSpeed = 50.0f;
// While the brick turns, freezing waits just short of taking hold: half a tick.
constexpr int32_t kHeldFreezeDelay = kCentiticksPerTick / 2;
// A hammer wave reaches ice this far away and takes distance / kHammerFalloff stages off what is
// left.
constexpr float kHammerReach = 200.0f;
constexpr float kHammerFalloff = 300.0f;
// No automatic ice is on its way.
constexpr int32_t kNoAutoFreeze = -1;

std::string Numbered(const char* pattern, int number) {
  char path[160];
  std::snprintf(path, sizeof path, pattern, number);
  return path;
}

// The crack stage a level shows: 1 to 5 from the first crack to broken, 0 before.
int32_t DamageStageOf(int32_t level, int32_t current) {
  for (int32_t stage = 5; stage >= 1; --stage) {
    if (level >= CBrickIce::kFirstCrack + (stage - 1) * CBrickIce::kStage) return stage;
  }
  return current;
}

}  // namespace

CBrickIce::CBrickIce(CBrick& owner, BrickHost& brickHost)
    : brick(owner),
      host(brickHost),
      left(LoadFrames(brickHost, "left")),
      right(LoadFrames(brickHost, "right")) {}

CBrickIce::CFrames CBrickIce::LoadFrames(BrickHost& host, const char* side) {
  const std::string forming =
      std::string("images/effects/freeze_brick_") + side + "/freeze_brick_" + side + "_%.4d";
  const std::string cracks =
      std::string("images/effects/freeze_brick_") + side + "_damage/freeze_brick_" + side + "_damage_%.2d";
  CFrames frames;
  for (int i = 0; i < kFormingFrames; ++i)
    frames.forming.push_back(host.GetImage(Numbered(forming.c_str(), i)));
  for (int i = 0; i < kCrackFrames; ++i) frames.cracks.push_back(host.GetImage(Numbered(cracks.c_str(), i)));
  return frames;
}

void CBrickIce::Update(int32_t speedPercent, bool turning, bool leansLeft) {
  UpdateAutoFreeze(speedPercent, turning, leansLeft);
  UpdateWaveFreeze(speedPercent, leansLeft);
  UpdateFreezeDelay(speedPercent, turning);
}

void CBrickIce::AdvanceForming(int32_t speedPercent) {
  formingTime = std::min(formingTime + speedPercent, kFormingTime);
}

int32_t CBrickIce::NextAutoFreezeDelay() {
  const CCarriedLevelValues& carried = host.GetCarriedValues();
  const float earliest = carried.autoFreezeTimeMin;
  const float drawn = earliest + host.RandFloat(std::max(0.0f, carried.autoFreezeTimeMax - earliest));
  // A negative or broken span gives a delay that never runs out: the ice stays away.
  return drawn >= 0.0f ? CentiticksFromSeconds(drawn) : kNoAutoFreeze;
}

void CBrickIce::UpdateAutoFreeze(int32_t speedPercent, bool turning, bool leansLeft) {
  if (autoFrozen) {
    AdvanceForming(speedPercent);
    if (iceLevel >= kBroken) {
      iceLevel += speedPercent;
      Break(leansLeft, false);
    }
    if (iceLevel > kGone) {
      autoFrozen = false;
      formingTime = 0;
      autoFreezeDelay = NextAutoFreezeDelay();
    }
  }
  if (freezePending && !turning) {
    formingTime = 0;
    autoFrozen = true;
    iceLevel = 0;
    freezePending = false;
    // Every freeze breaks with its own sound and animation.
    iceBroken = false;
  }
  if (!frozen && !autoFrozen && autoFreezeDelay >= 0) {
    autoFreezeDelay -= speedPercent;
    if (autoFreezeDelay <= 0) {
      freezePending = true;
      autoFreezeDelay = kNoAutoFreeze;
    }
  }
}

void CBrickIce::UpdateWaveFreeze(int32_t speedPercent, bool leansLeft) {
  if (!frozen) return;
  // Ice of a wave thaws by itself: 10 s to the first crack, 14 s to breaking.
  iceLevel += speedPercent;
  AdvanceForming(speedPercent);
  if (iceLevel >= kBroken) Break(leansLeft, hammered);
  damageStage = DamageStageOf(iceLevel, damageStage);
  if (damageStage > lastDamageStage) {
    if (clickedIce) {
      host.PlayNextIceDamage();
      clickedIce = false;
    } else {
      host.PlayRandomIceDamage();
    }
  }
  lastDamageStage = damageStage;
  if (iceLevel > kGone) {
    hammered = false;
    frozen = false;
  }
}

void CBrickIce::UpdateFreezeDelay(int32_t speedPercent, bool turning) {
  if (freezeDelay <= 0) return;
  freezeDelay -= speedPercent;
  if (turning) freezeDelay = kHeldFreezeDelay;
  if (freezeDelay <= 0) {
    iceLevel = 0;
    frozen = true;
    formingTime = 0;
    damageStage = 0;
    lastDamageStage = 0;
    iceBroken = false;
  }
}

void CBrickIce::Break(bool leansLeft, bool shattered) {
  if (iceBroken) return;
  iceBroken = true;
  host.PlaySound(kIceBreakingSound);
  host.OnIceBroken(brick, leansLeft, shattered);
}

bool CBrickIce::TakeClick() {
  if (frozen && iceLevel <= kLastClickableLevel) {
    // The crack sound follows from the update, when the crack stage rises.
    clickedIce = true;
    if (iceLevel < kFirstCrack) {
      iceLevel = kFirstCrack;
      host.OnIceCracked(brick, false);
    } else if (iceLevel < kBroken) {
      iceLevel = std::min(iceLevel + kStage, kBroken);
      host.OnIceCracked(brick, iceLevel >= kBreakingCrack);
    }
    return true;
  }
  if (autoFrozen) {
    if (iceLevel < kFirstCrack) {
      host.OnIceCracked(brick, false);
      iceLevel = kAutoFirstCrack;
    } else if (iceLevel < kBroken) {
      iceLevel = std::min(iceLevel + kStage, kAutoCrackCap);
      host.OnIceCracked(brick, iceLevel >= kBreakingCrack);
    }
    host.PlayNextIceDamage();
    return true;
  }
  return false;
}

void CBrickIce::StartAutoFreeze() {
  autoFrozen = true;
  iceBroken = false;
}

void CBrickIce::ProbeIceWave(float distance) {
  if (!frozen && !autoFrozen && distance < kIceWaveReach) {
    freezeDelay = CentiticksFromSeconds(distance / kIceWaveSpeed);
  }
}

bool CBrickIce::ProbeHammerWave(float distance) {
  // Written so that a NaN distance reaches nothing.
  if (!frozen || !(distance <= kHammerReach)) return false;
  const int32_t cracked = kBroken - CentiticksFromSeconds(distance / kHammerFalloff);
  if (iceLevel < cracked) {
    iceLevel = cracked;
    hammered = true;
  }
  return true;
}

Quor::DDImage* CBrickIce::Picture(float angle) const {
  const CFrames& frames = angle < 0.0f ? left : right;
  if (iceLevel <= kFirstCrack) {
    if (frames.forming.empty()) return nullptr;
    // Held on the last frame once the ice has formed.
    const auto last = static_cast<int32_t>(frames.forming.size()) - 1;
    const int32_t frame = std::min(formingTime * kFrameRate / kCentiticksPerSecond, last);
    return frames.forming[static_cast<size_t>(frame)];
  }
  if (iceLevel < kBroken && !frames.cracks.empty()) {
    const auto last = static_cast<int32_t>(frames.cracks.size()) - 1;
    return frames.cracks[static_cast<size_t>(std::min((iceLevel - kFirstCrack) / kStage, last))];
  }
  return nullptr;
}

void CBrickIce::Draw(Quor::Graphics& g, float x, float y, float angle) const {
  if (!frozen && !autoFrozen) return;
  DrawCentred(g, Picture(angle), x, y, {.angle = angle});
}
