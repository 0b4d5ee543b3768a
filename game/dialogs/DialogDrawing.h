#pragma once

namespace Quor {
class Graphics;
class Image;
}  // namespace Quor

// Pictures of the dialogs drawn with an opacity of 0 .. 255; nothing for a missing picture.
void DrawFaded(Quor::Graphics& g, Quor::Image* picture, float x, float y, float opacity);
void DrawFadedCentred(Quor::Graphics& g, Quor::Image* picture, float centreX, float centreY, float opacity);
