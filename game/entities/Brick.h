#pragma once

#include <cstdint>

#include "framework/graphics/Vec2d.h"
#include "game/entities/BrickIce.h"
#include "game/entities/BrickLock.h"

namespace Quor {
class DDImage;
class Graphics;
}  // namespace Quor

class BrickHost;
class CPhysicsObject;
class CPhysicsWorld;

// One of the tilted plates of the play field. It leans 45 degrees to one side and swings over to
// the other when clicked (or when a magnet ball has held it long enough). Ice can hold it (see
// `CBrickIce`) and a lock can replace it by a box until a key opens it (see `CBrickLock`).
//
// The brick's body is static: it is turned to the brick's angle before each physics step, so balls
// meet it where it is drawn. The world and the host must outlive the brick.
class CBrick {
 public:
  CBrick(int32_t gridX, int32_t gridY, float x, float y, CPhysicsWorld& world, BrickHost& host);
  CBrick(const CBrick&) = delete;
  CBrick& operator=(const CBrick&) = delete;
  ~CBrick();

  // One tick at game speed `speedPercent` (0..100); the board passes full speed, so bricks turn and
  // thaw in real time, whatever the game speed.
  void Update(int32_t speedPercent);
  // The brick, its ice and its lock, lowered by `yOffset`. The board shakes the field by translating
  // `g`.
  void Draw(Quor::Graphics& g, float yOffset) const;

  // A left click at field coordinates; true when the brick took it.
  bool OnClick(int32_t mx, int32_t my);
  // A magnet ball's turn: refused by a lock, by ice an ice wave made, and by ice about to form.
  void Flip();

  void Lock();
  void Unlock();
  void UnlockWithKey();
  bool IsLocked() const { return locked; }
  bool IsTurnDone() const { return angle == targetAngle; }
  // The side the plate falls to once the turn under way, if any, is over.
  bool LeansLeftOnceTurned() const { return targetAngle < 0.0f; }
  bool IsIceBlocking() const { return ice.IsBlocking(); }
  bool IsMouseNear() const;
  // Whether a point lies within half the brick's width of its centre: where a click takes it.
  bool IsUnder(float px, float py) const;

  void StartAutoFreeze() { ice.StartAutoFreeze(); }
  void OnLockHit() { lock.OnHit(); }
  void StartLockHint() { lock.StartHint(); }
  void StopLockHint() { lock.StopHint(); }
  // Ice and hammer waves centred at (cx, cy).
  void ProbeIceWave(float cx, float cy);
  bool ProbeHammerWave(float cx, float cy);

  // Turns the body to the brick's angle when it changed; the board calls this before every step.
  void SyncBody();

  Quor::Vec2d GetPosition() const { return Quor::Vec2d{x, y}; }
  float GetAngle() const { return angle; }
  const CBrickIce& GetIce() const { return ice; }
  CPhysicsObject* GetBody() const { return body; }
  CPhysicsObject* GetLockBody() const { return lock.GetBody(); }
  int32_t GetGridX() const { return gridX; }
  int32_t GetGridY() const { return gridY; }
  int32_t GetLine() const { return line; }
  void SetLine(int32_t newLine) { line = newLine; }

 private:
  float DistanceTo(float px, float py) const;
  void SwitchSide();

  BrickHost& host;
  CPhysicsWorld& world;
  int32_t line = -1;
  Quor::DDImage* const image;
  const float x;
  const float y;
  float angle;
  float targetAngle;
  CPhysicsObject* body = nullptr;
  const int32_t width;
  const int32_t height;
  bool angleDirty = true;
  bool locked = false;
  const int32_t gridX;
  const int32_t gridY;
  float hover = 0.0f;
  CBrickLock lock;
  CBrickIce ice;
};
