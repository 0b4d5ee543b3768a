#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix3.h"
#include "game/app/FrameTime.h"
#include "game/entities/BallFlash.h"
#include "game/entities/BallHost.h"
#include "game/entities/BallLift.h"
#include "game/entities/BallLook.h"
#include "game/entities/BallMagnet.h"
#include "game/entities/BallTrail.h"
#include "game/physics/PhysicsWorld.h"

// One ball in play: a solid circle in the board's physics world with its pictures, trail, countdown
// and visual effects. The board decides when balls appear, what their contacts mean and when they go;
// the ball keeps its own clocks and draws itself.
//
// The world and the host must outlive the ball: its destructor takes the body out of the world and
// the trail out of the host's particle manager.
class CBall {
 public:
  static constexpr float kRadius = 12.0f;
  static constexpr float kMass = 7.0f;
  // One fixed update of the board.
  // Bomb and health balls run their 10 frames at 25 frames per second of game time; the slow-motion
  // overlay runs at 25 frames per second of real time.
  static constexpr float kAnimationFrames = 10.0f;
  static constexpr float kFramesPerSecond = 25.0f;
  // A caught ball flies this far per update, whatever the game speed.
  static constexpr float kCatchStep = 3.5f;
  // Where a caught ball that is not a bomb drops to: straight down, out of the field.
  static constexpr float kDropY = 600.0f;
  // A hammer wave reaches snow balls this far from its centre, travelling this fast.
  static constexpr float kHammerReach = 200.0f;
  static constexpr float kHammerWaveSpeed = 400.0f;
  // A contact after this long without one is heard.
  static constexpr float kQuietBeforeKnock = 1.0f;
  // The magnet letter and the countdown sit this far below the centre (the text's baseline).
  static constexpr float kTextDrop = 7.0f;

  // A ball of `kind` (see BallKind.h) at (x, y). A snow or fog ball draws its countdown from the
  // level's carried values.
  CBall(CPhysicsWorld& world, float x, float y, std::string kind, BallHost& host);
  CBall(const CBall&) = delete;
  CBall& operator=(const CBall&) = delete;
  ~CBall();

  // One fixed update. `timeScale` is the board's game speed, `liftScale` the level's speed factor,
  // `slowed` whether slow motion is on. A factor that is NaN counts as 0; any factor is held within
  // 0..10. The lift is the only force a ball puts on its body, so this is also its per-step work.
  void Update(float timeScale, float liftScale, bool slowed);

  // A ball that is neither caught nor retired, with its countdown or magnet letter.
  void DrawBody(Quor::Graphics& g, float yOffset) const;
  // A caught or retired ball, at full opacity, with trail and slow-motion overlay.
  void DrawCaught(Quor::Graphics& g, float yOffset) const;
  // The trail (fog balls draw theirs under the body instead) and the slow-motion overlay.
  void DrawOverlay(Quor::Graphics& g, float yOffset) const;

  const std::string& GetKind() const { return kind; }
  Quor::Vec2 GetPosition() const { return {x, y}; }
  // Moves only the drawn position (a bee carrying a retired ball).
  void SetPosition(float newX, float newY);
  float GetAngle() const { return angle; }
  // Null once the ball has left the world.
  CPhysicsObject* GetBody() const { return body; }

  bool IsCoin() const { return isCoin; }
  bool IsSnow() const { return isSnow; }
  bool IsFog() const { return isFog; }
  bool IsBomb() const { return isBomb; }
  bool IsHealth() const { return isHealth; }
  bool IsMagnet() const { return isMagnet; }
  void SetMagnet() { isMagnet = true; }

  void MarkForExplosion() { markedForExplosion = true; }
  bool IsMarkedForExplosion() const { return markedForExplosion; }

  // Seconds until a snow or fog ball goes off by itself.
  float GetCountdown() const { return countdown; }
  // Snow balls only: a hammer wave centred at (cx, cy) sets the ball off after its distance / 400
  // seconds if it lies within 200 pixels. True when it reached the ball.
  bool ProbeHammerWave(float cx, float cy);
  bool IsHammerHit() const { return hammerHit; }

  void StartFlash() { flash.Start(); }
  float GetFlashAlpha() const { return flash.GetAlpha(); }

  void StartFadeOut() { fadingOut = true; }
  bool IsFadingOut() const { return fadingOut; }
  bool IsFadedOut() const { return fadingOut && alpha <= 0.0f; }
  float GetAlpha() const { return alpha; }

  // Sends the ball out of the world towards the basket or slot `target`, after `delay` seconds of
  // game time. An empty target is ignored.
  void Catch(const std::string& target, float delay);
  bool IsCaught() const { return !catchTarget.empty(); }
  const std::string& GetCatchTarget() const { return catchTarget; }
  // Takes the ball out of the world for good; it then neither moves nor counts down.
  void Retire();
  bool IsRetired() const { return retired; }

  // What the board shows and plays when a caught ball arrives.
  void SetAwardText(std::u16string text) { awardText = std::move(text); }
  void SetAwardSound(std::string path) { awardSound = std::move(path); }
  const std::u16string& GetAwardText() const { return awardText; }
  const std::string& GetAwardSound() const { return awardSound; }
  float GetScoreMultiplier() const { return scoreMultiplier; }
  void SetScoreMultiplier(float multiplier) { scoreMultiplier = multiplier; }

  // A touch of a basket or bonus-slot shape: a coin touching a named basket is set to explode. True
  // only for the first touch of that shape.
  bool TouchBasket(PhysicsShapeId shape, const std::string& basketName);
  // A touch of a brick: a magnet ball starts (again) timing how long the brick stays under it.
  void TouchBrick(CBrick& brick);
  const CBallMagnet& GetMagnet() const { return magnet; }

  // The board's clock of contacts with anything but balls: one tick more every update, and back to
  // 0 on such a contact. NoteContact tells whether this contact follows a quiet second, which is
  // when it is heard.
  void AdvanceContactClock() { sinceContact += kFrameTime; }
  bool NoteContact();
  float GetSinceContact() const { return sinceContact; }

  const CBallLift& GetLift() const { return lift; }

 private:
  void AdvanceSlowOverlay(bool slowed);
  void AdvanceAnimation(float timeScale);
  void AdvanceCountdowns(float dt);
  void AdvancePosition(float timeScale);
  void AdvanceLift(float dt, float liftScale);
  void RemoveBody();
  // The drawing position: the ball's, moved by the screen shake and the board's offset.
  Quor::Vec2 DrawingPosition(float yOffset) const;
  void DrawLetters(Quor::Graphics& g, Quor::Vec2 at) const;

  float sinceContact = 1000.0f;
  float catchDelay = 0.0f;
  float scoreMultiplier = 1.0f;
  bool hammerHit = false;
  bool retired = false;
  CPhysicsWorld& world;
  BallHost& host;
  CPhysicsObject* body = nullptr;
  const std::string kind;
  const CBallLook look;
  std::set<PhysicsShapeId> touchedShapes;
  float x = 0.0f;
  float y = 0.0f;
  float angle = 0.0f;
  CBallTrail trail;
  float slowFrame = 0.0f;
  float slowAlpha = 0.0f;
  const bool isCoin;
  bool markedForExplosion = false;
  const bool isBomb;
  const bool isHealth;
  float animFrame = 0.0f;
  std::string catchTarget;
  std::u16string awardText;
  std::string awardSound;
  const bool isSnow;
  const bool isFog;
  float countdown = 1000.0f;
  float hammerDelay = -10.0f;
  CBallLift lift;
  CBallFlash flash;
  bool isMagnet = false;
  CBallMagnet magnet;
  bool fadingOut = false;
  float alpha = 1.0f;
};
