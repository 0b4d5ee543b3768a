#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/board/BallSet.h"
#include "game/board/BoardCounters.h"
#include "game/board/FloatingTexts.h"
#include "game/board/PlayField.h"

// The sounds and texts a contact makes.
struct CContactVoices {
  std::function<void(int32_t id)> playSound;
  std::function<void(const std::string& path)> playSoundFile;
  std::function<std::u16string(int32_t textId)> text;
  // Any contact of a ball, which the first lesson waits for.
  std::function<void()> ballTouched;
};

// What the board makes of two shapes touching after a step: balls that must not meet go off (and
// may cost a life), a ball that hits a lock box goes off against it (a key ball opens it), a ball
// on a brick tells a magnet which brick it holds, and the first touch of a bonus slot's lid scores.
class CContactRules {
 public:
  CContactRules(CBallSet& balls, CPlayField& field, CBoardCounters& counters, CFloatingTexts& texts,
                CContactVoices voices);

  void OnContact(CPhysicsObject& objectA, CPhysicsObject& objectB, const CPhysicsContactSet& contacts);

 private:
  void OnBallsMet(CBall& first, CBall& second);
  void OnLockHit(CBall& ball, CBrick& brick);
  void OnSlotLidTouched(CBall& ball, PhysicsShapeId lidShape);
  void LoseLifeAt(Quor::Vec2 at);
  void Say(int32_t textId, Quor::Vec2 at);

  CBallSet& balls;
  CPlayField& field;
  CBoardCounters& counters;
  CFloatingTexts& texts;
  CContactVoices voices;
};
