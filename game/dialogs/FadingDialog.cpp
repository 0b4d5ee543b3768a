/*
 * Runs a picture dialog's life as a phase machine driven by Tick. The dialog holds for kHoldTicks,
 * then fades in (or goes straight to Live without fades), stays Live, and fades out after
 * StartClosing. At the end it reaches Closed, which calls OnClosed and asks the services to close
 * it. During fades Paint shows only the canvas, a picture made once by RenderCanvas, at
 * GetOpacity, while the controls stay hidden. Button, escape and hover input is acted on only
 * while Live. Subclasses give the content, buttons and the reply through the virtual hooks.
 */
#include "game/dialogs/FadingDialog.h"

#include <algorithm>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/dialogs/DialogDrawing.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr int32_t kMissingPictureSize = 300;
constexpr int32_t kKeyEscape = 27;

}  // namespace

CFadingDialog::CFadingDialog(CBoardServices& boardServices, int32_t id, const std::string& background, bool withFades)
    : Quor::Dialog(nullptr, nullptr, id, false, {}, {}, {}, 0),
      services(boardServices),
      backgroundImage(boardServices.GetImage(background)),
      fades(withFades) {
  const int32_t dialogWidth = backgroundImage != nullptr ? backgroundImage->GetWidth() : kMissingPictureSize;
  const int32_t dialogHeight = backgroundImage != nullptr ? backgroundImage->GetHeight() : kMissingPictureSize;
  SetBounds(0, 0, dialogWidth, dialogHeight);
  canvas.Create(dialogWidth, dialogHeight);
}

CFadingDialog::~CFadingDialog() {
  // Each control is detached from the widget tree before the vector's unique_ptrs free it, so the
  // tree is not left holding freed widgets.
  for (const Control& control : controls) DetachChild(control.widget.get());
}

Quor::ButtonWidget& CFadingDialog::AddButton(int32_t buttonId, const std::string& images, int32_t aboveBottom) {
  auto button = std::make_unique<Quor::ButtonWidget>(buttonId, this);
  button->normalImage = services.GetImage(images);
  button->overImage = services.GetImage(images + "_over");
  button->downImage = services.GetImage(images + "_down");
  const Quor::Image* look = button->normalImage;
  // Without a normal picture the button is 120 x 30.
  const int32_t pictureWidth = look != nullptr ? look->GetWidth() : 120;
  const int32_t pictureHeight = look != nullptr ? look->GetHeight() : 30;
  // Centring example: a 400-wide, 300-high dialog with a 120-wide button and aboveBottom 70 puts
  // the button at x 140, y 230.
  button->SetBounds((width - pictureWidth) / 2, height - aboveBottom, pictureWidth, pictureHeight);
  return AddControl(std::move(button));
}

void CFadingDialog::Adopt(std::unique_ptr<Quor::Widget> control) {
  // A control added before Live starts hidden and appears with the others when the fade-in ends.
  control->SetShown(phase == Phase::Live);
  AttachChild(control.get());
  controls.push_back({std::move(control), true});
}

void CFadingDialog::SetControlWanted(const Quor::Widget& control, bool wanted) {
  for (Control& held : controls) {
    if (held.widget.get() != &control) continue;
    held.wanted = wanted;
    // Outside Live only the wanted flag changes; ShowButtons applies it when the dialog goes live.
    held.widget->SetShown(wanted && phase == Phase::Live);
  }
}

float CFadingDialog::GetOpacity() const {
  // Halfway through a fade, faded is 127.5; the fade-out counts the same ticks downward from
  // kOpaque.
  const float faded = kOpaque * static_cast<float>(fadeTicks) / static_cast<float>(kFadeTicks);
  switch (phase) {
    case Phase::Holding:
    case Phase::Closed:
      return 0.0f;
    case Phase::FadingIn:
      return faded;
    case Phase::FadingOut:
      return kOpaque - faded;
    case Phase::Live:
      break;
  }
  return kOpaque;
}

void CFadingDialog::Tick() {
  Quor::Dialog::Tick();
  if (phase == Phase::Closed) return;
  openTicks = CountTick(openTicks, kHoldTicks);
  switch (phase) {
    case Phase::Holding:
      if (openTicks < kHoldTicks) return;
      OnShown();
      // With fades the canvas is rendered after OnShown, so the fade-in shows whatever OnShown set
      // up; without fades the controls appear at once.
      phase = fades ? Phase::FadingIn : Phase::Live;
      if (fades) {
        RenderCanvas();
      } else {
        ShowButtons(true);
      }
      break;
    case Phase::FadingIn:
      if (++fadeTicks < kFadeTicks) break;
      phase = Phase::Live;
      // The fade counter is reset so the fade-out can count from zero.
      fadeTicks = 0;
      ShowButtons(true);
      break;
    case Phase::Live:
      UpdateLive();
      break;
    case Phase::FadingOut:
      // The canvas is already fixed, so nothing UpdateLive changes shows until the dialog is gone.
      UpdateLive();
      if (++fadeTicks >= kFadeTicks) Close();
      break;
    case Phase::Closed:
      break;
  }
  // While the hold runs, the early return skips this, since Paint draws nothing then.
  RequestRedraw();
}

void CFadingDialog::StartClosing() {
  // Repeated calls are ignored, so only the first fade-out and close take place.
  if (phase == Phase::FadingOut || phase == Phase::Closed) return;
  ShowButtons(false);
  if (!fades) {
    Close();
    return;
  }
  // ShowButtons has already hidden the controls, but RenderCanvas goes by the wanted flag, so they
  // still appear in the picture.
  RenderCanvas();
  phase = Phase::FadingOut;
  fadeTicks = 0;
}

void CFadingDialog::Close() {
  // The phase is set first, so later Ticks do nothing even if the services close the dialog
  // afterwards.
  phase = Phase::Closed;
  OnClosed();
  services.CloseDialog(dialogId);
}

void CFadingDialog::ShowButtons(bool show) {
  for (const Control& control : controls) control.widget->SetShown(show && control.wanted);
}

void CFadingDialog::RenderCanvas() {
  // Recreated at the current size, which drops any earlier picture.
  canvas.Create(width, height);
  Quor::Graphics canvasGraphics(&canvas);
  PaintContent(canvasGraphics);
  // The controls belong to the picture too, in their resting look, so nothing jumps when they return.
  for (const Control& control : controls) {
    if (control.wanted) PaintControlAtRest(canvasGraphics, *control.widget);
  }
  canvas.BitsChanged();
}

void CFadingDialog::PaintControlAtRest(Quor::Graphics& g, Quor::Widget& control) {
  // A button is drawn as its normal picture at its alpha, not through Paint, so a hover or pressed
  // look is not frozen into the picture.
  if (const auto* button = dynamic_cast<const Quor::ButtonWidget*>(&control)) {
    DrawFaded(g, button->normalImage, static_cast<float>(button->x), static_cast<float>(button->y),
              button->imageAlpha);
    return;
  }
  g.PushState();
  // Other widgets paint in their own coordinates, so the origin is moved to the control and
  // restored afterwards.
  g.Translate(control.x, control.y);
  control.Paint(g);
  g.PopState();
}

void CFadingDialog::Paint(Quor::Graphics& g) {
  switch (phase) {
    case Phase::Holding:
    case Phase::Closed:
      return;
    case Phase::FadingIn:
    case Phase::FadingOut:
      DrawFaded(g, &canvas, 0.0f, 0.0f, GetOpacity());
      return;
    case Phase::Live:
      PaintContent(g);
      return;
  }
}

void CFadingDialog::ButtonReleased(int32_t buttonId) {
  if (phase == Phase::Live) OnButton(buttonId);
}

void CFadingDialog::OnKeyDown(int32_t key) {
  // Escape is consumed in every phase and never reaches the base dialog.
  if (key == kKeyEscape) {
    if (phase == Phase::Live) OnEscape();
    return;
  }
  Quor::Dialog::OnKeyDown(key);
}

void CFadingDialog::ButtonHoverStart(int32_t /*buttonId*/) {
  if (phase == Phase::Live) services.PlaySoundFile(overSound);
}

void CFadingDialog::DrawBackground(Quor::Graphics& g) const {
  if (backgroundImage != nullptr) g.DrawImage(backgroundImage, 0, 0);
}

void CFadingDialog::DrawCentredLine(Quor::Graphics& g, std::u16string_view text, int32_t top) const {
  g.PushState();
  g.SetColour(Quor::Color{255, 255, 255, 255});
  DrawCentred(g, services.Fonts().dialogs, text, static_cast<float>(width) / 2.0f, static_cast<float>(top));
  g.PopState();
}

void CFadingDialog::OnMouseMove(int32_t localX, int32_t localY) { heardMouse = Quor::Point{localX, localY}; }

void CFadingDialog::OnMouseLeave() { heardMouse.reset(); }

std::optional<Quor::Point> CFadingDialog::GetMousePosition() const {
  if (manager == nullptr) return heardMouse;
  if (!manager->mouseInside) return std::nullopt;
  // Converts the manager's window position to the dialog's own by subtracting the dialog's corner.
  return Quor::Point{manager->lastMouseX - x, manager->lastMouseY - y};
}

void CFadingDialog::DrawCentred(Quor::Graphics& g, Quor::Font* font, std::u16string_view text, float centreX,
                                float top) {
  if (font == nullptr || text.empty()) return;
  g.SetFont(font);
  // Adding the ascent moves the baseline down so the text's top sits at `top`. A 200-wide text
  // centred on 150 starts at 50.
  g.DrawStringF(text, centreX - static_cast<float>(font->StringWidth(text)) / 2.0f,
                top + static_cast<float>(font->GetAscent()));
}
