/*
 * Keeps text lines with a colour each, a selected and a highlighted index, and a scroll position
 * counted in lines that may be fractional. It paints the visible lines and turns mouse and wheel
 * input into highlight, click and scroll changes. Edits keep lines and lineColours in step and
 * shift the stored indices so that they still name the same lines. Lists joined by LinkList form a
 * chain whose selection, highlight and position are set together through ForEachLinked. An
 * optional scrollbar is told the line count and page size, and it scrolls the list back through
 * ScrollPositionChanged.
 */
#include "framework/widgets/ListWidget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "framework/graphics/Image.h"
#include "framework/widgets/FallbackFont.h"
#include "framework/widgets/ScrollbarWidget.h"

namespace Quor {

namespace {

constexpr std::array<std::array<uint8_t, 3>, 6> kDefaultPalette{{
    {255, 255, 255},  // background
    {255, 255, 255},  // outline
    {0, 0, 0},        // text of new lines
    {0, 192, 0},      // text of the line under the mouse
    {0, 0, 128},      // selection bar
    {255, 255, 255},  // text of the selected line
}};

// Indices shift when a line goes in or out before them; a removed line's index becomes -1.
int32_t AfterInsert(int32_t index, int32_t inserted) { return index >= inserted ? index + 1 : index; }

int32_t AfterRemove(int32_t index, int32_t removed) {
  if (index == removed) return ListWidget::kNoLine;
  return index > removed ? index - 1 : index;
}

}  // namespace

// The list keeps its own copy of the font; null leaves the slot empty for the fallback font.
ListWidget::ListWidget(int32_t listId, const Font* listFont, ListListener* listListener)
    : id(listId), font(listFont != nullptr ? listFont->Duplicate() : nullptr), listener(listListener) {
  SetPalette(kDefaultPalette);
  // Without its outline the list has no background either.
  hasAlpha = true;
  // The wheel goes to the focused widget: a click on the list lets it scroll.
  wantsFocus = true;
}

template <typename Visit>
void ListWidget::ForEachLinked(Visit&& visit) {
  // Walks up to the head of the chain first, so that called from any member it visits every list
  // from the head down, the member included.
  ListWidget* first = this;
  while (first->linkedParent != nullptr) first = first->linkedParent;
  for (ListWidget* list = first; list != nullptr; list = list->linkedChild) visit(*list);
}

std::u16string ListWidget::GetLineText(int32_t index) const {
  if (index < 0 || index >= GetLineCount()) return {};
  std::u16string padded = GetStringAt(index);
  // Pads with leading zeros up to minDigits: with 3, "7" shows as "007". Longer lines are left as
  // they are.
  if (static_cast<int32_t>(padded.size()) < minDigits) {
    padded.insert(0, static_cast<size_t>(minDigits) - padded.size(), u'0');
  }
  return padded;
}

WidgetFacts ListWidget::GetFacts() const {
  // With no selection, GetLineText gives an empty text.
  return {id, GetLineText(selectIndex), static_cast<double>(selectIndex)};
}

void ListWidget::Sort(bool ascending) {
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts a permutation of indices rather than the lines, so colours move with their lines and the
  // old selected and highlighted positions can be traced. The sort is stable, so equal lines keep
  // their order in either direction.
  std::stable_sort(order.begin(), order.end(), [this, ascending](size_t a, size_t b) {
    return ascending ? lines[a] < lines[b] : lines[b] < lines[a];
  });
  std::vector<std::u16string> sortedLines;
  std::vector<Color> sortedColours;
  int32_t newSelect = kNoLine;
  int32_t newHighlight = kNoLine;
  for (size_t to = 0; to < order.size(); ++to) {
    const auto from = static_cast<int32_t>(order[to]);
    sortedLines.push_back(std::move(lines[order[to]]));
    sortedColours.push_back(lineColours[order[to]]);
    if (from == selectIndex) newSelect = static_cast<int32_t>(to);
    if (from == highlightIndex) newHighlight = static_cast<int32_t>(to);
  }
  lines = std::move(sortedLines);
  lineColours = std::move(sortedColours);
  selectIndex = newSelect;
  highlightIndex = newHighlight;
  RequestRedraw();
}

std::u16string ListWidget::GetStringAt(int32_t index) const {
  if (index < 0 || index >= GetLineCount()) return {};
  return lines[static_cast<size_t>(index)];
}

int32_t ListWidget::AddLine(const std::u16string& line, bool sorted) {
  auto place = lines.end();
  // upper_bound puts a line after any equal ones and expects the lines to be sorted already;
  // unsorted adds go last.
  if (sorted) place = std::upper_bound(lines.begin(), lines.end(), line);
  const auto index = static_cast<int32_t>(place - lines.begin());
  lines.insert(place, line);
  // A new line takes the palette's text colour as it is now; later palette changes do not recolour
  // it.
  lineColours.insert(lineColours.begin() + index, GetPaletteEntry(kPaletteText));
  selectIndex = AfterInsert(selectIndex, index);
  highlightIndex = AfterInsert(highlightIndex, index);
  SyncScrollbar();
  RequestRedraw();
  return index;
}

void ListWidget::SetLine(int32_t index, const std::u16string& line) {
  if (index < 0 || index >= GetLineCount()) return;
  // The line keeps its colour, and the order is not checked again.
  lines[static_cast<size_t>(index)] = line;
  RequestRedraw();
}

int32_t ListWidget::GetLineCount() const { return static_cast<int32_t>(lines.size()); }

int32_t ListWidget::GetLineIndex(const std::u16string& line) const {
  const auto found = std::find(lines.begin(), lines.end(), line);
  // The first equal line, or kNoLine.
  return found == lines.end() ? kNoLine : static_cast<int32_t>(found - lines.begin());
}

void ListWidget::SetLineColour(int32_t index, const Color& colour) {
  if (index < 0 || index >= GetLineCount()) return;
  lineColours[static_cast<size_t>(index)] = colour;
  RequestRedraw();
}

void ListWidget::RemoveLine(int32_t index) {
  if (index < 0 || index >= GetLineCount()) return;
  lines.erase(lines.begin() + index);
  lineColours.erase(lineColours.begin() + index);
  selectIndex = AfterRemove(selectIndex, index);
  highlightIndex = AfterRemove(highlightIndex, index);
  SyncScrollbar();
  // Fewer lines can leave the position past the last page, so it is pulled back: with 20 lines, a
  // page of 6 and position 14, one removal gives 13.
  if (position > MaxPosition()) SetPosition(MaxPosition());
  RequestRedraw();
}

void ListWidget::RemoveAllLines() {
  lines.clear();
  lineColours.clear();
  highlightIndex = kNoLine;
  selectIndex = kNoLine;
  SetPosition(0.0);
  // The max is set directly to 0; the page size the scrollbar holds is left as it was.
  if (scrollbar != nullptr) scrollbar->SetMaxValue(0.0);
  RequestRedraw();
}

void ListWidget::SetSelectIndex(int32_t index) {
  // Every linked list gets the same index, so the selection shows on the same row number in each.
  ForEachLinked([index](ListWidget& list) {
    list.selectIndex = index;
    list.RequestRedraw();
  });
}

void ListWidget::LinkList(ListWidget* follower) {
  // A list has one follower, and linking again replaces it.
  linkedChild = follower;
  if (follower != nullptr) follower->linkedParent = this;
}

void ListWidget::SetScrollbar(ScrollbarWidget* bar) {
  scrollbar = bar;
  SyncScrollbar();
}

void ListWidget::SyncScrollbar() {
  if (scrollbar == nullptr) return;
  // The scrollbar counts in lines: its max is the line count, and a page is the number of whole
  // lines that fit.
  scrollbar->SetMaxValue(GetLineCount());
  scrollbar->SetPageSize(GetPageSize());
}

void ListWidget::SetPosition(double firstLine) {
  ForEachLinked([firstLine](ListWidget& list) {
    list.position = firstLine;
    list.RequestRedraw();
  });
}

int32_t ListWidget::GetItemHeight() {
  // A fixed itemHeight wins; otherwise the font's height is used, at least 1, so that GetPageSize
  // and LineAt never divide by zero.
  if (itemHeight > 0) return itemHeight;
  return std::max(1, FontOrFallback(font).GetHeight());
}

// Whole lines only: height 100 with 16-pixel lines gives 6.
int32_t ListWidget::GetPageSize() { return height / GetItemHeight(); }

// The first line of the last full page: 20 lines and a page of 6 give 14, and fewer lines than a
// page give 0.
double ListWidget::MaxPosition() { return std::max(0, GetLineCount() - GetPageSize()); }

// The scrollbar's value becomes the position of every linked list.
void ListWidget::ScrollPositionChanged(int32_t, double newPosition) { SetPosition(newPosition); }

void ListWidget::SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) {
  Widget::SetBounds(newX, newY, newWidth, newHeight);
  // A new height changes the page size the scrollbar shows.
  SyncScrollbar();
}

int32_t ListWidget::LineAt(int32_t localY) {
  if (localY < 0 || localY >= height) return kNoLine;
  const auto index =
      static_cast<int32_t>(std::floor(position + static_cast<double>(localY) / GetItemHeight()));
  return index >= 0 && index < GetLineCount() ? index : kNoLine;
}

void ListWidget::SetHighlightIndex(int32_t index) {
  ForEachLinked([index](ListWidget& list) {
    // Only lists whose highlight really changes are redrawn and reported, each to its own listener
    // under its own id.
    if (list.highlightIndex == index) return;
    const int32_t old = list.highlightIndex;
    list.highlightIndex = index;
    list.RequestRedraw();
    if (list.listener != nullptr) list.listener->ListHighlightChanged(list.id, old, index);
  });
}

void ListWidget::OnMouseMove(int32_t, int32_t localY) { SetHighlightIndex(LineAt(localY)); }

void ListWidget::OnMouseLeave() { SetHighlightIndex(kNoLine); }

void ListWidget::OnMouseDown(int32_t, int32_t localY, int32_t clickCount) {
  SetHighlightIndex(LineAt(localY));
  // Only a press on a line is reported; the highlight of every linked list moves there as well.
  if (highlightIndex != kNoLine && listener != nullptr) listener->ListClicked(id, highlightIndex, clickCount);
}

void ListWidget::OnMouseWheel(int32_t delta) {
  // Turning the wheel away from the player shows earlier lines.
  const double target = std::clamp(position - static_cast<double>(delta) * kWheelLines, 0.0, MaxPosition());
  SetPosition(target);
  if (scrollbar != nullptr) scrollbar->SetValue(target);
}

void ListWidget::Paint(Graphics& g) {
  if (drawOutline) {
    g.SetColour(GetPaletteEntry(kPaletteBackground));
    g.FillRect(0, 0, width, height);
    g.SetColour(GetPaletteEntry(kPaletteOutline));
    g.DrawRect(0, 0, width - 1, height - 1);
  }
  Font& lineFont = FontOrFallback(font);
  g.SetFont(&lineFont);
  const int32_t lineHeight = GetItemHeight();
  const double firstLine = std::floor(position);
  int32_t top = -static_cast<int32_t>((position - firstLine) * lineHeight);
  for (auto index = static_cast<int32_t>(firstLine); index < GetLineCount() && top < height; ++index) {
    if (index >= 0) PaintLine(g, lineFont, index, top);
    top += lineHeight;
  }
}

void ListWidget::PaintLine(Graphics& g, Font& lineFont, int32_t index, int32_t top) {
  const int32_t lineHeight = GetItemHeight();
  // The colour used is the highlight colour, else the selected-text colour, else the line's own
  // colour.
  Color colour = lineColours[static_cast<size_t>(index)];
  if (index == selectIndex) {
    if (selectionImage != nullptr) {
      // A selection picture replaces the bar, drawn kSelectionImageDrop pixels below the row's
      // top.
      g.DrawImage(selectionImage, 0, top + kSelectionImageDrop);
    } else {
      g.SetColour(GetPaletteEntry(kPaletteSelectionBar));
      g.FillRect(0, top, width, lineHeight);
    }
    colour = GetPaletteEntry(kPaletteSelectedText);
  }
  // Pointing at the selected line still shows where the mouse is.
  if (index == highlightIndex) colour = GetPaletteEntry(kPaletteHighlightText);

  const std::u16string text = GetLineText(index);
  const int32_t textWidth = lineFont.StringWidth(text);
  int32_t left = kTextMargin;
  // Left-justified text starts at kTextMargin, centred text ignores the margin, and
  // right-justified text ends kTextMargin from the right edge.
  if (justification == Graphics::kJustifyCentre) {
    left = (width - textWidth) / 2;
  } else if (justification == Graphics::kJustifyRight) {
    left = width - textWidth - kTextMargin;
  }
  g.SetColour(colour);
  // Centred vertically in the row when itemHeight is taller than the font.
  g.DrawString(text, left, top + (lineHeight - lineFont.GetHeight()) / 2 + lineFont.GetAscent());
}

}  // namespace Quor
