/*
 * Keeps a dialog's pointing arrow as a list of frames loaded by name, looping through them at
 * kTicksPerFrame ticks each. Set loads the frames and places the arrow. Tick advances the clock
 * modulo the loop's length, and Draw and Dump derive the frame from that clock.
 */
#include "game/dialogs/DialogArrow.h"

#include <cstdio>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/dialogs/DialogDrawing.h"

void CDialogArrow::Set(const std::string& arrowName, int32_t mostFrames, float atX, float atY,
                       const ImageGetter& getImage) {
  x = atX;
  y = atY;
  // The position changes even when the name is the same.
  if (arrowName == name) return;
  name = arrowName;
  frames.clear();
  clock = 0;
  // Frames are numbered from 1 with four digits, and loading stops at the first missing picture.
  for (int32_t frame = 1; frame <= mostFrames; ++frame) {
    char number[16];
    std::snprintf(number, sizeof number, "_%.4i", static_cast<int>(frame));
    Quor::DDImage* picture = getImage("images/mainmenu/arrows/" + name + "/" + name + number);
    if (picture == nullptr) break;
    frames.push_back(picture);
  }
}

void CDialogArrow::Tick() {
  if (frames.empty()) return;
  // With 20 frames the clock runs from 0 to 20 * kTicksPerFrame - 1 and then wraps to 0.
  clock = (clock + 1) % (GetFrameCount() * kTicksPerFrame);
}

int32_t CDialogArrow::GetFrameIndex() const { return frames.empty() ? 0 : clock / kTicksPerFrame; }

void CDialogArrow::Draw(Quor::Graphics& g, float opacity) const {
  if (frames.empty()) return;
  DrawFaded(g, frames[static_cast<size_t>(GetFrameIndex())], x, y, opacity);
}

void CDialogArrow::Dump(Quor::JsonValue& out) const {
  out["arrow"] = name;
  out["arrowFrames"] = GetFrameCount();
  out["arrowFrame"] = GetFrameIndex();
}
