#include <gtest/gtest.h>

#include "framework/app/automation/Automation.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/Widget.h"
#include "tests/framework/app/AppTestSupport.h"

namespace Quor::Testing {

using namespace Platform;

namespace {

// Removes itself from the tree when clicked and asks to be deleted, then keeps the loop running
// from inside its own handler, as a dialog waiting for its answer does.
class SelfRemovingWidget : public Widget {
 public:
  SelfRemovingWidget(TestApp& owner, bool& deletedFlag) : app(owner), deleted(deletedFlag) {}
  ~SelfRemovingWidget() override { deleted = true; }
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

}  // namespace

TEST(DeferredDeletionTest, WidgetDeletedFromItsOwnHandlerLivesUntilTheHandlerReturns) {
  TestApp app;
  app.Initialize();
  app.BeginRun();
  bool deleted = false;
  auto* widget = new SelfRemovingWidget(app, deleted);
  widget->SetBounds(0, 0, 100, 100);
  app.widgetManager->AttachChild(widget);
  app.RunTicks(1);
  app.windows->PushMessage(WindowMessage{kMainWindow, kMsgLButtonDown, kMkLButton, PackPoint(10, 10)});
  bool sawAlive = false;
  for (int i = 0; i < 10 && !deleted; ++i) {
    bool ticked = false;
    app.PumpOnce(ticked);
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
  EXPECT_EQ(first->x, 200);
  EXPECT_EQ(first->y, 120);
  EXPECT_EQ(app.widgetManager->baseModal, first);
  app.ShowDialog(9, false, u"", u"", u"", 0);
  EXPECT_EQ(app.CountDialogs(), 2);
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
  EXPECT_FALSE(app.CloseDialog(9));
  EXPECT_EQ(app.FindDialog(9), nullptr);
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
  dialog->FindButton(DialogListener::kButtonYes)->SetDisabled(true);
  for (const Refusal& refusal : {Refusal{6, DialogListener::kButtonYes, "no dialog 6 is open"},
                                 Refusal{5, 42, "dialog 5 has no button 42"},
                                 Refusal{5, DialogListener::kButtonYes, "hidden or disabled"}}) {
    EXPECT_FALSE(Automation::PressDialogButton(app, refusal.dialogId, refusal.buttonId, why));
    EXPECT_NE(why.find(refusal.reason), std::string::npos) << why;
  }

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
