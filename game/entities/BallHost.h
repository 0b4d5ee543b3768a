#pragma once

#include <string>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Matrix3.h"
#include "render/particles/ParticleManager.h"

class CEffectFrames;
struct CCarriedLevelValues;

// What a ball asks of the board it plays on. The board implements it; tests give a stand-in.
class BallHost {
 public:
  virtual ~BallHost() = default;

  // A picture by path without extension from the application's cache; null when missing.
  virtual Quor::DDImage* GetImage(const std::string& path) = 0;
  // The shared animations of bomb and health balls.
  virtual const CEffectFrames& GetEffectFrames() const = 0;
  // The fonts of the countdown numbers (and, for the snow font, the magnet letter); null: no text.
  virtual Quor::Font* GetSnowFont() = 0;
  virtual Quor::Font* GetFogFont() = 0;
  // The manager that owns the balls' trails.
  virtual Quor::ParticleManager& GetParticleManager() = 0;
  // Added to every drawing position while the screen shakes.
  virtual Quor::Vec2 GetShakeOffset() const = 0;
  // Where a caught bomb flies to: the basket or bonus slot named `target`.
  virtual Quor::Vec2 GetCatchPoint(const std::string& target) const = 0;
  // A ball that once sinks to this height is pushed back up.
  virtual float GetLiftLine() const = 0;
  // The run's carried level values as they stand now (a survival step changes them while the board
  // plays): the spans of the snow and fog countdowns.
  virtual const CCarriedLevelValues& GetCarriedValues() const = 0;
  // A float in 0 .. limit from the game's shared generator, so that a seed replays a run.
  virtual float RandFloat(float limit) = 0;
};
