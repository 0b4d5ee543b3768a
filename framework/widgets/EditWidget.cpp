/*
 * Implements the one-line text field. Keys and characters both go through ProcessKey, which
 * changes text, cursor and selectionStart, then hands the earlier State to Settle, so the listener
 * can refuse the new text or it becomes the single undo step. Positions are measured with
 * ShownWidth, the pixel width of a prefix of the shown (possibly masked) text, offset by
 * scrollOffset; CharIndexAt, CharUnder, FocusCursor and Paint all work this way. Mouse presses and
 * drags set the cursor through dragAnchor, and Tick blinks the caret only while the field has
 * focus.
 */
#include "framework/widgets/EditWidget.h"

#include <algorithm>
#include <array>
#include <limits>

#include "framework/graphics/Graphics.h"
#include "framework/platform/Utf.h"
#include "framework/widgets/FallbackFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

constexpr std::array<std::array<uint8_t, 4>, 5> kDefaultPalette{{
    {255, 255, 255, 0},    // background
    {0, 0, 0, 0},          // outline
    {0, 0, 0, 255},        // text and caret
    {0, 0, 128, 255},      // selection
    {255, 255, 255, 255},  // selected text
}};

constexpr int32_t kKeyC = 'C';
constexpr int32_t kKeyV = 'V';
constexpr int32_t kKeyX = 'X';
constexpr int32_t kKeyZ = 'Z';
constexpr int32_t kNoChar = -1;
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDeleteChar = 0x7F;
constexpr char16_t kFirstCyrillicLetter = 0x0410;
constexpr char16_t kLastCyrillicLetter = 0x044F;

// Control characters below space and DEL are kept out of typing and pasting; every other UTF-16
// unit, non-Latin letters included, passes.
bool IsPrintable(char16_t ch) { return ch >= kFirstPrintable && ch != kDeleteChar; }

// A single line is pasted: the first line break ends the text.
std::u16string FirstLine(const std::u16string& pasted) {
  // Without a line break find_first_of gives npos, so the whole text is kept; a clipboard of "ab",
  // a line break, then "cd" gives "ab".
  return pasted.substr(0, pasted.find_first_of(u"\r\n"));
}

}  // namespace

EditWidget::EditWidget(int32_t editId, EditListener* editListener) : id(editId), listener(editListener) {
  SetPalette(kDefaultPalette);
  wantsFocus = true;
  // The background is transparent until a colour is set for it.
  hasAlpha = true;
}

void EditWidget::OnKeyChar(char16_t ch) { ProcessKey(ch, 0); }

void EditWidget::OnKeyDown(int32_t key) {
  // Tab still moves the focus.
  Widget::OnKeyDown(key);
  ProcessKey(0, key);
}

void EditWidget::ProcessKey(char16_t ch, int32_t key) {
  // Compared with the text afterwards, so that Settle runs only when the text changed.
  const State before = Current();
  if (key != 0) {
    // A refused key does nothing at all, not even scrolling to the cursor.
    if (listener != nullptr && !listener->AllowKey(id, key)) return;
    const bool extend = IsKeyHeld(kKeyShift);
    // With Control held, only the keys ProcessControlKey handles act; Control with an arrow key
    // does not move the cursor.
    if (IsKeyHeld(kKeyControl)) {
      if (!ProcessControlKey(key)) return;
    } else if (key == kKeyLeft) {
      MoveCursor(cursor - 1, extend);
    } else if (key == kKeyRight) {
      MoveCursor(cursor + 1, extend);
    } else if (key == kKeyHome) {
      MoveCursor(0, extend);
    } else if (key == kKeyEnd) {
      MoveCursor(static_cast<int32_t>(text.size()), extend);
    } else if (key == kKeyDelete) {
      EraseForward();
    } else {
      return;
    }
  } else if (ch == kCharEnter) {
    // Enter only reports the text; it edits nothing and does not touch the caret.
    if (listener != nullptr) listener->EditTextEntered(id, text);
    return;
  } else if (ch == kCharBackspace) {
    EraseBackward();
  } else if (IsPrintable(ch)) {
    InsertTypedChar(ch);
  } else {
    return;
  }
  // Cursor moves leave the undo state alone. Every handled input then shows the caret and scrolls
  // to it.
  if (text != before.text) Settle(before);
  FocusCursor(true);
}

bool EditWidget::ProcessControlKey(int32_t key) {
  switch (key) {
    // Copying changes nothing, so returning false skips the settle and caret steps.
    case kKeyC:
      CopySelection();
      return false;
    case kKeyX:
      // A password field neither copies nor cuts, and its selection stays.
      if (passwordChar != 0) return false;
      CopySelection();
      DeleteSelection();
      return true;
    case kKeyV:
      Paste();
      return true;
    case kKeyZ:
      // The state before the last edit; Settle then keeps the undone one, so Ctrl+Z again redoes.
      Restore(State{undoText, undoCursor, undoSelection});
      return true;
    default:
      return false;
  }
}

void EditWidget::Settle(const State& before) {
  // A refusal puts back text, cursor and selection as they were, and the previous undo state is
  // kept.
  if (listener != nullptr && !listener->AllowText(id, text)) {
    Restore(before);
    return;
  }
  undoText = before.text;
  undoCursor = before.cursor;
  undoSelection = before.selectionStart;
}

void EditWidget::Restore(const State& state) {
  text = state.text;
  const auto length = static_cast<int32_t>(text.size());
  // Restoring a shorter text clamps the cursor: cursor 8 in a 5-character text becomes 5.
  cursor = std::clamp(state.cursor, 0, length);
  // kNoSelection passes the check unchanged, while an anchor beyond the new end is dropped rather
  // than clamped.
  selectionStart = state.selectionStart <= length ? state.selectionStart : kNoSelection;
}

int32_t EditWidget::SelectionLow() const {
  return HasSelection() ? std::min(cursor, selectionStart) : cursor;
}

int32_t EditWidget::SelectionHigh() const {
  return HasSelection() ? std::max(cursor, selectionStart) : cursor;
}

void EditWidget::MoveCursor(int32_t to, bool extend) {
  // Without extend any selection is dropped. With extend the anchor is fixed at the first extended
  // move, and later moves leave it, so returning to it empties the selection.
  if (!extend) {
    selectionStart = kNoSelection;
  } else if (selectionStart == kNoSelection) {
    selectionStart = cursor;
  }
  cursor = std::clamp(to, 0, static_cast<int32_t>(text.size()));
}

void EditWidget::Erase(int32_t from, int32_t to) {
  text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  cursor = from;
  selectionStart = kNoSelection;
}

void EditWidget::DeleteSelection() {
  if (HasSelection()) Erase(SelectionLow(), SelectionHigh());
  // Also clears an anchor that equals the cursor, which is an empty selection.
  selectionStart = kNoSelection;
}

void EditWidget::EraseBackward() {
  // With a selection only the selection goes, not the character before the cursor as well.
  if (HasSelection()) {
    DeleteSelection();
  } else if (cursor > 0) {
    Erase(cursor - 1, cursor);
  }
}

void EditWidget::EraseForward() {
  if (HasSelection()) {
    DeleteSelection();
  } else if (cursor < static_cast<int32_t>(text.size())) {
    Erase(cursor, cursor + 1);
  }
}

int32_t EditWidget::Capacity() const {
  // kUnlimited gives the largest int32_t, so any keystroke or paste fits.
  if (maxChars == kUnlimited) return std::numeric_limits<int32_t>::max();
  // What is selected makes room: it is replaced.
  const auto kept = static_cast<int32_t>(text.size()) - (SelectionHigh() - SelectionLow());
  // E.g. maxChars 10 and a text of 8 with 3 selected: 5 kept, so room for 5. If maxChars is below
  // the kept length the result is 0.
  return std::max(0, maxChars - kept);
}

void EditWidget::InsertText(std::u16string_view inserted) {
  // The selection is replaced: deleting it puts the cursor at its low end, where the insert goes.
  DeleteSelection();
  text.insert(static_cast<size_t>(cursor), inserted);
  cursor += static_cast<int32_t>(inserted.size());
}

void EditWidget::InsertTypedChar(char16_t ch) {
  if (listener != nullptr && !listener->AllowChar(id, ch)) return;
  // The listener is asked first; a full field then drops the character.
  if (Capacity() < 1) return;
  InsertText(std::u16string_view(&ch, 1));
}

void EditWidget::CopySelection() {
  if (!HasSelection() || passwordChar != 0 || manager == nullptr) return;
  const std::u16string selected =
      text.substr(static_cast<size_t>(SelectionLow()), static_cast<size_t>(SelectionHigh() - SelectionLow()));
  manager->GetClipboard().SetText(ToUtf8(selected));
}

void EditWidget::Paste() {
  if (manager == nullptr) return;
  std::u16string pasted;
  // The clipboard holds UTF-8 and is converted both ways. Characters that are not printable or
  // that the listener refuses are dropped one by one, and the rest keep their order.
  for (const char16_t ch : FirstLine(ToUtf16(manager->GetClipboard().GetText()))) {
    if (!IsPrintable(ch) || (listener != nullptr && !listener->AllowChar(id, ch))) continue;
    pasted += ch;
  }
  // Cut to what fits, counting the selection it replaces; when nothing is left, the selection
  // survives.
  pasted.resize(std::min(pasted.size(), static_cast<size_t>(Capacity())));
  if (!pasted.empty()) InsertText(pasted);
}

void EditWidget::SelectAll() {
  selectionStart = 0;
  cursor = static_cast<int32_t>(text.size());
  FocusCursor(true);
}

void EditWidget::SetFont(const Font* newFont) {
  // A null leaves the slot empty, so FontOrFallback fills it when the field is next measured or
  // drawn; widths change, so the view scrolls to the cursor again.
  font = newFont != nullptr ? newFont->Duplicate() : nullptr;
  FocusCursor(true);
}

void EditWidget::SetText(const std::u16string& newText, bool leaveCursor) {
  const State kept = Current();
  text = newText;
  if (leaveCursor) {
    // Restore clamps the old cursor into the new text and drops an anchor past its end.
    Restore(State{newText, kept.cursor, kept.selectionStart});
  } else {
    cursor = static_cast<int32_t>(text.size());
    selectionStart = kNoSelection;
  }
  // Undo holds the current state, so Ctrl+Z right afterwards changes nothing.
  undoText = text;
  undoCursor = cursor;
  undoSelection = selectionStart;
  FocusCursor(true);
}

bool EditWidget::IsWordChar(char16_t ch) const {
  // Digits are not word characters, so a double click on "ab12" selects only "ab".
  return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
         (ch >= kFirstCyrillicLetter && ch <= kLastCyrillicLetter) || ch == u'_';
}

std::u16string EditWidget::ShownText() const {
  // The same length as text, so an index means the same character in both.
  return passwordChar != 0 ? std::u16string(text.size(), passwordChar) : text;
}

int32_t EditWidget::ShownWidth(int32_t count) {
  // Measures the whole prefix, the same way Paint and the hit tests do, so their positions agree.
  return FontOrFallback(font).StringWidth(ShownText().substr(0, static_cast<size_t>(count)));
}

int32_t EditWidget::CharIndexAt(int32_t localX) {
  const auto length = static_cast<int32_t>(text.size());
  // Where character 0 starts; it goes negative once the text is scrolled.
  const int32_t textLeft = kTextMargin - scrollOffset;
  int32_t start = textLeft;
  for (int32_t index = 0; index < length; ++index) {
    // With scrollOffset 0 and 6-pixel characters, character 0 spans 5 to 11 with its middle at 8:
    // x 8 gives boundary 0, and x 9 goes on to character 1, whose middle is 14, and gives 1.
    const int32_t end = textLeft + ShownWidth(index + 1);
    // Past the middle of a character, the boundary after it is nearer.
    if (localX <= start + (end - start) / 2) return index;
    start = end;
  }
  // A point right of every middle, past the text included, gives the end.
  return length;
}

int32_t EditWidget::CharUnder(int32_t localX) {
  const int32_t textLeft = kTextMargin - scrollOffset;
  for (int32_t index = 0; index < static_cast<int32_t>(text.size()); ++index) {
    // Cells are half-open, so a point exactly on a boundary belongs to the character after it;
    // points left of the text or past its end give kNoChar.
    if (localX >= textLeft + ShownWidth(index) && localX < textLeft + ShownWidth(index + 1)) return index;
  }
  return kNoChar;
}

void EditWidget::SelectWordAt(int32_t localX) {
  const int32_t under = CharUnder(localX);
  if (under == kNoChar || !IsWordChar(text[static_cast<size_t>(under)])) {
    // Not on a word: like a single click.
    cursor = dragAnchor = CharIndexAt(localX);
    selectionStart = kNoSelection;
    return;
  }
  int32_t start = under;
  int32_t end = under + 1;
  while (start > 0 && IsWordChar(text[static_cast<size_t>(start - 1)])) --start;
  while (end < static_cast<int32_t>(text.size()) && IsWordChar(text[static_cast<size_t>(end)])) ++end;
  selectionStart = dragAnchor = start;
  cursor = end;
}

void EditWidget::FocusCursor(bool scroll) {
  // Any cursor move or focus change restarts the blink with the caret visible.
  caretShown = true;
  blinkTicks = 0;
  RequestRedraw();
  if (!scroll) return;
  // The room for text between both margins, never negative on a narrow widget.
  const int32_t visible = std::max(0, width - 2 * kTextMargin);
  const int32_t cursorX = ShownWidth(cursor);
  // E.g. width 100 gives visible 90: a cursor at 120 with offset 0 scrolls to 30, and a cursor at
  // 20 with offset 30 scrolls back to 20.
  if (cursorX - scrollOffset > visible) scrollOffset = cursorX - visible;
  if (cursorX < scrollOffset) scrollOffset = cursorX;
  // A text that got shorter slides back rather than leave space on the right.
  const int32_t textWidth = ShownWidth(static_cast<int32_t>(text.size()));
  scrollOffset = std::clamp(scrollOffset, 0, std::max(0, textWidth - visible));
}

bool EditWidget::IsKeyHeld(int32_t key) const { return manager != nullptr && manager->IsKeyDown(key); }

void EditWidget::Tick() {
  // An unfocused field keeps its blink state; OnFocusGained restarts it.
  if (!hasFocus) return;
  // The caret flips once every kBlinkTicks ticks.
  if (++blinkTicks < kBlinkTicks) return;
  blinkTicks = 0;
  caretShown = !caretShown;
  RequestRedraw();
}

void EditWidget::OnButtonDown(int32_t localX, int32_t, int32_t button, int32_t clickCount) {
  // Only the left button places the cursor. A double click selects a word, and any other click
  // count acts as a single click.
  if (button != kMouseButtonLeft) return;
  if (clickCount == 2) {
    SelectWordAt(localX);
  } else {
    cursor = CharIndexAt(localX);
    selectionStart = kNoSelection;
    dragAnchor = cursor;
  }
  // No scrolling: the click landed on visible text, so the view stays where it is.
  FocusCursor(false);
}

void EditWidget::OnMouseDrag(int32_t localX, int32_t) {
  // Drags are followed only while the left button is held; without a manager the check is skipped.
  if (manager != nullptr && (manager->pressedButtons & WidgetManager::kButtonBitLeft) == 0) return;
  // The selection always runs from the press point to the current one, so dragging back over the
  // anchor empties it.
  selectionStart = dragAnchor;
  cursor = CharIndexAt(localX);
  FocusCursor(true);
}

void EditWidget::OnFocusGained() {
  Widget::OnFocusGained();
  // Shows the caret at once without scrolling.
  FocusCursor(false);
}

void EditWidget::OnFocusLost() {
  Widget::OnFocusLost();
  // The caret is drawn only with focus, so this redraw removes it.
  RequestRedraw();
}

void EditWidget::Paint(Graphics& g) {
  g.SetColour(GetPaletteEntry(kPaletteBackground));
  g.FillRect(0, 0, width, height);
  const Color outline = GetPaletteEntry(kPaletteOutline);
  // The fill is always drawn with whatever alpha the background has, but the outline only when its
  // colour has some alpha.
  if (outline.alpha != 0) {
    g.SetColour(outline);
    g.DrawRect(0, 0, width - 1, height - 1);
  }

  Font& textFont = FontOrFallback(font);
  g.SetFont(&textFont);
  const std::u16string shownText = ShownText();
  const int32_t textLeft = kTextMargin - scrollOffset;
  const int32_t lineHeight = textFont.GetHeight();
  // Centred vertically: height 30 and a 12-pixel line give top 9, and the baseline sits the ascent
  // below that.
  const int32_t top = (height - lineHeight) / 2;
  const int32_t baseline = top + textFont.GetAscent();
  g.SetColour(GetPaletteEntry(kPaletteText));
  g.DrawString(shownText, textLeft, baseline);

  // The selection is painted over the normal text: a bar between the two prefix widths, then the
  // same characters again in the selected-text colour, starting where the prefix ends so that they
  // cover the first drawing.
  if (HasSelection()) {
    const int32_t low = SelectionLow();
    const int32_t high = SelectionHigh();
    const int32_t lowX = textLeft + ShownWidth(low);
    g.SetColour(GetPaletteEntry(kPaletteSelection));
    g.FillRect(lowX, top, textLeft + ShownWidth(high) - lowX, lineHeight);
    g.SetColour(GetPaletteEntry(kPaletteSelectedText));
    g.DrawString(
        std::u16string_view(shownText).substr(static_cast<size_t>(low), static_cast<size_t>(high - low)),
        lowX, baseline);
  }
  if (hasFocus && caretShown) {
    g.SetColour(GetPaletteEntry(kPaletteText));
    // A 1-pixel caret at the cursor's boundary, in the text colour.
    g.FillRect(textLeft + ShownWidth(cursor), top, 1, lineHeight);
  }
}

}  // namespace Quor
