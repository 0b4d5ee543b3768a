/*
 * Runs the spell book on the fading dialog base. The constructor creates the five buttons and
 * keeps pointers to them; each live tick slides the bookmarks and fades the arrows, and button
 * presses switch the tab, turn spreads two entries at a time or start the close. Each tab keeps
 * its own page, so switching back returns to where that list was left. Closing happens in two
 * stages: the close bookmark first sinks a little each tick, and the base fade-out begins only
 * once it passes kCloseSink. The closed callback runs from OnClosed.
 */
#include "game/dialogs/BookDialog.h"

#include <algorithm>
#include <utility>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/app/DialogIds.h"
#include "game/screens/BoardServices.h"

namespace {

const std::string kParts = "images/mainmenu/book_menuparts/";
constexpr const char* kShowSound = "sounds/interface/021_spell_book_show";
constexpr const char* kHideSound = "sounds/interface/022_spell_book_hide";
constexpr const char* kLeafSound = "sounds/interface/023_spell_book_list";
constexpr const char* kBookmarkSound = "sounds/interface/024_bookmark_click";

// The bookmarks hang from the top edge over the right page, the close mark a little lower.
constexpr int32_t kSpellsMarkX = 400;
constexpr int32_t kElementsMarkX = 446;
constexpr int32_t kCloseMarkX = 496;
constexpr float kCloseMarkTop = 5.0f;
// The arrows stand in the outer bottom corners of the pages.
constexpr int32_t kLeftArrowX = 40;
constexpr int32_t kRightArrowX = 480;
constexpr int32_t kArrowY = 362;

// The two pages of a spread.
constexpr int32_t kLeftIconX = 101;
constexpr int32_t kRightIconX = 349;
constexpr int32_t kIconY = 92;
constexpr float kLeftHeaderX = 138.0f;
constexpr float kRightHeaderX = 386.0f;
// The header sits between the icon and the text.
constexpr float kHeaderTop = 184.0f;
constexpr int32_t kLeftBodyX = 48;
constexpr int32_t kRightBodyX = 296;
constexpr int32_t kBodyY = 220;
constexpr int32_t kLeftBodyWidth = 216;
constexpr int32_t kRightBodyWidth = 206;
constexpr int32_t kBodyHeight = 170;

// Moves toward the target without overshooting: 23.8 stepped toward 24 by 0.5 gives 24.
float StepTowards(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

CBookDialog::CBookDialog(CBoardServices& boardServices, std::vector<CBookEntry> spellEntries,
                         std::vector<CBookEntry> elementEntries, std::function<void()> closed)
    : CFadingDialog(boardServices, kBookDialogId, kParts + "book"),
      spells(std::move(spellEntries)),
      elements(std::move(elementEntries)),
      onClosed(std::move(closed)),
      topImage(boardServices.GetImage(kParts + "book_top")) {
  // Pointers to the buttons are kept for the per-tick moves and state changes below.
  closeMark = &AddButton(kCloseMarkId, kParts + "bookmark_close", 0);
  spellsMark = &AddButton(kSpellsMarkId, kParts + "bookmark_spells", 0);
  elementsMark = &AddButton(kElementsMarkId, kParts + "bookmark_elements", 0);
  leftArrow = &AddButton(kLeftArrowId, kParts + "book_left_arrow", 0);
  rightArrow = &AddButton(kRightArrowId, kParts + "book_right_arrow", 0);
  closeMark->MoveTo(kCloseMarkX, static_cast<int32_t>(kCloseMarkTop));
  spellsMark->MoveTo(kSpellsMarkX, 0);
  elementsMark->MoveTo(kElementsMarkX, 0);
  leftArrow->MoveTo(kLeftArrowX, kArrowY);
  rightArrow->MoveTo(kRightArrowX, kArrowY);
  // One step at construction sets the marks' positions and disabled states and gives the arrows
  // their first opacity.
  UpdateBookmarks();
  UpdateArrows();
}

CBookDialog::~CBookDialog() = default;

Quor::WidgetFacts CBookDialog::GetFacts() const {
  // The tab string is widened byte by byte, which suits its ASCII names.
  return {dialogId, std::u16string(tab.begin(), tab.end()), static_cast<double>(GetPage())};
}

const CBookEntry* CBookDialog::EntryAt(int32_t index) const {
  const std::vector<CBookEntry>& entries = Entries();
  // A negative or past-the-end index gives null, so an odd-length list shows an empty right page
  // on its last spread.
  return index >= 0 && index < static_cast<int32_t>(entries.size()) ? &entries[static_cast<size_t>(index)]
                                                                      : nullptr;
}

void CBookDialog::Tick() {
  // The book stands still while the game is in the background.
  if (!services.IsActive()) return;
  CFadingDialog::Tick();
  // The base tick may have just closed the dialog; its widgets are then left alone.
  if (GetPhase() == Phase::Closed) return;
  UpdateBookmarks();
  UpdateArrows();
}

void CBookDialog::UpdateBookmarks() {
  const bool spellsShown = tab == kSpellsTab;
  // The shown tab's mark rises to 0 and the other sinks to 24, half a pixel per tick, so a full
  // switch takes 48 ticks.
  spellsOffset = StepTowards(spellsOffset, spellsShown ? 0.0f : kMarkTuckedIn, kMarkStep);
  elementsOffset = StepTowards(elementsOffset, spellsShown ? kMarkTuckedIn : 0.0f, kMarkStep);
  // The shown tab's mark is disabled, so pressing it again does nothing.
  PlaceMark(*spellsMark, spellsOffset, spellsShown);
  PlaceMark(*elementsMark, elementsOffset, !spellsShown);
  if (closing) {
    closeOffset += kMarkStep;
    // The mark passes 14 after 29 ticks; the Live check lets StartClosing run once while the mark
    // keeps sinking through the fade.
    if (closeOffset > kCloseSink && GetPhase() == Phase::Live) StartClosing();
  }
  // The offset is added to the fixed top of 5, so the mark has sunk from 5 to past 19 when the
  // fade starts.
  closeMark->MoveTo(closeMark->x, static_cast<int32_t>(kCloseMarkTop + closeOffset));
}

void CBookDialog::PlaceMark(Quor::ButtonWidget& mark, float offset, bool tabShown) {
  mark.SetDisabled(tabShown);
  mark.MoveTo(mark.x, static_cast<int32_t>(offset));
}

void CBookDialog::UpdateArrows() {
  // The left arrow fades in whenever a spread comes before this one, the right one whenever
  // entries remain beyond the current two.
  leftOpacity = std::clamp(leftOpacity + (GetPage() > 0 ? kArrowStep : -kArrowStep), 0.0f, kOpaque);
  rightOpacity = std::clamp(rightOpacity + (HasNextSpread() ? kArrowStep : -kArrowStep), 0.0f, kOpaque);
  for (const auto& [arrow, opacity] : {std::pair{leftArrow, leftOpacity}, std::pair{rightArrow, rightOpacity}}) {
    arrow->imageAlpha = opacity;
    // A fading arrow shows but cannot be pressed.
    arrow->SetDisabled(opacity < kOpaque);
    SetControlWanted(*arrow, opacity > 0.0f);
  }
}

void CBookDialog::OnShown() { services.PlaySoundFile(kShowSound); }

void CBookDialog::ShowTab(const char* wanted) {
  // Pressing the open tab's mark again plays no sound.
  if (tab == wanted) return;
  services.PlaySoundFile(kBookmarkSound);
  tab = wanted;
}

void CBookDialog::OnButton(int32_t buttonId) {
  // Once closing, every press is ignored, so the close cannot restart and pages stay put while the
  // mark sinks.
  if (closing) return;
  switch (buttonId) {
    case kCloseMarkId:
      services.PlaySoundFile(kHideSound);
      closing = true;
      break;
    case kSpellsMarkId:
      ShowTab(kSpellsTab);
      break;
    case kElementsMarkId:
      ShowTab(kElementsTab);
      break;
    case kRightArrowId:
      if (!HasNextSpread()) break;
      // With 5 entries, page 2 may turn to 4 (2 + 2 < 5), but page 4 goes no further.
      Page() += 2;
      services.PlaySoundFile(kLeafSound);
      break;
    case kLeftArrowId:
      if (Page() <= 0) break;
      // The max keeps the page at 0 or above.
      Page() = std::max(0, Page() - 2);
      services.PlaySoundFile(kLeafSound);
      break;
    default:
      break;
  }
}

void CBookDialog::OnClosed() {
  if (onClosed) onClosed();
}

void CBookDialog::PaintContent(Quor::Graphics& g) {
  // Painted back to front: the book, the two entries, then the top layer over them.
  if (backgroundImage != nullptr) g.DrawImage(backgroundImage, 0, 0);
  if (const CBookEntry* left = LeftEntry())
    PaintEntry(g, *left, kLeftIconX, kLeftHeaderX, kLeftBodyX, kLeftBodyWidth);
  if (const CBookEntry* right = RightEntry())
    PaintEntry(g, *right, kRightIconX, kRightHeaderX, kRightBodyX, kRightBodyWidth);
  if (topImage != nullptr) g.DrawImage(topImage, 0, 0);
}

void CBookDialog::PaintEntry(Quor::Graphics& g, const CBookEntry& entry, int32_t iconX, float headerCentreX,
                             int32_t bodyX, int32_t bodyWidth) {
  if (entry.icon != nullptr) g.DrawImage(entry.icon, iconX, kIconY);
  const CGameFonts fonts = services.Fonts();
  g.SetColour(Quor::Color::White());
  DrawCentred(g, fonts.headline, entry.header, headerCentreX, kHeaderTop);
  // Without the body font only the icon and the header are drawn.
  if (fonts.dialogs == nullptr) return;
  g.SetFont(fonts.dialogs);
  PaintWrappedText(g, Quor::Rect{bodyX, kBodyY, bodyWidth, kBodyHeight}, entry.text, -1, 0);
}
