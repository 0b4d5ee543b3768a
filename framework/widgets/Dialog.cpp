#include "framework/widgets/Dialog.h"

#include <array>
#include <utility>

#include "framework/graphics/Graphics.h"

namespace Quor {

namespace {

constexpr std::array<std::array<uint8_t, 3>, 7> kDefaultPalette{{
    {255, 255, 255},  // header
    {255, 255, 0},    // lines
    {255, 255, 255},  // footer
    {255, 255, 255},
    {255, 255, 255},
    {80, 80, 80},     // box fill
    {255, 255, 255},  // box outline
}};

// The drawn box sits this far inside the widget; the margin holds its shadow.
constexpr int32_t kBoxInset = 12;
constexpr int32_t kShadowSize = 12;
constexpr Color kShadowColour{0, 0, 0, 128};

// Until the dialog can measure its text, every width gets the same height.
constexpr int32_t kProvisionalHeight = 200;

}  // namespace

Dialog::Dialog(int32_t id, bool modal, std::u16string headerText, std::u16string linesText,
               std::u16string footerText, int32_t mode)
    : header(std::move(headerText)),
      footer(std::move(footerText)),
      lines(std::move(linesText)),
      buttonMode(mode),
      dialogId(id),
      isModal(modal) {
  SetPalette(kDefaultPalette);
  // The margin around the box is empty and the shadow translucent: what lies beneath shows.
  hasAlpha = true;
}

int32_t Dialog::GetPreferredHeight(int32_t forWidth) {
  (void)forWidth;
  return kProvisionalHeight;
}

void Dialog::Paint(Graphics& g) {
  // A one-pixel outline around the fill.
  const int32_t outlineRight = width - kBoxInset - 1;
  const int32_t outlineBottom = height - kBoxInset - 1;
  const int32_t outlineWidth = outlineRight - kBoxInset + 1;
  const int32_t outlineHeight = outlineBottom - kBoxInset + 1;
  g.SetColour(GetPaletteEntry(kPaletteBoxOutline));
  g.FillRect(kBoxInset, kBoxInset, outlineWidth, 1);
  g.FillRect(kBoxInset, outlineBottom, outlineWidth, 1);
  g.FillRect(kBoxInset, kBoxInset + 1, 1, outlineHeight - 2);
  g.FillRect(outlineRight, kBoxInset + 1, 1, outlineHeight - 2);

  g.SetColour(GetPaletteEntry(kPaletteBoxFill));
  g.FillRect(kBoxInset + 1, kBoxInset + 1, outlineWidth - 2, outlineHeight - 2);

  // The shadow falls to the right and below, offset by its own size.
  g.SetColour(kShadowColour);
  g.FillRect(width - kShadowSize, 2 * kShadowSize, kShadowSize, height - 3 * kShadowSize);
  g.FillRect(2 * kShadowSize, height - kShadowSize, width - 2 * kShadowSize, kShadowSize);
}

}  // namespace Quor
