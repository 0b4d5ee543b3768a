/*
 * Loads the three layers of one story picture and draws them through a cached canvas. Draw turns
 * the drift share into the middle layer's whole-pixel shift. It recomposes the canvas only when
 * that shift or the front shift differs from the last composition, then draws the canvas either
 * plain or faded.
 */
#include "game/screens/StoryPictures.h"

#include <cstdio>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/dialogs/DialogDrawing.h"
#include "game/screens/BoardServices.h"

CStoryPicture::CStoryPicture(CBoardServices& services, int32_t number) {
  char path[96];
  Quor::Image** layers[] = {&back, &middle, &front};
  for (int32_t layer = 0; layer < 3; ++layer) {
    // Picture 2, layer 3 gives "…stoty_pic_02_layer_03".
    std::snprintf(path, sizeof path, "images/mainmenu/story_menuparts/stoty_pic_%.2i_layer_%.2i",
                  static_cast<int>(number), static_cast<int>(layer + 1));
    *layers[layer] = services.GetImage(path);
  }
}

void CStoryPicture::Compose(int32_t middleShift, int32_t frontShift) {
  // The -1 start value means no canvas exists yet, so the first call creates it and later calls
  // only clear it.
  if (composedMiddle < 0) {
    canvas.Create(kWidth, kHeight);
  } else {
    canvas.Clear();
  }
  composedMiddle = middleShift;
  composedFront = frontShift;
  Quor::Graphics g(&canvas);
  if (back != nullptr) g.DrawImage(back, 0, 0);
  if (middle != nullptr) {
    g.DrawImage(middle, -middleShift, 0);
    // A second copy fills the gap the shift opens on the right: with a width of 1000 and a shift
    // of 300, the copies start at -300 and 700.
    if (middleShift > 0) g.DrawImage(middle, middle->GetWidth() - middleShift, 0);
  }
  if (front != nullptr) g.DrawImage(front, -frontShift, 0);
  canvas.BitsChanged();
}

void CStoryPicture::Draw(Quor::Graphics& g, float drift, float opacity, int32_t frontShift) {
  // The `!(> 0)` form also skips an opacity that is NaN.
  if (!(opacity > 0.0f) || (back == nullptr && middle == nullptr && front == nullptr)) return;
  const int32_t width = middle != nullptr ? middle->GetWidth() : 0;
  // A drift of 0.25 over a width of 1000 gives a shift of 250; the modulo keeps the shift below
  // the width.
  const int32_t middleShift = width > 0 ? static_cast<int32_t>(drift * static_cast<float>(width)) % width : 0;
  if (middleShift != composedMiddle || frontShift != composedFront) Compose(middleShift, frontShift);
  if (opacity >= 1.0f) {
    g.DrawImage(&canvas, kLeft, kTop);
  } else {
    DrawFaded(g, &canvas, static_cast<float>(kLeft), static_cast<float>(kTop), opacity * 255.0f);
  }
}

void ClipToStoryWindow(Quor::Graphics& g) {
  g.ClipRect(CStoryPicture::kLeft, CStoryPicture::kTop, CStoryPicture::kWidth, CStoryPicture::kHeight);
}
