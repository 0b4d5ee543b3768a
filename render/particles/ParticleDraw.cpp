// Drawing a particle system: every particle is its picture, tinted with the particle's colour,
// turned and scaled about its centre.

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

// Rectangle values beyond this are off every screen, or come from a broken file; leaving them out
// keeps the rectangle arithmetic far from overflow.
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

  if (g.is3D || !additive) {
    // The current spin times the age, not the angle turned so far: the look the effects were
    // tuned with.
    ImageTransform transform;
    transform.Rotate(particle.spin * particle.age);
    transform.Scale(particle.size, particle.size);
    if (g.is3D) {
      g.DrawImageTransformedF(picture, transform, centreX, centreY);
    } else {
      g.DrawImageTransformed(picture, transform, centreX, centreY);
    }
    return;
  }
  // Additive drawing in software has no turned path: the picture is stretched, unturned.
  const float width = static_cast<float>(picture->GetWidth()) * particle.size;
  const float height = static_cast<float>(picture->GetHeight()) * particle.size;
  const float left = centreX - width / 2;
  const float top = centreY - height / 2;
  if (!IsDrawable(left) || !IsDrawable(top) || !IsDrawable(width) || !IsDrawable(height)) return;
  g.DrawImageStretched(picture, static_cast<int32_t>(left), static_cast<int32_t>(top),
                       static_cast<int32_t>(width), static_cast<int32_t>(height));
}

}  // namespace Quor
