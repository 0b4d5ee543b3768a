#include "game/screens/StoryPictures.h"

#include <cstdio>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/dialogs/DialogDrawing.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr float kOpaque = 255.0f;

void DrawLayer(Quor::Graphics& g, Quor::Image* layer, float x, float y, float opacity) {
  if (layer == nullptr) return;
  // Most frames show a picture fully in; those take the plain, faster way.
  if (opacity >= 1.0f) {
    g.DrawImageF(layer, x, y);
  } else {
    DrawFaded(g, layer, x, y, opacity * kOpaque);
  }
}

}  // namespace

CStoryPicture::CStoryPicture(CBoardServices& services, int32_t number) {
  char path[96];
  Quor::Image** layers[] = {&back, &middle, &front};
  for (int32_t layer = 0; layer < 3; ++layer) {
    std::snprintf(path, sizeof path, "images/mainmenu/story_menuparts/stoty_pic_%.2i_layer_%.2i",
                  static_cast<int>(number), static_cast<int>(layer + 1));
    *layers[layer] = services.GetImage(path);
  }
}

void CStoryPicture::Draw(Quor::Graphics& g, float drift, float opacity, float frontShift) const {
  if (!(opacity > 0.0f)) return;
  constexpr float left = kLeft;
  constexpr float top = kTop;
  DrawLayer(g, back, left, top, opacity);
  if (middle != nullptr && middle->GetWidth() > 0) {
    const int32_t width = middle->GetWidth();
    const auto shift = static_cast<float>(static_cast<int32_t>(drift * static_cast<float>(width)) % width);
    DrawLayer(g, middle, left - shift, top, opacity);
    if (shift > 0.0f) DrawLayer(g, middle, left - shift + static_cast<float>(width), top, opacity);
  }
  DrawLayer(g, front, left - frontShift, top, opacity);
}

void ClipToStoryWindow(Quor::Graphics& g) {
  g.ClipRect(CStoryPicture::kLeft, CStoryPicture::kTop, CStoryPicture::kWidth, CStoryPicture::kHeight);
}
