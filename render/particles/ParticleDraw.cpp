// Drawing a particle system: every particle is its picture, tinted with the particle's colour,
// turned and scaled about its centre.

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageTransform.h"
#include "render/particles/ParticleSystem.h"
#include "render/particles/detail/ClipPolygon.h"
#include "render/particles/detail/ParticleMath.h"

namespace Quor {

namespace {
// The particle's alpha byte faded by the system's strength; strengths outside 0..1 count as the
// nearest end, so a stray value can neither wrap the byte nor brighten the particle.
uint8_t FadedAlpha(uint8_t alpha, float strength) {
  const float clamped = std::fmin(std::fmax(strength, 0.0f), 1.0f);
  return static_cast<uint8_t>(std::floor(static_cast<float>(alpha) * clamped));
}

// Positions and sizes beyond this are off every screen, or come from a broken file; leaving them
// out keeps the drawing arithmetic far from overflow.
bool IsDrawable(float value) { return std::fabs(value) < 1048576.0f; }
}  // namespace

void CParticleSystem::Draw(Graphics& g) const {
  if (picture == nullptr) return;
  const int previousMode = g.GetDrawMode();
  if (additive && previousMode == kDrawModeNormal) g.SetDrawMode(kDrawModeAdditive);
  if (!additive && previousMode == kDrawModeAdditive) g.SetDrawMode(kDrawModeNormal);
  g.SetColourizeImages(true);
  const Color previousColour = g.GetColour();

  for (const Particle& particle : GetParticles()) {
    if (IsClipped()) {
      const Point at{detail::SaturatingTruncate(particle.x + offsetX),
                     detail::SaturatingTruncate(particle.y + offsetY)};
      if (!detail::WindingContains(clipPolygon, at)) continue;
    }
    DrawParticle(g, particle);
  }

  g.SetColour(previousColour);
  g.SetColourizeImages(false);
  g.SetDrawMode(previousMode);
}

void CParticleSystem::DrawParticle(Graphics& g, const Particle& particle) const {
  g.SetColour(Color{detail::ChannelByte(particle.red), detail::ChannelByte(particle.green),
                    detail::ChannelByte(particle.blue),
                    FadedAlpha(detail::ChannelByte(particle.alpha), strength)});
  const float centreX = particle.x + offsetX;
  const float centreY = particle.y + offsetY;

  // The current spin times the age, not the angle turned so far: the look the effects were tuned
  // with. Additive particles take the same turned, tinted path: the software renderer blends
  // additively there, which is how the effects were meant to look.
  const float extent = particle.size * static_cast<float>(std::max(picture->GetWidth(), picture->GetHeight()));
  if (!IsDrawable(centreX) || !IsDrawable(centreY) || !IsDrawable(extent)) return;
  ImageTransform transform;
  transform.Rotate(particle.spin * particle.age);
  transform.Scale(particle.size, particle.size);
  if (g.is3D) {
    g.DrawImageTransformedF(picture, transform, centreX, centreY);
  } else {
    g.DrawImageTransformed(picture, transform, centreX, centreY);
  }
}

}  // namespace Quor
