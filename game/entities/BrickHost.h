#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/Geometry.h"

namespace Quor {
class DDImage;
}

class CBrick;
struct CCarriedLevelValues;

// The mouse as the widget manager last saw it, in the coordinates bricks are placed in.
struct CMouseState {
  Quor::Point position;
  bool insideWindow = false;
};

// Everything a brick asks of the outside: the application's pictures, sounds, settings and random
// draws, and of the game board the mouse, the pause, the carried level values and three pieces of
// news. The game board implements it.
class BrickHost {
 public:
  virtual ~BrickHost() = default;

  // A picture by path without extension, kept for the run; null when missing.
  virtual Quor::DDImage* GetImage(const std::string& path) = 0;
  // A numbered sound effect.
  virtual void PlaySound(int32_t id) = 0;
  // The ice-damage sounds: the next one of the rotation, or one at random.
  virtual void PlayNextIceDamage() = 0;
  virtual void PlayRandomIceDamage() = 0;

  // A float in 0 .. limit from the game's shared generator, so that a seed replays a run.
  virtual float RandFloat(float limit) = 0;
  // The game settings' turning speed of bricks, in radians per second.
  virtual float GetTurningSpeed() const = 0;
  // The run's carried level values as they stand now (a survival step changes them while the board
  // plays): the span of delays before automatic ice returns.
  virtual const CCarriedLevelValues& GetCarriedValues() const = 0;

  virtual CMouseState GetMouse() const = 0;
  // True while the game speed is exactly 0 (a tutorial dialog holds play, for instance).
  virtual bool IsPlayPaused() const = 0;

  // A click cracked the ice of `brick`; `broke` when this crack counts as breaking it.
  virtual void OnIceCracked(CBrick& brick, bool broke) = 0;
  // The ice of `brick` has just broken: the board plays the break animation of the side the brick
  // leans to. `shattered` when a hammer wave had cracked it: it also bursts and scores.
  virtual void OnIceBroken(CBrick& brick, bool leansLeft, bool shattered) = 0;
  // A key opened `brick` a moment ago; the spell that follows a key may now appear.
  virtual void OnKeyUsed(CBrick& brick) = 0;
};
