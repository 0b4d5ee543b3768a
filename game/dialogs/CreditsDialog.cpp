/*
 * Reads the credits file into lines and rolls them upward through the paper's window. Each tick
 * UpdateLive lowers scroll by a fixed step, and once the last line has risen past the top, scroll
 * jumps back below the dialog's bottom so the roll starts over. PaintContent draws only the lines
 * VisibleLines picks, clipped to the window, with line i at (scroll + i) times the line height. OK
 * plays a click, sends the close reply once and starts the closing fade.
 */
#include "game/dialogs/CreditsDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/files/WideTextFile.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kOkButton = "images/mainmenu/credits_menuparts/button_ok";
constexpr int32_t kOkAboveBottom = 60;
constexpr float kCentreX = 412.0f;
// The last line must be this far above the top before the roll starts again.
constexpr float kGoneAbove = -5.0f;

}  // namespace

// Splits at each '\n'. For "a\nb" it gives "a" and "b"; for "a\n" it gives only "a", because the
// loop stops once start reaches the end. An unreadable file or an empty text gives no lines.
std::vector<std::u16string> CCreditsDialog::ReadLines(const std::string& path) {
  const std::optional<std::u16string> text = Quor::ReadWideTextFile(path, Quor::UnmarkedText::kUtf16LittleEndian);
  std::vector<std::u16string> lines;
  if (!text) return lines;
  size_t start = 0;
  while (start < text->size()) {
    // find returns npos after the last break, and min turns that into the text's end so the final
    // unbroken line is kept.
    const size_t end = std::min(text->find(u'\n', start), text->size());
    lines.emplace_back(text->substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

CCreditsDialog::CCreditsDialog(CBoardServices& boardServices, std::vector<std::u16string> creditLines,
                               CReplySender replySender)
    : CFadingDialog(boardServices, kCreditsDialogId, kBackground),
      lines(std::move(creditLines)),
      reply(std::move(replySender)) {
  AddButton(kOkButtonId, kOkButton, kOkAboveBottom);
  // The picture spans the screen but is paper only in the middle: the menu must show around it.
  hasAlpha = true;
}

void CCreditsDialog::OnShown() { services.PlaySoundFile(kPaperShowSound); }

void CCreditsDialog::UpdateLive() {
  scroll -= kScrollStep;
  // With 3 lines and scroll -2.3, the last line is at (-2.3 + 2) * 25 = -7.5 px, which is above
  // -5, so the roll restarts one line below the dialog's bottom edge. Without lines the reset is
  // skipped, so scroll just keeps falling.
  const float lastLineY = (scroll + static_cast<float>(lines.size()) - 1.0f) * kLineHeight;
  if (!lines.empty() && lastLineY < kGoneAbove) scroll = static_cast<float>(height) / kLineHeight + 1.0f;
}

std::pair<size_t, size_t> CCreditsDialog::VisibleLines() const {
  // Line i stands at (scroll + i) lines from the top; a line is seen while any of it is in the window.
  const float top = static_cast<float>(kWindowY) / kLineHeight - 1.0f - scroll;
  const float bottom = static_cast<float>(kWindowY + kWindowHeight) / kLineHeight - scroll;
  const auto count = static_cast<float>(lines.size());
  const auto first = static_cast<size_t>(std::clamp(std::floor(top), 0.0f, count));
  const auto end = static_cast<size_t>(std::clamp(std::ceil(bottom) + 1.0f, 0.0f, count));
  // max keeps the range from being inverted when clamping pushes first past end.
  return {first, std::max(first, end)};
}

void CCreditsDialog::PaintContent(Quor::Graphics& g) {
  DrawBackground(g);
  Quor::Font* const font = services.Fonts().dialogs;
  // Without the dialogs font only the background shows.
  if (font == nullptr) return;
  g.PushState();
  // Lines partly outside the window are cut at its edges.
  g.ClipRect(kWindowX, kWindowY, kWindowWidth, kWindowHeight);
  g.SetColour(Quor::Color::White());
  const auto [first, end] = VisibleLines();
  for (size_t i = first; i < end; ++i) {
    DrawCentred(g, font, lines[i], kCentreX, (scroll + static_cast<float>(i)) * kLineHeight);
  }
  g.PopState();
}

void CCreditsDialog::OnButton(int32_t buttonId) {
  // answered makes a second click during the closing fade do nothing, so the reply goes out only
  // once.
  if (buttonId != kOkButtonId || answered) return;
  answered = true;
  services.PlaySoundFile(kPaperClickSound);
  // An empty sender is skipped, and the dialog still closes.
  if (reply) reply(kCloseReply);
  StartClosing();
}
