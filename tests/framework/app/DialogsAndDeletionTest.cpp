/*
 * Tests dialogs, focus and deferred deletion on a test application. Dialogs are shown or added by
 * id, listed, replaced and closed. A button event reaches the app as the dialog id plus 2000 for
 * yes or plus 3000 for no. Closing a dialog hands the keys back to the widget under it, through
 * stacked dialogs in turn. A widget that asks for its own deletion inside a handler that runs a
 * nested loop lives until the handler returns. Scripts press dialog buttons as real clicks, and
 * the state dump shows dialog, button and slider values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/app/automation/Automation.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/Widget.h"
#include "tests/framework/app/AppTestSupport.h"
#include "tests/framework/widgets/ProbeWidget.h"

namespace Quor::Testing {

using namespace Platform;

namespace {

// Removes itself from the tree when clicked and asks to be deleted, then keeps the loop running
// from inside its own handler, as a dialog waiting for its answer does.
class SelfRemovingWidget : public Widget {
 public:
  SelfRemovingWidget(TestApp& owner, bool& deletedFlag) : app(owner), deleted(deletedFlag) {}
  ~SelfRemovingWidget() override { deleted = true; }
  // If the deferred deletion ran inside the nested passes, the destructor would set the flag first
  // and aliveAfterNestedLoop would end false.
  void OnMouseDown(int32_t, int32_t, int32_t) override {
    parent->DetachChild(this);
    app.DeleteWidgetLater(this);
    bool ticked = false;
    for (int i = 0; i < 30; ++i) app.PumpOnce(ticked);
    aliveAfterNestedLoop = !deleted;
  }
  TestApp& app;
  bool& deleted;
  bool aliveAfterNestedLoop = false;
};

class ButtonRecorder : public TestApp {
 public:
  void ButtonPressed(int32_t id) override { pressed.push_back(id); }
  void ButtonReleased(int32_t id) override { released.push_back(id); }
  std::vector<int32_t> pressed;
  std::vector<int32_t> released;
};

// A dialog with a text field that takes the keys as soon as the dialog is in the tree, as a dialog
// asking for a name does.
class FieldDialog : public Dialog {
 public:
  FieldDialog(int32_t id, EventLog& log, bool focusOnAttach)
      : Dialog(nullptr, nullptr, id, true, u"", u"", u"", 1),
        field(std::to_string(id) + ".field", log, Rect{10, 10, 100, 20}),
        takesFocus(focusOnAttach) {
    field.wantsFocus = true;
    AttachChild(&field);
  }
  // The field is a member, destroyed before the Dialog base, so it is detached first and the base
  // no longer holds it as a child.
  ~FieldDialog() override { DetachChild(&field); }
  // The base joins the manager first; only then does the field take the focus that the tests
  // expect to come back on close.
  void OnAttachedToManager(WidgetManager* newManager) override {
    Dialog::OnAttachedToManager(newManager);
    if (takesFocus) SetFocus(&field);
  }

  ProbeWidget field;
  bool takesFocus;
};

// Closes the dialog whose yes button was clicked from inside the click, as the dialogs' OK buttons do.
class ClosingApp : public TestApp {
 public:
  // The yes button of dialog N arrives as 2000 + N, so subtracting 2000 gives back the id to
  // close.
  void ButtonReleased(int32_t id) override { CloseDialog(id - 2000); }
};

// A key pressed and let go in the window.
void PressKey(TestApp& app, int32_t key) {
  // Both messages are queued before one tick replays them, as one press and release.
  app.windows->PushMessage(WindowMessage{kMainWindow, kMsgKeyDown, static_cast<uint32_t>(key), 0});
  app.windows->PushMessage(WindowMessage{kMainWindow, kMsgKeyUp, static_cast<uint32_t>(key), 0});
  app.RunTicks(1);
}

}  // namespace

// Whatever a dialog does with the focus while it is open, and however it is closed, the keys go back
// to the screen under it once it has gone.
TEST(DialogFocusTest, TheScreenUnderADialogGetsTheKeysBackWhenTheDialogCloses) {
  constexpr int32_t kEscape = 27;
  enum class Close { ByTheProgram, ByItsOwnButton };
  struct Case {
    const char* name;
    bool fieldTakesFocus;
    Close close;
  };
  for (const Case& test : {Case{"leaves the focus alone", false, Close::ByTheProgram},
                           Case{"its field takes the focus on its way in", true, Close::ByTheProgram},
                           Case{"closed from inside its button's click", true, Close::ByItsOwnButton}}) {
    SCOPED_TRACE(test.name);
    ClosingApp app;
    app.Initialize();
    app.BeginRun();
    EventLog log;
    ProbeWidget screen("screen", log, Rect{0, 0, 800, 600});
    app.widgetManager->AttachChild(&screen);
    app.widgetManager->SetFocus(&screen);
    // A reference is kept because ownership moves into the app's dialog table just below.
    auto owned = std::make_unique<FieldDialog>(5, log, test.fieldTakesFocus);
    FieldDialog& dialog = *owned;
    app.AddDialog(5, std::move(owned));
    // One tick lets the new dialog settle before keys are sent.
    app.RunTicks(1);
    PressKey(app, 'A');
    // 'A' arrives as key code 65; with the dialog open, the screen must not see it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "screen:keydown 65"), 0) << "a modal dialog holds the keys";

    if (test.close == Close::ByItsOwnButton) {
      const ButtonWidget* yes = dialog.FindButton(DialogListener::kButtonYes);
      ASSERT_NE(yes, nullptr);
      const int32_t atX = yes->x + yes->width / 2;
      const int32_t atY = yes->y + yes->height / 2;
      // The pointer moves onto the button before the press, so the down and up both land on it.
      app.windows->PushMessage(WindowMessage{kMainWindow, kMsgMouseMove, 0, PackPoint(atX, atY)});
      app.windows->PushMessage(WindowMessage{kMainWindow, kMsgLButtonDown, kMkLButton, PackPoint(atX, atY)});
      app.windows->PushMessage(WindowMessage{kMainWindow, kMsgLButtonUp, 0, PackPoint(atX, atY)});
      app.RunTicks(2);
    } else {
      app.CloseDialog(5);
    }
    ASSERT_EQ(app.FindDialog(5), nullptr);
    log.clear();
    PressKey(app, kEscape);
    // Focus must be back on the screen after any of the three cases, and exactly one Escape (27)
    // reaches it.
    EXPECT_EQ(app.widgetManager->focusWidget, &screen);
    EXPECT_EQ(std::count(log.begin(), log.end(), "screen:keydown 27"), 1);
    // The screen lives on the stack, so it leaves the tree before it goes out of scope.
    app.widgetManager->DetachChild(&screen);
  }
}

// Two dialogs one over the other, each with a field that takes the keys: closing the upper one gives
// the keys back to the lower one's field, closing that one to the screen.
TEST(DialogFocusTest, StackedDialogsHandTheFocusBackDownInTurn) {
  TestApp app;
  app.Initialize();
  app.BeginRun();
  EventLog log;
  ProbeWidget screen("screen", log, Rect{0, 0, 800, 600});
  app.widgetManager->AttachChild(&screen);
  app.widgetManager->SetFocus(&screen);
  auto lower = std::make_unique<FieldDialog>(4, log, true);
  // The lower field is reached through this reference after the dialog moves into the app.
  ProbeWidget& lowerField = lower->field;
  app.AddDialog(4, std::move(lower));
  app.AddDialog(6, std::make_unique<FieldDialog>(6, log, true));
  app.RunTicks(1);

  // Closing the upper dialog hands focus to the field of the dialog under it, not to the screen.
  app.CloseDialog(6);
  EXPECT_EQ(app.widgetManager->focusWidget, &lowerField);
  app.CloseDialog(4);
  EXPECT_EQ(app.widgetManager->focusWidget, &screen);
  app.widgetManager->DetachChild(&screen);
}

TEST(DeferredDeletionTest, WidgetDeletedFromItsOwnHandlerLivesUntilTheHandlerReturns) {
  TestApp app;
  app.Initialize();
  app.BeginRun();
  bool deleted = false;
  // The app deletes this widget through its deferred deletion, so it is allocated with new and not
  // freed here.
  auto* widget = new SelfRemovingWidget(app, deleted);
  widget->SetBounds(0, 0, 100, 100);
  app.widgetManager->AttachChild(widget);
  app.RunTicks(1);
  // The press at 10, 10 falls inside the widget's 100 by 100 bounds.
  app.windows->PushMessage(WindowMessage{kMainWindow, kMsgLButtonDown, kMkLButton, PackPoint(10, 10)});
  bool sawAlive = false;
  // At most 10 passes, stopping as soon as the destructor has run.
  for (int i = 0; i < 10 && !deleted; ++i) {
    bool ticked = false;
    app.PumpOnce(ticked);
    // PumpOnce has returned, so the handler has finished; while the widget is still alone in the
    // pending list, its flag tells whether it outlived the nested passes.
    if (!deleted && app.pendingDeletes.size() == 1) sawAlive = widget->aliveAfterNestedLoop;
  }
  EXPECT_TRUE(sawAlive) << "the nested loop must not delete a widget whose handler is still running";
  EXPECT_TRUE(deleted) << "once the handler returned the widget is deleted";
  EXPECT_TRUE(app.pendingDeletes.empty());
}

TEST(DialogTableTest, DialogsAreSizedListedClosedAndForwardTheirButtons) {
  ButtonRecorder app;
  app.Initialize();
  app.BeginRun();
  Dialog* first = app.ShowDialog(5, true, u"Header", u"Lines", u"", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 400);
  // A 400-wide dialog in the 800-wide window is centred at x = (800 - 400) / 2 = 200.
  EXPECT_EQ(first->x, 200);
  EXPECT_EQ(first->y, 120);
  EXPECT_EQ(app.widgetManager->baseModal, first);
  app.ShowDialog(9, false, u"", u"", u"", 0);
  EXPECT_EQ(app.CountDialogs(), 2);
  // Dialogs are listed oldest first.
  EXPECT_EQ(app.dialogList.front()->dialogId, 5);

  // Showing an id again replaces the dialog that had it.
  Dialog* replacement = app.ShowDialog(5, false, u"Again", u"", u"", 0);
  EXPECT_EQ(app.FindDialog(5), replacement);
  EXPECT_EQ(app.CountDialogs(), 2);
  EXPECT_EQ(app.dialogList.back(), replacement);
  EXPECT_EQ(app.widgetManager->baseModal, nullptr) << "the closed modal dialog no longer holds the input";

  app.DialogButtonPressed(5, DialogListener::kButtonYes);
  app.DialogButtonReleased(5, DialogListener::kButtonNo);
  EXPECT_EQ(app.pressed, (std::vector<int32_t>{2005}));
  EXPECT_EQ(app.released, (std::vector<int32_t>{3005}));

  EXPECT_TRUE(app.CloseDialog(9));
  // A second close of the same id finds nothing and reports false.
  EXPECT_FALSE(app.CloseDialog(9));
  EXPECT_EQ(app.FindDialog(9), nullptr);
  // The replaced dialog 5 and the closed dialog 9 are both waiting for deletion.
  EXPECT_EQ(app.pendingDeletes.size(), 2u) << "closed dialogs wait for deferred deletion";
  app.ProcessPendingDeletes();
  EXPECT_TRUE(app.pendingDeletes.empty());
}

TEST(DialogTableTest, ScriptsPressDialogButtonsByIdAsAClickAndTheDumpNamesWhatWidgetsHold) {
  ButtonRecorder app;
  app.Initialize();
  app.BeginRun();
  Dialog* dialog = app.ShowDialog(5, true, u"Header", u"Lines", u"", 1);
  ASSERT_NE(dialog, nullptr);
  // One tick puts the dialog in place before the scripted click.
  app.RunTicks(1);

  std::string why;
  ASSERT_TRUE(Automation::PressDialogButton(app, 5, DialogListener::kButtonNo, why)) << why;
  app.RunTicks(2);
  EXPECT_EQ(app.pressed, (std::vector<int32_t>{3005})) << "the click went down on the no button";
  EXPECT_EQ(app.released, (std::vector<int32_t>{3005})) << "and came up on it";

  struct Refusal {
    int32_t dialogId;
    int32_t buttonId;
    const char* reason;
  };
  // Disabling yes gives the third refusal below.
  dialog->FindButton(DialogListener::kButtonYes)->SetDisabled(true);
  for (const Refusal& refusal : {Refusal{6, DialogListener::kButtonYes, "no dialog 6 is open"},
                                 Refusal{5, 42, "dialog 5 has no button 42"},
                                 Refusal{5, DialogListener::kButtonYes, "hidden or disabled"}}) {
    EXPECT_FALSE(Automation::PressDialogButton(app, refusal.dialogId, refusal.buttonId, why));
    EXPECT_NE(why.find(refusal.reason), std::string::npos) << why;
  }

  // The slider is in the tree only while the dump is built, and leaves it before it goes out of
  // scope.
  Slider slider(nullptr, nullptr, 77, nullptr);
  slider.value = 0.25;
  app.widgetManager->AttachChild(&slider);
  const std::string dump = Automation::BuildState(app).Serialize();
  app.widgetManager->DetachChild(&slider);
  EXPECT_NE(dump.find(R"("id":5,"text":"Header")"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("id":1001,"text":)"), std::string::npos) << "a dialog button shows its id and label";
  EXPECT_NE(dump.find(R"("id":77,"value":0.25)"), std::string::npos) << dump;
}

}  // namespace Quor::Testing
