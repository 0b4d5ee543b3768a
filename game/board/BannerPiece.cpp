#include "game/board/BannerPiece.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageTransform.h"

namespace {

constexpr float kFadeStep = 2.5f;
constexpr float kGlowStep = 0.03f;
constexpr int32_t kGlowHoldTicks = 50;
// The pull is a steady force; the velocity keeps 97 % of itself and takes 3 % of the force per update.
constexpr float kPull = 7.0f;
constexpr float kBrake = 1.0f;
constexpr float kKeep = 0.97f;
constexpr float kTake = 0.03f;
constexpr int32_t kCrossingsBeforeBraking = 2;
constexpr float kLandingDistance = 1.0f;
constexpr float kWobbleScale = 1.5f;
constexpr float kScreenWidth = 800.0f;
constexpr float kLeaveAbove = -150.0f;
constexpr float kLeaveBelow = 850.0f;

uint8_t ToAlpha(float value) {
  // A NaN opacity draws nothing rather than an undefined one.
  if (!(value > 0)) return 0;
  return static_cast<uint8_t>(std::min(value, CBannerPiece::kOpaque));
}

}  // namespace

CBannerPiece::CBannerPiece(Quor::Image* image, float placeX, float placeY, const RandomFloatDraw& random)
    : picture(image), x(placeX + kRiseOffsetX), y(kRiseY), targetX(placeX), targetY(placeY), wobble(random) {}

void CBannerPiece::Advance(bool scatterDue, Quor::ParticleManager* trails, const RandomFloatDraw& random) {
  const float dx = targetX - x;
  const float dy = targetY - y;
  const float dist = std::hypot(dx, dy);
  const float dirX = dist > 0 ? dx / dist : 0.0f;
  const float dirY = dist > 0 ? dy / dist : 0.0f;
  wobble.Step(random);
  pieceAlpha = std::clamp(pieceAlpha + (leaving ? -kFadeStep : kFadeStep), 0.0f, kOpaque);
  Flash();
  const float pulledY = Pull(dirX, dirY, dist);
  if (scatterDue && !leaving) Scatter(trails, random);
  Move(pulledY);
}

void CBannerPiece::Flash() {
  if (glowRising) {
    glow += kGlowStep;
    if (glow >= 1) {
      glow = 1;
      if (++glowHeldTicks >= kGlowHoldTicks) {
        glowRising = false;
        glowFalling = true;
      }
    }
  } else if (glowFalling) {
    glow -= kGlowStep;
    if (glow <= 0) {
      glow = 0;
      glowFalling = false;
    }
  }
}

float CBannerPiece::Pull(float dirX, float dirY, float dist) {
  float force = kPull;
  const bool settling = crossings >= kCrossingsBeforeBraking && !leaving;
  // From its second pass on, a letter heading for its height is only nudged, so that it comes to
  // rest there instead of swinging through again.
  if (settling && vy * dirY > 0) {
    dirY = -1;
    force = kBrake;
    if (dist < kLandingDistance) arrived = true;
  }
  if (settling && arrived) {
    vx = 0;
    vy = 0;
    if (!glowStarted) {
      glowStarted = true;
      glowRising = true;
    }
    return dirY;
  }
  vx = kKeep * vx + kTake * force * dirX;
  vy = kKeep * vy + kTake * force * dirY;
  return dirY;
}

void CBannerPiece::Scatter(Quor::ParticleManager* trails, const RandomFloatDraw& random) {
  targetX = random(kScreenWidth);
  targetY = random(10) > 5 ? kLeaveAbove : kLeaveBelow;
  if (trails != nullptr) trail = CBannerTrail(*trails, x, y);
  leaving = true;
}

void CBannerPiece::Move(float dirY) {
  if (dirY * lastDirY < 0) ++crossings;
  x += vx;
  y += vy;
  lastDirY = dirY;
  trail.Follow(x, y);
  // A letter that has faded away leaves no more sparks; the board's manager then lets the trail go.
  if (leaving && pieceAlpha == 0) trail.StopEmitting();
}

void CBannerPiece::Draw(Quor::Graphics& g, float bannerAlpha) const {
  if (picture == nullptr) return;
  const float opacity = bannerAlpha * pieceAlpha;
  const Quor::ImageTransform identity;
  // The picture is placed by its centre, halves in whole pixels, so its corner lands on (x, y).
  const float centreX = x + wobble.GetOffsetX() * kWobbleScale + static_cast<float>(picture->GetWidth() / 2);
  const float centreY = y + wobble.GetOffsetY() * kWobbleScale + static_cast<float>(picture->GetHeight() / 2);
  g.SetColour({255, 255, 255, ToAlpha(opacity)});
  g.DrawImageTransformedF(picture, identity, centreX, centreY);
  if (glow != 0) {
    g.SetDrawMode(Quor::Graphics::kDrawModeAdditive);
    g.SetColour({255, 255, 255, ToAlpha(opacity * glow)});
    g.DrawImageTransformedF(picture, identity, centreX, centreY);
    g.SetDrawMode(Quor::Graphics::kDrawModeNormal);
  }
}

void CBannerPiece::DrawTrail(Quor::Graphics& g, float bannerAlpha) const { trail.Draw(g, bannerAlpha); }
