#pragma once

#include <memory>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"
#include "framework/graphics/Image.h"

namespace Quor {

class Font;

// The drawing state a context carries; copies are cheap.
class GraphicsState {
 public:
  Image* destImage = nullptr;
  float transX = 0;
  float transY = 0;
  float scaleX = 1;
  float scaleY = 1;
  float scaleOriginX = 0;
  float scaleOriginY = 0;
  Rect clipRect;
  Color colour = Color::Black();
  Font* font = nullptr;
  int32_t drawMode = 0;
  bool colourizeImages = false;
  bool fastStretch = false;
  bool colourCodes = true;
  bool linearBlend = false;
  bool is3D = false;
};

// Draws into one destination image with a translation and a clip rectangle.
class Graphics : public GraphicsState {
 public:
  static constexpr int kDrawModeNormal = 0;
  static constexpr int kDrawModeAdditive = 1;

  explicit Graphics(Image* destination = nullptr);
  // A copy takes the state, not the saved-state stack.
  Graphics(const Graphics& other);
  Graphics& operator=(const Graphics& other);
  virtual ~Graphics() = default;

  std::unique_ptr<Graphics> CreateCopy() const { return std::make_unique<Graphics>(*this); }

  void SetFont(Font* newFont) { font = newFont; }
  Font* GetFont() const { return font; }
  void SetColour(const Color& newColour) { colour = newColour; }
  const Color& GetColour() const { return colour; }
  void SetDrawMode(int mode) { drawMode = mode; }
  void SetColourizeImages(bool flag) { colourizeImages = flag; }
  bool GetColourizeImages() const { return colourizeImages; }
  void SetFastStretch(bool flag) { fastStretch = flag; }
  void SetLinearBlend(bool flag) { linearBlend = flag; }

  void Translate(int dx, int dy) { Translate(static_cast<float>(dx), static_cast<float>(dy)); }
  void Translate(float dx, float dy);
  void SetScale(float sx, float sy, float originX, float originY);
  // The clip becomes the translated rectangle, limited to the destination.
  void SetClipRect(int x, int y, int w, int h);
  void SetClipRect(const Rect& rect) { SetClipRect(rect.x, rect.y, rect.width, rect.height); }
  // Narrows the current clip to the translated rectangle.
  void ClipRect(int x, int y, int w, int h);
  void ClipRect(const Rect& rect) { ClipRect(rect.x, rect.y, rect.width, rect.height); }

  void PushState();
  void PopState();

  void FillRect(int x, int y, int w, int h);
  void FillRect(const Rect& rect) { FillRect(rect.x, rect.y, rect.width, rect.height); }

 private:
  Rect DestinationBounds() const;
  std::vector<GraphicsState> savedStates;
};

}  // namespace Quor
