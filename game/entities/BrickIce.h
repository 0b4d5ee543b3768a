#pragma once

#include <cstdint>
#include <vector>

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
// stages, 14 broken, 14.85 gone.
class CBrickIce {
 public:
  static constexpr float kFirstCrack = 10.0f;
  static constexpr float kBroken = 14.0f;
  static constexpr float kGone = 14.85f;

  CBrickIce(CBrick& brick, BrickHost& host);

  // One tick of `dt` seconds. `turning`: the brick has not reached its target angle yet;
  // `leansLeft`: its angle is negative (the ice pictures and the break animation follow the lean).
  void Update(float dt, bool turning, bool leansLeft);

  // Freezing is about to take hold: the brick must not turn now.
  bool HoldsTurning() const { return freezeDelay > 0.0f || freezePending; }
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
  float GetLevel() const { return iceLevel; }

  // The ice picture over the brick centred at (x, y), turned like the brick.
  void Draw(Quor::Graphics& g, float x, float y, float angle) const;

 private:
  struct CFrames {
    std::vector<Quor::DDImage*> forming;
    std::vector<Quor::DDImage*> cracks;
  };

  void UpdateAutoFreeze(float dt, bool turning, bool leansLeft);
  void UpdateWaveFreeze(float dt, bool leansLeft);
  void UpdateFreezeDelay(float dt, bool turning);
  // The break sound and animation, once per freeze.
  void Break(bool leansLeft, bool shattered);
  Quor::DDImage* Picture(float angle) const;
  static CFrames LoadFrames(BrickHost& host, const char* side);

  CBrick& brick;
  BrickHost& host;
  const CFrames left;
  const CFrames right;

  float freezeDelay = -1.0f;
  bool frozen = false;
  float iceLevel = 0.0f;
  bool hammered = false;
  bool freezePending = false;
  bool autoFrozen = false;
  float autoFreezeDelay = -1.0f;
  float freezeFrame = 0.0f;
  int32_t damageStage = 0;
  int32_t lastDamageStage = 0;
  bool clickedIce = false;
  bool iceBroken = false;
};
