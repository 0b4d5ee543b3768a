#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/graphics/Font.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Quor {

// A one-line text field: a cursor, a selection (Shift with the cursor keys, dragging, a double
// click on a word), one step of undo (Ctrl+Z, which pressed again redoes), the clipboard (Ctrl+C,
// Ctrl+X, Ctrl+V) and a listener that can refuse keys, characters and whole texts.
class EditWidget : public Widget {
 public:
  // Palette entries. The background and the outline are transparent until set, so that the field
  // takes the look of whatever it is drawn on.
  static constexpr int32_t kPaletteBackground = 0;
  static constexpr int32_t kPaletteOutline = 1;
  static constexpr int32_t kPaletteText = 2;
  static constexpr int32_t kPaletteSelection = 3;
  static constexpr int32_t kPaletteSelectedText = 4;
  static constexpr int32_t kNoSelection = -1;
  static constexpr int32_t kUnlimited = -1;
  // The text starts this far from the left edge, and keeps this far from the right one.
  static constexpr int32_t kTextMargin = 5;
  // The caret shows and hides for this many ticks each.
  static constexpr int32_t kBlinkTicks = 50;

  // Virtual key codes the field acts on.
  static constexpr int32_t kKeyEnd = 0x23;
  static constexpr int32_t kKeyHome = 0x24;
  static constexpr int32_t kKeyLeft = 0x25;
  static constexpr int32_t kKeyRight = 0x27;
  static constexpr int32_t kKeyDelete = 0x2E;
  // Backspace and Enter come as characters (they arrive as both).
  static constexpr char16_t kCharBackspace = 8;
  static constexpr char16_t kCharEnter = 13;

  EditWidget(int32_t editId, EditListener* editListener);

  // One input: a character (key 0) or a key (ch 0).
  virtual void ProcessKey(char16_t ch, int32_t key);
  virtual void SelectAll();
  // Keeps a copy of the font; null goes back to the fallback font.
  virtual void SetFont(const Font* newFont);
  // Replaces the text without asking the listener. The cursor goes to the end, or with leaveCursor
  // stays where it was (within the new text). Undo then has nothing to go back to.
  virtual void SetText(const std::u16string& newText, bool leaveCursor);
  // Word characters for the double click: Latin and Cyrillic letters and "_".
  virtual bool IsWordChar(char16_t ch) const;
  // The character boundary nearest to a point of the widget.
  virtual int32_t CharIndexAt(int32_t localX);
  // Shows the caret at once (restarting its blink) and, with scroll, scrolls the text to it.
  virtual void FocusCursor(bool scroll);

  WidgetFacts GetFacts() const override { return {id, text, std::nullopt}; }
  void Paint(Graphics& g) override;
  void Tick() override;
  void OnKeyChar(char16_t ch) override;
  void OnKeyDown(int32_t key) override;
  void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override;
  void OnMouseDrag(int32_t localX, int32_t localY) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

  // --- Fields (declared order follows the framework's documentation) ---
  int32_t id = 0;
  std::u16string text;
  std::unique_ptr<Font> font;
  EditListener* listener = nullptr;
  int32_t cursor = 0;
  // The other end of the selection from the cursor, or kNoSelection.
  int32_t selectionStart = kNoSelection;
  // How far the text is scrolled left, in pixels.
  int32_t scrollOffset = 0;
  int32_t maxChars = kUnlimited;
  // Shown instead of every character when not 0; such a field gives nothing to the clipboard.
  char16_t passwordChar = 0;
  std::u16string undoText;
  int32_t undoCursor = 0;
  int32_t undoSelection = kNoSelection;
  bool caretShown = true;
  int32_t blinkTicks = 0;

 private:
  struct State {
    std::u16string text;
    int32_t cursor = 0;
    int32_t selectionStart = kNoSelection;
  };

  State Current() const { return State{text, cursor, selectionStart}; }
  void Restore(const State& state);
  bool HasSelection() const { return selectionStart != kNoSelection && selectionStart != cursor; }
  int32_t SelectionLow() const;
  int32_t SelectionHigh() const;
  // Moves the cursor; with extend the selection grows from where the cursor was.
  void MoveCursor(int32_t to, bool extend);
  void DeleteSelection();
  // Removes [from, to) and puts the cursor at from.
  void Erase(int32_t from, int32_t to);
  void InsertText(std::u16string_view inserted);
  void InsertTypedChar(char16_t ch);
  void EraseBackward();
  void EraseForward();
  bool ProcessControlKey(int32_t key);
  void CopySelection();
  void Paste();
  // The character whose cell holds the point, or -1.
  int32_t CharUnder(int32_t localX);
  void SelectWordAt(int32_t localX);
  // After an edit: the listener may refuse the new text, else `before` becomes the undo state.
  void Settle(const State& before);
  bool IsKeyHeld(int32_t key) const;
  // The text as drawn: the password character stands for every character.
  std::u16string ShownText() const;
  int32_t ShownWidth(int32_t count);
  int32_t Capacity() const;

  // Where a drag started, for selecting by dragging.
  int32_t dragAnchor = 0;
};

}  // namespace Quor
