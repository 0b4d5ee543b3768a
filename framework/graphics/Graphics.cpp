#include "framework/graphics/Graphics.h"

#include <cmath>

namespace Quor {

Graphics::Graphics(Image* destination) {
  destImage = destination;
  clipRect = DestinationBounds();
}

Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics& Graphics::operator=(const Graphics& other) {
  if (this != &other) {
    static_cast<GraphicsState&>(*this) = other;
    savedStates.clear();
  }
  return *this;
}

Rect Graphics::DestinationBounds() const { return destImage ? destImage->GetBounds() : Rect{}; }

void Graphics::Translate(float dx, float dy) {
  transX += dx;
  transY += dy;
}

void Graphics::SetScale(float sx, float sy, float originX, float originY) {
  scaleX = sx;
  scaleY = sy;
  scaleOriginX = originX;
  scaleOriginY = originY;
}

void Graphics::SetClipRect(int x, int y, int w, int h) {
  const Rect translated{x + static_cast<int>(std::floor(transX)), y + static_cast<int>(std::floor(transY)), w, h};
  clipRect = translated.Intersection(DestinationBounds());
}

void Graphics::ClipRect(int x, int y, int w, int h) {
  const Rect translated{x + static_cast<int>(std::floor(transX)), y + static_cast<int>(std::floor(transY)), w, h};
  clipRect = translated.Intersection(clipRect);
}

void Graphics::PushState() { savedStates.push_back(*this); }

void Graphics::PopState() {
  if (savedStates.empty()) return;
  static_cast<GraphicsState&>(*this) = savedStates.back();
  savedStates.pop_back();
}

void Graphics::FillRect(int x, int y, int w, int h) {
  if (colour.alpha == 0 || destImage == nullptr) return;
  const Rect translated{x + static_cast<int>(std::floor(transX)), y + static_cast<int>(std::floor(transY)), w, h};
  const Rect area = translated.Intersection(clipRect);
  if (area.IsEmpty()) return;
  destImage->FillRect(area, colour, drawMode);
}

}  // namespace Quor
