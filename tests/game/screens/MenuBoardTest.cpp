/*
 * Drives the main menu screen against fake board services and a profile store kept in a temporary
 * folder. Each test opens a CMenuBoard on the main menu level and ticks it, together with any open
 * options or credits dialog, for a settle time. It presses buttons by calling ButtonReleased, then
 * checks what the fakes recorded (screen switches, quit requests, open dialogs, player dialogs
 * asked for, links) and the state the board dumps as JSON. Most tests add a player first, because
 * without one the planks do nothing.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/app/DialogIds.h"
#include "game/dialogs/CreditsDialog.h"
#include "game/players/ProfileManager.h"
#include "game/screens/MenuBoard.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

using Quor::Platform::Testing::TempDir;

// Long enough for the planks to roll in or away, a dialog to come and go, or the screen to fade.
constexpr int kSettle = 400;

// Members are built in declaration order: dir must come before store, whose folder it names, and
// services must exist before any menu is opened on it.
class MenuBoardTest : public ::testing::Test {
 protected:
  MenuBoardTest() {
    // The store starts empty in a fresh folder; tests add players and scores to it later, through
    // AddPlayer, AddBestResult and similar calls.
    store.Load();
    services.profiles = &store;
  }

  // Assigning a new menu destroys the previous one, so several menus can be opened in one test
  // while each stays fed by the same services and screen memory.
  CMenuBoard& OpenMenu() {
    menu = std::make_unique<CMenuBoard>(services, "data/levels/mainmenu.xml");
    return *menu;
  }
  // ASSERT_TRUE in a void helper returns only from the helper, so a failed add is reported but the
  // calling test keeps running.
  void AddPlayer() { ASSERT_TRUE(store.AddPlayer(u"Ann")); }
  // Each dialog is looked up again on every tick, because a press or a tick can open or close it
  // in the middle of the loop.
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      menu->Tick();
      // Open dialogs tick with the screen, as in the game.
      for (const int32_t id : {kOptionsDialogId, kCreditsDialogId}) {
        if (Quor::Dialog* dialog = services.FindDialog(id)) dialog->Tick();
      }
    }
  }
  // Each call dumps the board afresh, so Text and Number always read the state after the latest
  // tick or press.
  Quor::JsonValue State() const {
    Quor::JsonValue state = Quor::JsonValue::MakeObject();
    menu->DumpState(state);
    return state;
  }
  std::string Text(const char* key) const { return State().Find(key)->AsString(); }
  double Number(const char* key) const { return State().Find(key)->AsNumber(); }
  void Press(CMenuBoard::ButtonId id) { menu->ButtonReleased(id); }

  TempDir dir;
  CProfileManager store{dir.File("appdata/")};
  FakeBoardServices services;
  std::unique_ptr<CMenuBoard> menu;
};

}  // namespace

// Each case starts from clean fakes and a new menu, so one plank's switch, quit flag or open
// dialog cannot leak into the next case.
TEST_F(MenuBoardTest, EachPlankLeadsWhereItSays) {
  struct Case {
    CMenuBoard::ButtonId plank;
    std::vector<std::string> switches;
    int32_t dialogId;
    bool quits;
    std::string panel;
  };
  // A dialogId of -1 stands for no dialog, so both the options and credits dialogs must stay
  // closed. The survival plank switches to no screen and only turns the panel to "survival".
  const std::vector<Case> cases = {
      {CMenuBoard::kAdventureButton, {"data/map.xml"}, -1, false, "planks"},
      {CMenuBoard::kHallOfFameButton, {"data/hall_of_fame.xml"}, -1, false, "planks"},
      {CMenuBoard::kOptionsButton, {}, kOptionsDialogId, false, "planks"},
      {CMenuBoard::kCreditsButton, {}, kCreditsDialogId, false, "planks"},
      {CMenuBoard::kQuitButton, {}, -1, true, "planks"},
      {CMenuBoard::kSurvivalButton, {}, -1, false, "survival"},
  };
  AddPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plank);
    services.switches.clear();
    services.quitRequested = false;
    // The services outlive each menu, so dialogs opened by the previous case are closed by hand.
    services.CloseDialog(kOptionsDialogId);
    services.CloseDialog(kCreditsDialogId);
    OpenMenu();
    Ticks(kSettle);
    // Presses are made only once the planks have rolled fully in, so every case starts from the
    // same settled screen.
    ASSERT_EQ(menu->GetPlankOffset(CMenuBoard::kPlanks - 1), 0.0f) << "the planks have rolled in";
    Press(c.plank);
    Ticks(kSettle);
    EXPECT_EQ(services.switches, c.switches);
    EXPECT_EQ(services.quitRequested, c.quits);
    for (const int32_t id : {kOptionsDialogId, kCreditsDialogId}) {
      EXPECT_EQ(services.IsDialogOpen(id), id == c.dialogId) << "dialog " << id;
    }
    EXPECT_EQ(Text("panel"), c.panel);
  }
}

// The credits press starts a command; the adventure and quit presses come before any tick and are
// expected to be dropped, so only the credits dialog opens.
TEST_F(MenuBoardTest, APlankPressedWhileAnotherCommandRunsDoesNothing) {
  AddPlayer();
  OpenMenu();
  Ticks(kSettle);
  Press(CMenuBoard::kCreditsButton);
  Press(CMenuBoard::kAdventureButton);
  Press(CMenuBoard::kQuitButton);
  Ticks(kSettle);
  EXPECT_TRUE(services.switches.empty());
  EXPECT_FALSE(services.quitRequested);
  EXPECT_TRUE(services.IsDialogOpen(kCreditsDialogId));
}

TEST_F(MenuBoardTest, ClosingTheCreditsBringsThePlanksBack) {
  AddPlayer();
  OpenMenu();
  Ticks(kSettle);
  Press(CMenuBoard::kCreditsButton);
  Ticks(kSettle);
  auto* credits = dynamic_cast<CCreditsDialog*>(services.FindDialog(kCreditsDialogId));
  ASSERT_NE(credits, nullptr);
  // The expected offset of 400 is the same value ShowSurvivalResult's test expects for planks that
  // are away.
  EXPECT_EQ(menu->GetPlankOffset(0), 400.0f) << "the planks stay away while the credits show";
  credits->ButtonReleased(CCreditsDialog::kOkButtonId);
  // One tick after OK the menu is closing the credits: the command is pending but not yet
  // finished.
  Ticks(1);
  EXPECT_EQ(Text("pendingCommand"), "close_credits");
  Ticks(kSettle);
  EXPECT_FALSE(services.IsDialogOpen(kCreditsDialogId));
  EXPECT_EQ(Text("pendingCommand"), "");
  for (size_t plank = 0; plank < CMenuBoard::kPlanks; ++plank) EXPECT_EQ(menu->GetPlankOffset(plank), 0.0f);
}

// Expected openings: level 10 opens the small desk, 20 the medium and 30 the big one. Level 9
// opens none, and 30 alone opens only the big desk, so each desk depends on its own level.
TEST_F(MenuBoardTest, DesksOpenWithTheLevelsPlayed) {
  struct Case {
    std::vector<int32_t> played;
    std::vector<bool> open;  // small, medium, big
  };
  const std::vector<Case> cases = {
      {{}, {false, false, false}},
      {{9}, {false, false, false}},
      {{10}, {true, false, false}},
      {{10, 20}, {true, true, false}},
      {{30}, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.played));
    TempDir caseDir;
    // A fresh folder and store per case keep scores set in one case from opening desks in the
    // next.
    CProfileManager profiles(caseDir.File("appdata/"));
    ASSERT_TRUE(profiles.AddPlayer(u"Ann"));
    for (const int32_t level : c.played) profiles.SetLevelScore(level, 100);
    services.profiles = &profiles;
    services.switches.clear();
    // Starting on desk 1 makes the walk below visit desks 1, 2 and 3 in that order.
    services.screenMemory.survivalDesk = 1;
    OpenMenu();
    Ticks(kSettle);
    Press(CMenuBoard::kSurvivalButton);
    Ticks(kSettle);
    // The arrows go round all three desks, open or not; only an open one starts.
    for (int32_t desk = 1; desk <= 3; ++desk) {
      ASSERT_EQ(Number("survivalDesk"), desk);
      const bool open = c.open[static_cast<size_t>(desk - 1)];
      EXPECT_EQ(menu->GetSurvivalPanel().IsDeskOpen(desk), open) << "desk " << desk;
      EXPECT_EQ(menu->GetButton(CMenuBoard::kStartSurvivalButton).disabled, !open) << "desk " << desk;
      Press(CMenuBoard::kNextDeskButton);
      Ticks(1);
    }
    // Next on desk 3 wraps to 1, and previous on desk 1 wraps back to 3, so the start press below
    // is made on the big desk.
    EXPECT_EQ(Number("survivalDesk"), 1) << "past the big desk comes the small one";
    Press(CMenuBoard::kPreviousDeskButton);
    Ticks(1);
    EXPECT_EQ(Number("survivalDesk"), 3);
    Press(CMenuBoard::kStartSurvivalButton);
    Ticks(kSettle);
    const std::vector<std::string> expected =
        c.open[2] ? std::vector<std::string>{"data/levels/survival_big.xml"} : std::vector<std::string>{};
    EXPECT_EQ(services.switches, expected);
    menu.reset();
  }
  services.profiles = &store;
}

// The second menu is opened with no tick after the press, yet it expects desk 2, so the choice is
// already held outside the menu.
TEST_F(MenuBoardTest, TheChosenDeskOutlivesTheMenu) {
  AddPlayer();
  OpenMenu();
  Ticks(kSettle);
  Press(CMenuBoard::kSurvivalButton);
  Ticks(kSettle);
  Press(CMenuBoard::kNextDeskButton);
  OpenMenu();
  EXPECT_EQ(Number("survivalDesk"), 2);
}

// The player-list dialog is marked open by hand to check that the menu still asks for the "new"
// player dialog and expects the list closed. Every plank press is then expected to do nothing.
TEST_F(MenuBoardTest, WithoutPlayersTheNewPlayerDialogIsAskedForAndNothingElseWorks) {
  OpenMenu();
  services.openDialogs.insert(kUserManagerDialogId);
  Ticks(kSettle);
  ASSERT_FALSE(services.playerDialogs.empty());
  EXPECT_EQ(services.playerDialogs.front(), u"new");
  EXPECT_FALSE(services.IsDialogOpen(kUserManagerDialogId)) << "the list of players cannot stand in for it";
  for (const auto plank : {CMenuBoard::kAdventureButton, CMenuBoard::kSurvivalButton, CMenuBoard::kOptionsButton,
                           CMenuBoard::kQuitButton, CMenuBoard::kChangePlayerButton}) {
    Press(plank);
  }
  Ticks(kSettle);
  EXPECT_TRUE(services.switches.empty());
  EXPECT_FALSE(services.quitRequested);
  EXPECT_EQ(Text("pendingCommand"), "");
  EXPECT_EQ(services.CountDialogs(), 0);

  // The dialog stays asked for until it is really up; once a player exists the menu works.
  services.openDialogs.insert(kCreateUserDialogId);
  // With the create-user dialog marked open, ten more ticks must add no further request to
  // playerDialogs.
  const size_t asked = services.playerDialogs.size();
  Ticks(10);
  EXPECT_EQ(services.playerDialogs.size(), asked);
  services.openDialogs.clear();
  AddPlayer();
  // With a player added, the quit press takes effect at once, without a tick.
  Press(CMenuBoard::kQuitButton);
  EXPECT_TRUE(services.quitRequested);
}

// Three medium results, two with score 500 that differ only in time (70 and 71), check that the
// highlight matches on name, score and time together. The row for 500/71 is expected at index 2.
// Desk 2 is the medium desk.
TEST_F(MenuBoardTest, ASurvivalResultOpensTheMenuOnItsRowHighlighted) {
  AddPlayer();
  store.AddBestResult("medium", 900, 200);
  store.AddBestResult("medium", 500, 70);
  store.AddBestResult("medium", 500, 71);
  services.screenMemory.survivalDesk = 2;
  OpenMenu();
  // The result puts the menu on the survival panel at once: pending command, panel and plank
  // offset are all set before any tick.
  menu->ShowSurvivalResult(u"Ann", 500, 71);
  EXPECT_EQ(Text("pendingCommand"), "to_survive");
  EXPECT_EQ(Text("panel"), "survival");
  EXPECT_EQ(menu->GetPlankOffset(0), 400.0f) << "the planks are away from the start";
  Ticks(1);
  EXPECT_EQ(Number("highlightedResult"), 2) << "the row with the same name, score and time";
  Ticks(kSettle);
  EXPECT_EQ(Number("resultsDrop"), 0.0);
  EXPECT_EQ(services.switches, std::vector<std::string>{});
  // Every character of the row flies in, one after another.
  Ticks(1000);
  EXPECT_TRUE(State().Find("glyphsLanded")->AsBool());

  Press(CMenuBoard::kNextDeskButton);
  Ticks(1);
  EXPECT_EQ(Number("highlightedResult"), -1) << "another desk forgets the highlight";
  Press(CMenuBoard::kPreviousDeskButton);
  Ticks(1);
  EXPECT_EQ(Number("highlightedResult"), -1) << "and it does not come back";
}

// The website press is checked with no ticks in between: it opens "website.url" only once the fake
// reports the link files present.
TEST_F(MenuBoardTest, TheLogoOpensTheLinkOnlyWhenTheFileIsThere) {
  AddPlayer();
  OpenMenu();
  Ticks(kSettle);
  Press(CMenuBoard::kWebsiteButton);
  EXPECT_TRUE(services.openedLinks.empty());
  services.linkFilesPresent = true;
  Press(CMenuBoard::kWebsiteButton);
  EXPECT_EQ(services.openedLinks, std::vector<std::string>{"website.url"});
}
