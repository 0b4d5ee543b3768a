#pragma once

#include <cstdint>

#include "game/board/BannerTrail.h"
#include "game/board/BannerWobble.h"

namespace Quor {
class Graphics;
class Image;
class ParticleManager;
}  // namespace Quor

// One letter picture of a banner. It rises from below towards its place, overshoots, settles,
// flashes once and hovers; sent away, it flies to a random point above or below the screen,
// fading as it goes. One Advance is one tick. Its random draws (the hover, the point it leaves for)
// come from the game's shared generator.
class CBannerPiece {
 public:
  // Where a new letter starts: this far left of its place, at this height.
  static constexpr float kRiseOffsetX = -15.0f;
  static constexpr float kRiseY = 500.0f;
  // A leaving letter has left the screen above the first or below the second height.
  static constexpr float kGoneAbove = -100.0f;
  static constexpr float kGoneBelow = 700.0f;
  static constexpr float kOpaque = 255.0f;

  // The picture may be null: the letter then takes its place and time unseen.
  CBannerPiece(Quor::Image* picture, float targetX, float targetY, const RandomFloatDraw& random);

  // With scatterDue a letter not yet leaving sets off, leaving a trail on `trails` (null: none).
  void Advance(bool scatterDue, Quor::ParticleManager* trails, const RandomFloatDraw& random);
  // bannerAlpha 0..1 is the opacity of the whole banner.
  void Draw(Quor::Graphics& g, float bannerAlpha) const;
  void DrawTrail(Quor::Graphics& g, float bannerAlpha) const;

  bool IsLeaving() const { return leaving; }
  bool IsOffScreen() const { return y <= kGoneAbove || y >= kGoneBelow; }
  bool HasArrived() const { return arrived; }
  float GetX() const { return x; }
  float GetY() const { return y; }
  float GetTargetX() const { return targetX; }
  float GetTargetY() const { return targetY; }
  // 0..255
  float GetAlpha() const { return pieceAlpha; }
  // 0..1, the strength of the flash drawn over the letter.
  float GetGlow() const { return glow; }
  bool HasTrail() const { return trail.IsAlive(); }

 private:
  void Flash();
  // The pull towards the target; (dirX, dirY) is the way there, dist how far. Returns the vertical
  // direction the letter was pulled in.
  float Pull(float dirX, float dirY, float dist);
  void Scatter(Quor::ParticleManager* trails, const RandomFloatDraw& random);
  void Move(float dirY);

  Quor::Image* picture;
  float x;
  float y;
  float targetX;
  float targetY;
  // Pixels per update.
  float vx = 0;
  float vy = 0;
  bool leaving = false;
  CWobble wobble;
  float pieceAlpha = 0;
  CBannerTrail trail;
  // How often the letter has passed its target height; from the second time on it is braked.
  int32_t crossings = 0;
  float lastDirY = 0;
  bool arrived = false;
  bool glowStarted = false;
  bool glowRising = false;
  int32_t glowHeldTicks = 0;
  bool glowFalling = false;
  float glow = 0;
};
