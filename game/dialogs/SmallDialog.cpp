/*
 * Runs a tip dialog frame by frame. Tick fades the frame, arrow and highlight in until a press
 * sets closing. It then fades the arrow and highlight out before the frame, and returns true once
 * the frame has gone. The first lesson's tip, recognised by its text id, gets its arrow in the
 * constructor and accepts only presses near its object. It uses the board hooks to press, move on
 * and highlight that object. Draw wraps the text to the frame's width on every paint.
 */
#include "game/dialogs/SmallDialog.h"

#include <cmath>
#include <utility>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/dialogs/DialogDrawing.h"
#include "game/dialogs/DialogText.h"
#include "game/screens/BoardServices.h"

namespace {
constexpr const char* kFramePicture = "images/hud/dialogs/help_frame";
constexpr float kTextLeft = 25.0f;
constexpr float kTextTop = 31.0f;
constexpr int32_t kTextMargins = 50;
}  // namespace

CSmallDialog::CSmallDialog(int32_t tipTextId, CBoardServices& boardServices, CTipBoardHooks boardHooks)
    : services(boardServices),
      hooks(std::move(boardHooks)),
      textId(tipTextId),
      text(services.GetText(textId)) {
  services.PlaySoundFile(kPaperSound);
  if (IsLessonTip()) {
    arrow.Set("arrow_9", kLessonArrowFrames, kLessonArrowX, kLessonArrowY,
              [this](const std::string& path) { return services.GetImage(path); });
  }
}

void CSmallDialog::SetArrow(const std::string& name, float atX, float atY) {
  arrow.Set(name, kMostArrowFrames, atX, atY,
            [this](const std::string& path) { return services.GetImage(path); });
}

bool CSmallDialog::Tick() {
  arrow.Tick();
  if (!closing) {
    alpha = StepAlpha(alpha, kFadeInStep);
    arrowAlpha = StepAlpha(arrowAlpha, kFadeInStep);
    // The highlight pulses: the sign of its step follows highlightDirection, which turns down at
    // opaque and back up below kHighlightLowest (110).
    highlightAlpha = StepAlpha(highlightAlpha, kFadeInStep * static_cast<float>(highlightDirection));
    if (highlightAlpha >= kOpaque) highlightDirection = -1;
    if (highlightAlpha < kHighlightLowest) highlightDirection = 1;
    return false;
  }
  // The lesson is moved on once, at the first closing tick, while the tip is still fading out.
  if (IsLessonTip() && !toldToGoOn) {
    toldToGoOn = true;
    if (hooks.goOn) hooks.goOn(kLessonObjectX, kLessonObjectY);
  }
  arrowAlpha = StepAlpha(arrowAlpha, -kFadeOutStep);
  highlightAlpha = StepAlpha(highlightAlpha, -kFadeOutStep);
  // The frame stays as it is until the arrow has fully faded, and only then starts its own fade.
  if (arrowAlpha > 0.0f) return false;
  alpha = StepAlpha(alpha, -kFadeOutStep);
  return alpha <= 0.0f;
}

void CSmallDialog::MousePress(int32_t pressX, int32_t pressY) {
  if (closing) return;
  if (!IsLessonTip()) {
    // An ordinary tip ignores clicks until it has fully faded in, and then any click closes it.
    closing = alpha >= kOpaque;
    return;
  }
  const float dx = static_cast<float>(pressX) - kLessonObjectX;
  const float dy = static_cast<float>(pressY) - kLessonObjectY;
  // Presses farther than 23 from the object's point are ignored; for example, a press at (380,
  // 115) is 20 away and closes the tip.
  if (std::hypot(dx, dy) > kLessonPressRadius) return;
  closing = true;
  // The press is passed on so the board reacts as if the field had been clicked on the object.
  if (hooks.pressObject) hooks.pressObject(kLessonObjectX, kLessonObjectY);
}

void CSmallDialog::Draw(Quor::Graphics& g) const {
  Quor::DDImage* frame = services.GetImage(kFramePicture);
  DrawFaded(g, frame, x, y, alpha);
  arrow.Draw(g, arrowAlpha);
  Quor::Font* font = services.Fonts().dialogs;
  if (frame != nullptr && font != nullptr && alpha > 0.0f) {
    // The text is rewrapped on every draw, leaving 50 pixels of margin from the frame's width.
    const std::vector<CTextLine> lines = WrapByWords(*font, text, frame->GetWidth() - kTextMargins);
    g.PushState();
    g.SetFont(font);
    // The text fades with the frame through the alpha of its colour.
    g.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(alpha)});
    DrawShownText(g, text, lines, text.size(), x + kTextLeft,
                  y + kTextTop + static_cast<float>(font->GetAscent() - font->GetAscentMargin()),
                  font->GetLineSpacing());
    g.PopState();
  }
  if (IsLessonTip() && hooks.drawHighlighted)
    hooks.drawHighlighted(g, kLessonObjectX, kLessonObjectY, highlightAlpha);
}

void CSmallDialog::DumpState(Quor::JsonValue& out) const {
  out["kind"] = "tip";
  out["textId"] = textId;
  out["pageCount"] = 1;
  out["closing"] = closing;
  out["highlightAlpha"] = static_cast<double>(highlightAlpha);
  arrow.Dump(out);
  // The base dialog's fields are added after the tip's own.
  CBaseDialog::DumpState(out);
}
