/*
 * Exercises EditWidget through a WidgetManager with key, character and mouse events as the
 * platform sends them, checking the text, the cursor index and the selection. The fixture gives
 * the field a fixed-width font and focus. Press wraps a key in modifier key-downs and key-ups and
 * adds the character event that Backspace and Enter produce. Selected reads the text between
 * cursor and selectionStart in either order. ScriptedEditListener lets a test refuse keys,
 * characters or whole candidate texts through optional functions and allows everything while a
 * function is unset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/AppTestSupport.h"
#include "tests/framework/widgets/FixedFont.h"

namespace Quor {
namespace {

// The platform key code for Backspace; Press follows it with the widget's own backspace character.
constexpr int32_t kKeyBackspace = 8;

class ScriptedEditListener : public EditListener {
 public:
  void EditTextEntered(int32_t, const std::u16string& entered) override { enteredTexts.push_back(entered); }
  // An empty std::function means no rule, so the call returns true.
  bool AllowKey(int32_t, int32_t key) override { return !allowKey || allowKey(key); }
  bool AllowChar(int32_t, char16_t ch) override { return !allowChar || allowChar(ch); }
  bool AllowText(int32_t, const std::u16string& candidate) override {
    return !allowText || allowText(candidate);
  }

  std::function<bool(int32_t)> allowKey;
  std::function<bool(char16_t)> allowChar;
  std::function<bool(const std::u16string&)> allowText;
  std::vector<std::u16string> enteredTexts;
};

// A focused field 200 pixels wide whose characters are all 10 pixels wide; the text starts at x 5.
class EditWidgetTest : public ::testing::Test {
 protected:
  EditWidgetTest() {
    manager.SetMouseMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
    const Testing::FixedFont font;
    edit.SetFont(&font);
    edit.SetBounds(100, 100, 200, 20);
    manager.AttachChild(&edit);
    manager.SetFocus(&edit);
  }
  ~EditWidgetTest() override { manager.DetachChild(&edit); }

  void Type(std::u16string_view typed) {
    for (const char16_t ch : typed) manager.HandleKeyChar(ch);
  }

  // A key as the platform delivers it, modifiers held around it.
  void Press(int32_t key, bool shift = false, bool ctrl = false) {
    if (shift) manager.HandleKeyDown(kKeyShift);
    if (ctrl) manager.HandleKeyDown(kKeyControl);
    manager.HandleKeyDown(key);
    // Backspace and Enter also arrive as character events after their key-down, as the platform
    // delivers them; no other key gets one here.
    if (key == kKeyBackspace) manager.HandleKeyChar(EditWidget::kCharBackspace);
    if (key == EditWidget::kCharEnter) manager.HandleKeyChar(EditWidget::kCharEnter);
    manager.HandleKeyUp(key);
    if (ctrl) manager.HandleKeyUp(kKeyControl);
    if (shift) manager.HandleKeyUp(kKeyShift);
  }

  std::u16string Selected() const {
    if (edit.selectionStart == EditWidget::kNoSelection) return {};
    const int32_t low = std::min(edit.cursor, edit.selectionStart);
    const int32_t high = std::max(edit.cursor, edit.selectionStart);
    return edit.text.substr(static_cast<size_t>(low), static_cast<size_t>(high - low));
  }

  WidgetManager manager;
  ScriptedEditListener listener;
  EditWidget edit{3, &listener};
};

// --- Keys ---

TEST_F(EditWidgetTest, CursorKeysMoveAndWithShiftSelect) {
  struct Step {
    int32_t key;
    bool shift;
    int32_t cursor;
    std::u16string selected;
  };
  Type(u"hello");
  // From "hello", with the cursor at 5, shift-Left selects "l", and shift-Home extends the
  // selection to "hell" with the anchor kept at 4. Plain Right then drops the selection and moves
  // from 0 to 1. shift-End selects "ello", shift-Right at the end changes nothing, and Left at 0
  // stays at 0.
  const std::vector<Step> steps{
      {EditWidget::kKeyLeft, false, 4, u""},    {EditWidget::kKeyLeft, true, 3, u"l"},
      {EditWidget::kKeyHome, true, 0, u"hell"}, {EditWidget::kKeyRight, false, 1, u""},
      {EditWidget::kKeyEnd, true, 5, u"ello"},  {EditWidget::kKeyRight, true, 5, u"ello"},
      {EditWidget::kKeyHome, false, 0, u""},    {EditWidget::kKeyLeft, false, 0, u""},
  };
  for (const Step& step : steps) {
    Press(step.key, step.shift);
    EXPECT_EQ(edit.cursor, step.cursor) << "key " << step.key;
    EXPECT_EQ(Selected(), step.selected) << "key " << step.key;
  }
}

TEST_F(EditWidgetTest, EditingKeysRemoveTheSelectionOrOneCharacter) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, bool>> keys;
    std::u16string expected;
    int32_t cursor;
  };
  // Two shift-Lefts from the end select "de", so Backspace leaves "abc" with the cursor at 3.
  // shift-Home selects all, so Delete empties the text.
  const std::vector<Case> cases{
      {"backspace at the end", {{kKeyBackspace, false}}, u"abcd", 4},
      {"delete at the end does nothing", {{EditWidget::kKeyDelete, false}}, u"abcde", 5},
      {"delete inside", {{EditWidget::kKeyHome, false}, {EditWidget::kKeyDelete, false}}, u"bcde", 0},
      {"backspace at the start does nothing",
       {{EditWidget::kKeyHome, false}, {kKeyBackspace, false}},
       u"abcde",
       0},
      {"backspace removes a selection",
       {{EditWidget::kKeyLeft, true}, {EditWidget::kKeyLeft, true}, {kKeyBackspace, false}},
       u"abc",
       3},
      {"delete removes a selection", {{EditWidget::kKeyHome, true}, {EditWidget::kKeyDelete, false}}, u"", 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case restarts from "abcde" with the cursor at its end, as the first cases show.
    edit.SetText(u"abcde", false);
    for (const auto& [key, shift] : test.keys) Press(key, shift);
    EXPECT_EQ(edit.text, test.expected);
    EXPECT_EQ(edit.cursor, test.cursor);
  }
}

TEST_F(EditWidgetTest, TypingReplacesTheSelectionAndEnterReportsTheText) {
  edit.SetText(u"Player", false);
  edit.SelectAll();
  Type(u"Ann");
  EXPECT_EQ(edit.text, u"Ann");
  Press(EditWidget::kCharEnter);
  EXPECT_EQ(listener.enteredTexts, std::vector<std::u16string>{u"Ann"});
  EXPECT_EQ(edit.text, u"Ann") << "neither Enter nor Backspace's key-down types anything";
}

TEST_F(EditWidgetTest, UndoSwapsWithTheStateBeforeTheLastEdit) {
  Type(u"ab");
  Press(kKeyBackspace);
  EXPECT_EQ(edit.text, u"a");
  // Undo keeps one earlier state. Ctrl+Z after the Backspace restores "ab" with the cursor at 2, a
  // second Ctrl+Z swaps back to "a", and SetText leaves nothing to swap with.
  Press('Z', false, true);
  EXPECT_EQ(edit.text, u"ab");
  EXPECT_EQ(edit.cursor, 2);
  Press('Z', false, true);
  EXPECT_EQ(edit.text, u"a") << "undo again redoes";
  edit.SetText(u"fresh", false);
  Press('Z', false, true);
  EXPECT_EQ(edit.text, u"fresh") << "a new text leaves nothing to undo";
}

TEST_F(EditWidgetTest, ClipboardCopiesCutsAndPastesOneLine) {
  Platform::Clipboard& clipboard = manager.GetClipboard();
  Type(u"hello");
  Press(EditWidget::kKeyLeft, true);
  Press(EditWidget::kKeyLeft, true);
  Press('C', false, true);
  EXPECT_EQ(clipboard.GetText(), "lo");
  EXPECT_EQ(edit.text, u"hello");
  Press('X', false, true);
  EXPECT_EQ(edit.text, u"hel");
  // The clipboard holds UTF-8 text. The tab is dropped and the newline ends the paste, so "p", the
  // u-umlaut and "x" land after "hel" with the cursor at 6.
  clipboard.SetText("p\xC3\xBC\tx\nsecond line");
  Press('V', false, true);
  EXPECT_EQ(edit.text, u"help\u00FCx") << "control characters dropped, the line break ends the paste";
  EXPECT_EQ(edit.cursor, 6);
  Press('Z', false, true);
  EXPECT_EQ(edit.text, u"hel");

  // With a password character set, copying leaves the clipboard as it was.
  edit.passwordChar = u'*';
  edit.SelectAll();
  Press('C', false, true);
  EXPECT_EQ(clipboard.GetText(), "p\xC3\xBC\tx\nsecond line") << "a password is never copied";
}

TEST_F(EditWidgetTest, MaxCharsIgnoresCharactersBeyondTheLimit) {
  // Typed characters past 10 are dropped. With the last character selected, "X" replaces it and
  // "Y" no longer fits. Pasting five characters into eight keeps only the first two.
  edit.maxChars = 10;
  Type(u"abcdefghijk");
  EXPECT_EQ(edit.text, u"abcdefghij");
  Press(EditWidget::kKeyLeft, true);
  Type(u"XY");
  EXPECT_EQ(edit.text, u"abcdefghiX") << "a selection makes room for what replaces it";
  manager.GetClipboard().SetText("12345");
  edit.SetText(u"abcdefgh", false);
  Press('V', false, true);
  EXPECT_EQ(edit.text, u"abcdefgh12") << "a paste is cut to what fits";
}

TEST_F(EditWidgetTest, ListenerCanRefuseKeysCharactersAndTexts) {
  // allowChar refuses digits both when typing and when pasting. allowText sees the whole text that
  // would result and here refuses anything longer than 4, leaving text and cursor as they were.
  // Backspace at cursor 3 then removes the "x". allowKey refuses Home, so the cursor stays at 2.
  listener.allowChar = [](char16_t ch) { return ch < u'0' || ch > u'9'; };
  Type(u"a1b2");
  EXPECT_EQ(edit.text, u"ab");
  manager.GetClipboard().SetText("x9y");
  Press('V', false, true);
  EXPECT_EQ(edit.text, u"abxy") << "a paste drops refused characters";

  listener.allowText = [](const std::u16string& candidate) { return candidate.size() <= 4; };
  Press(EditWidget::kKeyLeft);
  Type(u"z");
  EXPECT_EQ(edit.text, u"abxy") << "the longer text was refused";
  EXPECT_EQ(edit.cursor, 3) << "and the cursor put back";
  Press(kKeyBackspace);
  EXPECT_EQ(edit.text, u"aby");

  listener.allowKey = [](int32_t key) { return key != EditWidget::kKeyHome; };
  Press(EditWidget::kKeyHome);
  EXPECT_EQ(edit.cursor, 2);
}

// --- Mouse ---

TEST_F(EditWidgetTest, ClickPutsTheCursorAtTheNearestCharacterBoundary) {
  edit.SetText(u"abcdef", false);
  struct Case {
    int32_t localX;
    int32_t cursor;
  };
  // Character i covers 5 + 10i to 15 + 10i; past its middle the boundary after it is nearer.
  for (const Case& test :
       {Case{0, 0}, Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{21, 2}, Case{64, 6}, Case{190, 6}}) {
    // Each click is a press and release at one point, which leaves no selection.
    manager.HandleMouseDown(100 + test.localX, 110, 1);
    manager.HandleMouseUp(100 + test.localX, 110, 1);
    EXPECT_EQ(edit.cursor, test.cursor) << "x " << test.localX;
    EXPECT_EQ(edit.selectionStart, EditWidget::kNoSelection);
  }
}

TEST_F(EditWidgetTest, DoubleClickSelectsTheWordUnderTheMouse) {
  struct Case {
    std::u16string text;
    int32_t localX;
    std::u16string word;
  };
  // The second press passes a click count of 2. "foo_bar" is one word, the Cyrillic letters count
  // as a word, and a click on the "+" of "a+b" selects nothing.
  const std::vector<Case> cases{
      {u"foo_bar baz", 30, u"foo_bar"},
      {u"foo_bar baz", 100, u"baz"},
      {u"1x2 \u041F\u0440\u0438\u0432\u0435\u0442!", 70, u"\u041F\u0440\u0438\u0432\u0435\u0442"},
      {u"a+b", 20, u""},
  };
  for (const Case& test : cases) {
    edit.SetText(test.text, false);
    manager.HandleMouseDown(100 + test.localX, 110, 1);
    manager.HandleMouseUp(100 + test.localX, 110, 1);
    manager.HandleMouseDown(100 + test.localX, 110, 2);
    manager.HandleMouseUp(100 + test.localX, 110, 2);
    EXPECT_EQ(Selected(), test.word) << "x " << test.localX;
  }
}

TEST_F(EditWidgetTest, DraggingSelectsFromWhereThePressWas) {
  edit.SetText(u"abcdef", false);
  // The press at 16 anchors at boundary 1. Moving to 46 selects up to boundary 4, giving "bcd",
  // and moving back to 0 selects from 1 down to 0, giving "a".
  manager.HandleMouseDown(100 + 16, 110, 1);
  manager.HandleMouseMove(100 + 46, 110);
  EXPECT_EQ(Selected(), u"bcd");
  manager.HandleMouseMove(100 + 0, 110);
  EXPECT_EQ(Selected(), u"a");
  manager.HandleMouseUp(100, 110, 1);
}

TEST(EditClipboardTest, TheApplicationHandsItsClipboardToTheWidgets) {
  Testing::TestApp app;
  app.Initialize();
  // The widget manager's clipboard is the very object held by the platform.
  EXPECT_EQ(&app.widgetManager->GetClipboard(), app.GetPlatform().clipboard.get());
}

}  // namespace
}  // namespace Quor
