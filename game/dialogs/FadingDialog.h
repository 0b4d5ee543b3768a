#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Dialog.h"
#include "game/app/FrameTime.h"

namespace Quor {
class ButtonWidget;
class Font;
class Image;
}  // namespace Quor

class CBoardServices;

// The picture dialogs of the game's screens (results, options, the spell book): a background picture
// with picture buttons, centred on the screen. Each shows nothing for a moment after it opens, then
// fades in and later out over a picture of itself, its buttons hidden while it fades, and closes
// itself through the services once the fade-out has run. One without fades appears and closes at once.
class CFadingDialog : public Quor::Dialog {
 public:
  static constexpr int32_t kHoldTicks = TicksFromSeconds(0.8f);
  static constexpr int32_t kFadeTicks = TicksFromSeconds(0.6f);
  static constexpr float kOpaque = 255.0f;
  static constexpr const char* kPaperOverSound = "sounds/interface/008_paper_button_over";
  static constexpr const char* kPaperClickSound = "sounds/interface/009_paper_button_click";
  static constexpr const char* kPaperShowSound = "sounds/interface/012_paper_show";
  static constexpr const char* kStoneOverSound = "sounds/interface/010_stone_button_over";
  static constexpr const char* kStoneClickSound = "sounds/interface/011_stone_button_click";

  enum class Phase { Holding, FadingIn, Live, FadingOut, Closed };

  // The dialog takes the background's size (300 x 300 when the picture is missing).
  CFadingDialog(CBoardServices& boardServices, int32_t id, const std::string& background, bool fades = true);
  ~CFadingDialog() override;

  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  // Picture dialogs stay where they were put.
  void OnButtonDown(int32_t, int32_t, int32_t, int32_t) override {}
  void OnMouseDrag(int32_t, int32_t) override {}
  void ButtonPressed(int32_t) override {}
  void ButtonReleased(int32_t buttonId) override;
  void ButtonHoverStart(int32_t buttonId) override;
  void OnMouseMove(int32_t localX, int32_t localY) override;
  void OnMouseLeave() override;
  // Escape answers only once the dialog is live: it cannot be dismissed before it has been seen.
  void OnKeyDown(int32_t key) override;

  Phase GetPhase() const { return phase; }
  // Ticks since the dialog opened.
  int32_t GetOpenTicks() const { return openTicks; }
  // How much of the dialog shows: 0 while held back, rising over the fade-in, falling over the fade-out.
  float GetOpacity() const;

 protected:
  // The dialog's own look in its own coordinates, buttons excepted.
  virtual void PaintContent(Quor::Graphics& g) = 0;
  // Once, when the hold is over and the dialog comes into view.
  virtual void OnShown() {}
  // Every tick once the fade-in is over, the fade-out included.
  virtual void UpdateLive() {}
  // A button released while the dialog is live.
  virtual void OnButton(int32_t buttonId) = 0;
  // Escape pressed while the dialog is live; most picture dialogs ignore it.
  virtual void OnEscape() {}
  // Once, as the dialog leaves the screen: it tells its creator what to do next.
  virtual void OnClosed() = 0;

  // A button from a picture and its "_over" and "_down" twins, centred across the dialog with its
  // top `aboveBottom` pixels above the dialog's bottom edge.
  Quor::ButtonWidget& AddButton(int32_t buttonId, const std::string& images, int32_t aboveBottom);
  // Any other widget of the dialog (sliders, boxes): it shows and hides with the buttons and is part
  // of the picture the fades show. The caller places it.
  template <typename ControlType>
  ControlType& AddControl(std::unique_ptr<ControlType> control) {
    ControlType& added = *control;
    Adopt(std::move(control));
    return added;
  }
  // A control the dialog wants out of sight (and out of the fades' picture) for now, or back.
  void SetControlWanted(const Quor::Widget& control, bool wanted);
  // Draws the finished look into the picture the fades show, then fades out (or closes at once
  // without fades). The buttons go at once.
  void StartClosing();
  // Paints the current look into the picture the fades show.
  void RenderCanvas();
  // Text centred on `centreX` with its top at `top`, in the font given (nothing without one).
  static void DrawCentred(Quor::Graphics& g, Quor::Font* font, std::u16string_view text, float centreX, float top);
  // The background picture at the dialog's corner.
  void DrawBackground(Quor::Graphics& g) const;
  // A line in the dialogs' white font, centred across the dialog with its top at `top`.
  void DrawCentredLine(Quor::Graphics& g, std::u16string_view text, int32_t top) const;
  // Where the mouse points, in the dialog's own coordinates; none while it is off the window. On
  // screen the manager's last position counts, so that a dialog opening under a resting mouse knows
  // where it is; off screen, the last move the dialog itself heard of.
  std::optional<Quor::Point> GetMousePosition() const;

  CBoardServices& services;
  Quor::Image* backgroundImage = nullptr;
  const char* overSound = kPaperOverSound;

 private:
  struct Control {
    std::unique_ptr<Quor::Widget> widget;
    bool wanted = true;
  };

  void Adopt(std::unique_ptr<Quor::Widget> control);
  void ShowButtons(bool show);
  static void PaintControlAtRest(Quor::Graphics& g, Quor::Widget& control);
  void Close();

  const bool fades;
  Phase phase = Phase::Holding;
  int32_t openTicks = 0;
  int32_t fadeTicks = 0;
  Quor::MemoryImage canvas;
  std::optional<Quor::Point> heardMouse;
  // Buttons and other controls alike.
  std::vector<Control> controls;
};
