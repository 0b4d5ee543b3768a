#pragma once

#include <cstdint>
#include <vector>

#include "game/app/FrameTime.h"

namespace Quor {
class DDImage;
class Graphics;
}  // namespace Quor

class BrickHost;
class CBrick;

// The ice on one brick. An ice wave freezes a brick after a delay; that ice thaws by itself, clicks
// crack it and a hammer wave can break it. The level's automatic freezing comes back again and again
// after a random delay; that ice never thaws, only clicks crack it. While the ice holds, the brick
// cannot turn.
//
// The ice level tells the whole story: 0 to 10 the ice forms and holds, 10 to 14 the four crack
// stages, 14 broken, 14.85 gone. It counts centiticks, since ice of an ice wave thaws by a second of
// level every second; a crack stage is a second of level.
class CBrickIce {
 public:
  static constexpr int32_t kStage = kCentiticksPerSecond;
  static constexpr int32_t kFirstCrack = 10 * kStage;
  static constexpr int32_t kBroken = 14 * kStage;
  static constexpr int32_t kGone = CentiticksFromSeconds(14.85f);

  CBrickIce(CBrick& brick, BrickHost& host);

  // One tick at game speed `speedPercent`. `turning`: the brick has not reached its target angle yet;
  // `leansLeft`: its angle is negative (the ice pictures and the break animation follow the lean).
  void Update(int32_t speedPercent, bool turning, bool leansLeft);

  // Freezing is about to take hold: the brick must not turn now.
  bool HoldsTurning() const { return freezeDelay > 0 || freezePending; }
  // A magnet may flip an automatically frozen brick, not one an ice wave froze.
  bool HoldsFlip() const { return HoldsTurning() || frozen; }
  // A click on the brick; true when the ice took it (a crack), false when the brick may turn.
  bool TakeClick();

  void StartAutoFreeze();
  // An ice wave `distance` pixels away; unfrozen ice within reach freezes after a delay.
  void ProbeIceWave(float distance);
  // A hammer wave `distance` pixels away; true when it reached ice an ice wave made.
  bool ProbeHammerWave(float distance);

  bool IsBlocking() const { return (frozen || autoFrozen) && iceLevel < kBroken; }
  bool IsFrozen() const { return frozen; }
  bool IsAutoFrozen() const { return autoFrozen; }
  // In centiticks; see the class comment.
  int32_t GetLevel() const { return iceLevel; }

  // The ice picture over the brick centred at (x, y), turned like the brick.
  void Draw(Quor::Graphics& g, float x, float y, float angle) const;

 private:
  struct CFrames {
    std::vector<Quor::DDImage*> forming;
    std::vector<Quor::DDImage*> cracks;
  };

  void UpdateAutoFreeze(int32_t speedPercent, bool turning, bool leansLeft);
  void UpdateWaveFreeze(int32_t speedPercent, bool leansLeft);
  void UpdateFreezeDelay(int32_t speedPercent, bool turning);
  void AdvanceForming(int32_t speedPercent);
  // The delay before automatic ice returns, drawn from the level's span.
  int32_t NextAutoFreezeDelay();
  // The break sound and animation, once per freeze.
  void Break(bool leansLeft, bool shattered);
  Quor::DDImage* Picture(float angle) const;
  static CFrames LoadFrames(BrickHost& host, const char* side);

  CBrick& brick;
  BrickHost& host;
  const CFrames left;
  const CFrames right;

  // Centiticks until the ice of a wave takes hold; 0 or less: no wave on its way.
  int32_t freezeDelay = 0;
  bool frozen = false;
  int32_t iceLevel = 0;
  bool hammered = false;
  bool freezePending = false;
  bool autoFrozen = false;
  // Centiticks until automatic ice returns; below 0 while it does not.
  int32_t autoFreezeDelay = -1;
  // Game time since the ice began to form, in centiticks; idles once the last frame shows.
  int32_t formingTime = 0;
  int32_t damageStage = 0;
  int32_t lastDamageStage = 0;
  bool clickedIce = false;
  bool iceBroken = false;
};
