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
  // Bomb and health balls run their 10 frames at 25 frames per second of game time; the slow-motion
  // overlay runs at 25 frames per second of real time.
  static constexpr int32_t kAnimationFrames = 10;
  static constexpr int32_t kFramesPerSecond = 25;
  // The slow-motion overlay fades in and out over this many ticks of real time.
  static constexpr int32_t kSlowFadeTicks = TicksFromSeconds(1.0f);
  // A caught ball flies this far per update, whatever the game speed.
  static constexpr float kCatchStep = 3.5f;
  // Where a caught ball that is not a bomb drops to: straight down, out of the field.
  static constexpr float kDropY = 600.0f;
  // A hammer wave reaches snow balls this far from its centre, travelling this fast.
  static constexpr float kHammerReach = 200.0f;
  static constexpr float kHammerWaveSpeed = 400.0f;
  // A contact after more than this many ticks without one is heard.
  static constexpr int32_t kQuietBeforeKnockTicks = TicksFromSeconds(1.0f);
  // The contact clock idles here: a new ball counts as quiet for long.
  static constexpr int32_t kContactClockIdle = TicksFromSeconds(1000.0f);
  // A fading ball is gone after this much game time.
  static constexpr int32_t kFadeOutCentiticks = CentiticksFromSeconds(1.0f);
  // The magnet letter and the countdown sit this far below the centre (the text's baseline).
  static constexpr float kTextDrop = 7.0f;

  // A ball of `kind` (see BallKind.h) at (x, y). A snow or fog ball draws its countdown from the
  // host's carried values.
  CBall(CPhysicsWorld& world, float x, float y, std::string kind, BallHost& host);
  CBall(const CBall&) = delete;
  CBall& operator=(const CBall&) = delete;
  ~CBall();

  // One fixed update. `speedPercent` is the board's game speed (0..100), `liftScale` the level's
  // speed factor (NaN counts as 0, any value is held within 0..10), `slowed` whether slow motion is
  // on. The lift is the only force a ball puts on its body, so this is also its per-step work.
  void Update(int32_t speedPercent, float liftScale, bool slowed);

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

  // Game time until a snow or fog ball goes off by itself, in centiticks.
  int32_t GetCountdown() const { return countdown; }
  // Snow balls only: a hammer wave centred at (cx, cy) sets the ball off after its distance / 400
  // seconds if it lies within 200 pixels. True when it reached the ball.
  bool ProbeHammerWave(float cx, float cy);
  bool IsHammerHit() const { return hammerHit; }

  void StartFlash() { flash.Start(); }
  float GetFlashAlpha() const { return flash.GetAlpha(); }

  void StartFadeOut() { fadingOut = true; }
  bool IsFadingOut() const { return fadingOut; }
  bool IsFadedOut() const { return fadingOut && fadeClock >= kFadeOutCentiticks; }
  // 1 until the fade starts, then down to 0 over a second of game time.
  float GetAlpha() const;

  // Sends the ball out of the world towards the basket or slot `target`, after `delayCentiticks` of
  // game time (none when not positive). An empty target is ignored.
  void Catch(const std::string& target, int32_t delayCentiticks);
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

  // The board's clock of contacts with anything but balls, in ticks of real time: one more every
  // update, and back to 0 on such a contact. NoteContact tells whether this contact follows a quiet
  // second, which is when it is heard.
  void AdvanceContactClock() { sinceContact = CountTick(sinceContact, kContactClockIdle); }
  bool NoteContact();
  int32_t GetSinceContact() const { return sinceContact; }

  const CBallLift& GetLift() const { return lift; }

 private:
  void AdvanceSlowOverlay(bool slowed);
  void AdvanceAnimation(int32_t speedPercent);
  void AdvanceCountdowns(int32_t speedPercent);
  void AdvancePosition(int32_t speedPercent);
  void AdvanceLift(int32_t speedPercent, float liftScale);
  int32_t AnimationFrame() const;
  int32_t SlowFrame() const;
  float SlowAlpha() const { return static_cast<float>(slowShown) / kSlowFadeTicks; }
  void RemoveBody();
  // The drawing position: the ball's, moved by the screen shake and the board's offset.
  Quor::Vec2 DrawingPosition(float yOffset) const;
  void DrawLetters(Quor::Graphics& g, Quor::Vec2 at) const;

  // Ticks of real time since the last contact.
  int32_t sinceContact = kContactClockIdle;
  // Game time a caught ball still waits before it flies, in centiticks.
  int32_t catchDelay = 0;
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
  // Ticks into the slow-motion overlay's animation, and how far it has faded in (0..kSlowFadeTicks).
  int32_t slowTicks = 0;
  int32_t slowShown = 0;
  const bool isCoin;
  bool markedForExplosion = false;
  const bool isBomb;
  const bool isHealth;
  // Game time into the bomb or health animation, in centiticks.
  int32_t animClock = 0;
  std::string catchTarget;
  std::u16string awardText;
  std::string awardSound;
  const bool isSnow;
  const bool isFog;
  // Centiticks of game time until the countdown or the hammer wave sets the ball off; a hammer delay
  // of 0 means no wave is on its way.
  int32_t countdown = 0;
  int32_t hammerDelay = 0;
  CBallLift lift;
  CBallFlash flash;
  bool isMagnet = false;
  CBallMagnet magnet;
  bool fadingOut = false;
  // Game time since the fade started, in centiticks; idles once faded out.
  int32_t fadeClock = 0;
};
