/*
 * Draws dialog pictures tinted white with an alpha. Each call saves the graphics colour and the
 * colourize flag and restores both afterwards, so callers' drawing state is left as it was.
 */
#include "game/dialogs/DialogDrawing.h"

#include <algorithm>
#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

void DrawFaded(Quor::Graphics& g, Quor::Image* picture, float x, float y, float opacity) {
  // Nothing is drawn at zero or negative opacity, or when opacity is not a number.
  if (picture == nullptr || !(opacity > 0.0f)) return;
  const Quor::Color previousColour = g.GetColour();
  const bool previousColourize = g.GetColourizeImages();
  g.SetColourizeImages(true);
  // Opacity above 255 is capped before it becomes the alpha byte.
  g.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(std::min(opacity, 255.0f))});
  g.DrawImageF(picture, x, y);
  g.SetColour(previousColour);
  g.SetColourizeImages(previousColourize);
}

void DrawFadedCentred(Quor::Graphics& g, Quor::Image* picture, float centreX, float centreY, float opacity) {
  if (picture == nullptr) return;
  // The top-left corner is the centre minus half the picture's size.
  DrawFaded(g, picture, centreX - static_cast<float>(picture->GetWidth()) / 2.0f,
            centreY - static_cast<float>(picture->GetHeight()) / 2.0f, opacity);
}
