// The dialogs that close a level, driven as the game drives them: registered with the fake game,
// ticked, and clicked on a screen where the player would click.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/DialogIds.h"
#include "game/app/TextFormats.h"
#include "game/dialogs/LoseDialog.h"
#include "game/dialogs/SurviveStatsDialog.h"
#include "game/dialogs/WinBossDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

// Local copies of the fading dialog's timings, 80 ticks holding back and then 60 fading; the test
// below splits them to act just before and just after each change.
constexpr int32_t kHoldTicks = 80;
constexpr int32_t kFadeTicks = 60;
constexpr const char* kClickSound = "sounds/interface/009_paper_button_click";

class ResultDialogsTest : public testing::Test {
 protected:
  ResultDialogsTest() {
    // Screen and mouse space are both 800 by 600 with no offset, so a point computed from a
    // widget's screen position is exactly where the manager's click lands.
    manager.SetMouseMapping(Quor::Rect{0, 0, 800, 600}, Quor::Rect{0, 0, 800, 600});
    manager.screenImage = &screen;
    for (const char* background :
         {"images/mainmenu/defeat_menuparts/defeat_menu", "images/mainmenu/win_menuparts/win_menu",
          "images/mainmenu/statistic_menuparts/statistic_menu_survival"}) {
      // Every background and button picture gets a size, so buttons are laid out with real extents
      // and Click can aim at their middle. A 340 by 420 background moved to (230, 90) ends at
      // (570, 510), inside the screen.
      services.AddPicture(background, 340, 420);
    }
    for (const char* button : {"images/mainmenu/defeat_menuparts/button_restart_level",
                               "images/mainmenu/defeat_menuparts/button_back_to_map",
                               "images/mainmenu/win_menuparts/button_next_stage",
                               "images/mainmenu/statistic_menuparts/button_ok"}) {
      services.AddPicture(button, 120, 26);
    }
  }
  // A test that stops early leaves its dialog attached; detaching it here takes it off the manager
  // before the fixture's members are torn down.
  ~ResultDialogsTest() override {
    if (shown != nullptr) manager.DetachChild(shown);
  }

  // Every answer a dialog sends is appended, so a test sees both how many answers came and which
  // ones.
  CReplySender Recorder() {
    return [this](const std::string& reply) { replies.push_back(reply); };
  }

  // Registers the dialog as a board does and puts it on the screen.
  void Open(std::unique_ptr<CFadingDialog> dialog) {
    // The raw pointer and the id are taken before ownership moves into the services, which stop
    // listing the dialog once it closes.
    shown = dialog.get();
    shownId = dialog->dialogId;
    shown->MoveTo(230, 90);
    manager.AttachChild(shown);
    services.AddDialog(shownId, std::move(dialog));
  }
  bool IsOpen() const { return services.IsDialogOpen(shownId); }
  // Ticks while the dialog is open, as the game ticks its dialogs.
  void TickFor(int32_t ticks) {
    // Stopping at the close means a dialog the services no longer list is never ticked again;
    // passing 0 ticks nothing.
    for (int32_t tick = 0; tick < ticks && IsOpen(); ++tick) shown->Tick();
  }
  // A click on the middle of where the button sits, shown or not.
  void Click(int32_t buttonId) {
    // A 120 by 26 button at screen origin (x, y) is hit at (x + 60, y + 13). The pointer moves
    // there before the press and release with mouse button 1, and the click is sent even to a
    // hidden button so dead buttons can be tested.
    const Quor::ButtonWidget* button = shown->FindButton(buttonId);
    ASSERT_NE(button, nullptr);
    const Quor::Point origin = button->GetScreenPosition();
    const int32_t atX = origin.x + button->width / 2;
    const int32_t atY = origin.y + button->height / 2;
    manager.HandleMouseMove(atX, atY);
    manager.HandleMouseDown(atX, atY, 1);
    manager.HandleMouseUp(atX, atY, 1);
  }

  DialogTestServices services;
  Quor::MemoryImage screen{800, 600};
  Quor::WidgetManager manager;
  CFadingDialog* shown = nullptr;
  int32_t shownId = -1;
  std::vector<std::string> replies;
};

}  // namespace

// Each button is dead while the dialog holds back, answers with the paper click once it shows, and
// its answer reaches the opener only as the dialog goes: after the fade-out, or at once without one.
TEST_F(ResultDialogsTest, EachButtonAnswersTheOpenerOnceTheDialogHasGone) {
  // fades says whether the answer waits for a fade-out, soundsAsItShows lists the sound ids
  // expected the moment the hold ends, and picture is one the dialog must ask for when built.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CFadingDialog>(CBoardServices&, CReplySender)> make;
    int32_t dialogId;
    int32_t buttonId;
    const char* reply;
    bool fades;
    std::vector<int32_t> soundsAsItShows;
    const char* picture;
  };
  const auto lose = [](CBoardServices& s, CReplySender r) { return std::make_unique<CLoseDialog>(s, std::move(r)); };
  const auto loseBoss = [](CBoardServices& s, CReplySender r) {
    return std::make_unique<CLoseBossDialog>(s, std::move(r));
  };
  // The boss picture is set before the dialog is opened, so the check on asked pictures sees it.
  const auto winBoss = [](CBoardServices& s, CReplySender r) {
    auto dialog = std::make_unique<CWinBossDialog>(s, std::move(r));
    dialog->SetBossPicture(BossDefeatPicture(3));
    return dialog;
  };
  const std::vector<Case> cases{
      {"lost: restart", lose, kLoseDialogId, 1, "restart_level", true, {4}, "images/mainmenu/story_menuparts/level_defeat_01"},
      {"lost: to the map", lose, kLoseDialogId, 2, "to_map", true, {4}, "images/mainmenu/story_menuparts/level_defeat_01"},
      {"boss lost: restart", loseBoss, kLoseBossDialogId, 1, "restart_level", false, {4},
       "images/mainmenu/story_menuparts/level_defeat_02"},
      {"boss lost: to the map", loseBoss, kLoseBossDialogId, 2, "to_map", false, {4},
       "images/mainmenu/story_menuparts/level_defeat_02"},
      {"boss won: next stage", winBoss, kWinBossDialogId, 2, "next_stage", true, {},
       "images/mainmenu/story_menuparts/boss_03_defeat"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The fixture is shared by every case, so whatever the previous case recorded is cleared
    // first.
    replies.clear();
    services.sounds.clear();
    services.soundFiles.clear();
    Open(test.make(services, Recorder()));
    EXPECT_EQ(shownId, test.dialogId);
    EXPECT_TRUE(services.askedPictures.contains(test.picture));

    // The click at tick 40 falls inside the hold. After 79 ticks in all nothing has played, and
    // the 80th tick, which ends the hold, plays the showing sounds.
    TickFor(kHoldTicks / 2);
    Click(test.buttonId);
    TickFor(kHoldTicks / 2 - 1);
    EXPECT_TRUE(services.sounds.empty()) << "nothing is heard while the dialog holds back";
    EXPECT_EQ(services.CountSoundFile(kClickSound), 0) << "a click while it holds back is no press";
    TickFor(1);
    EXPECT_EQ(services.sounds, test.soundsAsItShows);

    // A fading dialog needs 60 more ticks to come in fully before its button answers, while the
    // boss-lost dialog answers right after the hold.
    TickFor(test.fades ? kFadeTicks : 0);
    Click(test.buttonId);
    EXPECT_EQ(services.CountSoundFile(kClickSound), 1);
    // Only fading dialogs hold the answer back: 59 ticks into the fade-out the dialog is still
    // open, and the 60th closes it and sends the answer. Without a fade, the answer came with the
    // click.
    if (test.fades) {
      EXPECT_TRUE(replies.empty()) << "the opener hears nothing while the dialog fades out";
      TickFor(kFadeTicks - 1);
      EXPECT_TRUE(IsOpen());
      TickFor(1);
    }
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(replies, std::vector<std::string>{test.reply});
    // Detaching and forgetting the dialog lets the next case open its own and keeps the destructor
    // from detaching it twice.
    manager.DetachChild(shown);
    shown = nullptr;
  }
}

TEST_F(ResultDialogsTest, SurvivalStatisticsRecordTheRunOnceAndCountTheScoreThenTheTime) {
  Quor::Platform::Testing::TempDir folder;
  // A real store with a current player, so the dialog has a table to record the run into.
  CProfileManager store(folder.File("appdata"));
  store.Load();
  ASSERT_TRUE(store.AddPlayer(u"someone"));
  store.SetCurrentPlayer(u"someone");
  services.profiles = &store;
  auto owned = std::make_unique<CSurviveStatsDialog>(services, Recorder());
  CSurviveStatsDialog& statistics = *owned;
  // The arguments are seconds first, then score: 125 seconds and 4321 points, which appear in the
  // other order in CBestResult. The run is already on the medium table when the dialog is opened,
  // before any tick.
  statistics.SetResult(125, 4321, "medium");
  Open(std::move(owned));
  ASSERT_NE(store.GetBestResults("medium"), nullptr);
  EXPECT_EQ(store.GetBestResults("medium")->front(), (CBestResult{4321, 125, u"someone"}));

  // Counting starts only after the hold and fade-in. The score counts over 100 ticks, so 50 ticks
  // show 2160, half of 4321 rounded down. The time then counts the same way, and 62 is half of 125
  // rounded down.
  TickFor(kHoldTicks + kFadeTicks);
  EXPECT_EQ(statistics.GetShownScore(), 0);
  TickFor(50);
  EXPECT_EQ(statistics.GetShownScore(), 2160) << "half a second counts half the score";
  EXPECT_EQ(statistics.GetShownSeconds(), 0) << "the time waits for the score";
  TickFor(50 + 50);
  EXPECT_EQ(statistics.GetShownScore(), 4321);
  EXPECT_EQ(statistics.GetShownSeconds(), 62);
  TickFor(50 + 1);
  EXPECT_EQ(statistics.GetShownSeconds(), 125);
  const Quor::WidgetFacts facts = statistics.GetFacts();
  EXPECT_EQ(facts.text, FormatNumber(4321)) << "the dump shows the score as the dialog does";
  EXPECT_EQ(facts.value, 125.0) << "and the time in seconds";
  // Two start and stop pairs, the first around the score count and the second around the time
  // count.
  EXPECT_EQ(services.scoreCountSounds, (std::vector<std::string>{"start B", "stop B", "start A", "stop A"}));

  // The OK after both counts closes with to_main_menu; the table check that follows shows that
  // opening and closing did not add the run a second time.
  Click(CSurviveStatsDialog::kOkButtonId);
  TickFor(kFadeTicks);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(replies, std::vector<std::string>{"to_main_menu"});
  const std::vector<CBestResult>& table = *store.GetBestResults("medium");
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const CBestResult& entry) { return entry.score > 0; }), 1)
      << "the run is on the table once";
}

// OK during either count finishes both and silences the count; only the next OK closes. A dialog taken
// away while it counts does not leave its count ticking.
TEST_F(ResultDialogsTest, OkDuringTheCountFinishesItAndOnlyTheNextOkCloses) {
  // Ten ticks in falls inside the 100-tick score count, and 150 falls 50 ticks into the time
  // count, so each count is interrupted once.
  for (const int32_t intoCount : {10, 150}) {
    SCOPED_TRACE(intoCount);
    replies.clear();
    services.scoreCountSounds.clear();
    auto owned = std::make_unique<CSurviveStatsDialog>(services, Recorder());
    CSurviveStatsDialog& statistics = *owned;
    statistics.SetResult(90, 700, "small");
    Open(std::move(owned));
    TickFor(kHoldTicks + kFadeTicks + intoCount);
    ASSERT_FALSE(statistics.CountsFinished());

    // The first OK jumps both shown values to their totals, and the last count sound heard is a
    // stop.
    Click(CSurviveStatsDialog::kOkButtonId);
    EXPECT_EQ(statistics.GetShownScore(), 700);
    EXPECT_EQ(statistics.GetShownSeconds(), 90);
    EXPECT_TRUE(services.scoreCountSounds.back().starts_with("stop"));
    // Two fade lengths pass without a close, so the skip started no fade-out.
    TickFor(kFadeTicks * 2);
    EXPECT_TRUE(IsOpen()) << "the first OK only skips";

    Click(CSurviveStatsDialog::kOkButtonId);
    TickFor(kFadeTicks);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(replies, std::vector<std::string>{"to_main_menu"});
    manager.DetachChild(shown);
    shown = nullptr;
  }

  {
    // Built and ticked without being opened or attached. Ten ticks into its count the score sound
    // has started, and destroying it at the end of the block must stop that sound.
    auto counting = std::make_unique<CSurviveStatsDialog>(services, Recorder());
    for (int32_t tick = 0; tick < kHoldTicks + kFadeTicks + 10; ++tick) counting->Tick();
    ASSERT_EQ(services.scoreCountSounds.back(), "start B");
  }
  EXPECT_EQ(services.scoreCountSounds.back(), "stop B");
}

// A dialog that closes after its opener has gone drops its answer instead of reaching a dead board.
TEST_F(ResultDialogsTest, AnAnswerToAnOpenerThatIsGoneIsDropped) {
  // The reply box is destroyed before the dialog answers; the boss-lost dialog answers on the
  // click itself, so the close happens with no box left to receive it.
  auto replyBox = std::make_unique<CDialogReplies>();
  Open(std::make_unique<CLoseBossDialog>(services, replyBox->Sender()));
  replyBox.reset();
  TickFor(kHoldTicks);
  Click(CLoseDialog::kBackToMapButtonId);
  EXPECT_FALSE(IsOpen());

  // A box still alive gets the answer, and Take empties it, so the next call gives an empty
  // string.
  CDialogReplies live;
  live.Sender()("to_map");
  EXPECT_EQ(live.Take(), "to_map");
  EXPECT_EQ(live.Take(), "") << "an answer is taken once";
}
