#pragma once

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
  void OnOpenedWithKey() { unlockTime = 0.0f; }

  // One tick of `dt` seconds; true in the tick the key's follow-up is due.
  bool Update(float dt);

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
  float lockHitTime = 100.0f;
  float unlockTime = 10.0f;
  float hintTime = 100.0f;
  float hintPhase = 0.0f;
};
