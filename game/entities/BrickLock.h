#pragma once

#include <cstdint>

#include "game/app/FrameTime.h"

namespace Quor {
class DDImage;
class Graphics;
}  // namespace Quor

class BrickHost;
class CPhysicsObject;
class CPhysicsWorld;

// The lock of one brick: the square box that stands in the brick's place while it is locked, the
// flash when a ball hits it, the hint that shows where a key would fit, and the opened lock fading
// away. The world must outlive the lock.
class CBrickLock {
 public:
  // The key's follow-up comes this long after the lock opened.
  static constexpr int32_t kKeyFollowUpCentiticks = CentiticksFromSeconds(1.1f);
  // The hit picture flashes up, holds and fades in this long each.
  static constexpr int32_t kHitStepCentiticks = CentiticksFromSeconds(0.1f);
  static constexpr int32_t kHintCentiticks = CentiticksFromSeconds(3.5f);
  // The hint blinks: shown for the first half of each period.
  static constexpr int32_t kHintPeriodCentiticks = CentiticksFromSeconds(0.6f);
  static constexpr int32_t kOpenedFadeCentiticks = CentiticksFromSeconds(0.5f);
  // The clocks of the hit and the key stop counting here: long past anything they drive.
  static constexpr int32_t kIdleCentiticks = CentiticksFromSeconds(10.0f);

  CBrickLock(CPhysicsWorld& world, BrickHost& host, float x, float y);
  CBrickLock(const CBrickLock&) = delete;
  CBrickLock& operator=(const CBrickLock&) = delete;
  ~CBrickLock();

  // Puts the box in place, once.
  void CreateBox();
  void RemoveBox();
  CPhysicsObject* GetBody() const { return box; }

  // A ball hit the box: the hit picture flashes.
  void OnHit();
  void StartHint();
  void StopHint();
  // Starts the key's follow-up and the opened lock's fade.
  void OnOpenedWithKey() { unlockTime = 0; }

  // One tick at game speed `speedPercent`; true in the tick the key's follow-up is due.
  bool Update(int32_t speedPercent);

  // The closed lock centred at (x, y); the hint shows only while play is paused.
  void DrawClosed(Quor::Graphics& g, float x, float y, bool playPaused) const;
  // The opened lock fading out over the brick, for half a second after a key.
  void DrawOpened(Quor::Graphics& g, float x, float y) const;

 private:
  CPhysicsWorld& world;
  Quor::DDImage* const picture;
  Quor::DDImage* const hitPicture;
  Quor::DDImage* const hintPicture;
  const float x;
  const float y;
  CPhysicsObject* box = nullptr;
  // Game time since the last hit, the key and the start of the hint, and into the hint's blink, in
  // centiticks.
  int32_t lockHitTime = kIdleCentiticks;
  int32_t unlockTime = kIdleCentiticks;
  int32_t hintTime = kHintCentiticks;
  int32_t hintPhase = 0;
};
