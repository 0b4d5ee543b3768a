// A game board built from a level file and played tick by tick in the test's own process, against
// fake services: no application, no window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/DialogIds.h"
#include "game/board/GameBoard.h"
#include "game/dialogs/WinDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

// The opening slides take a few hundred ticks; a board that is not in play long after is stuck.
constexpr int kTickLimit = 3000;
constexpr int32_t kStartSound = 13;
constexpr int32_t kWinSound = 5;

// Runs the test from `path` until it ends.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& path) : saved(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder() { std::filesystem::current_path(saved); }

 private:
  std::filesystem::path saved;
};

class GameBoardInProcess : public ::testing::Test {
 protected:
  // Level 7: past the newcomer's tips and lessons, so nothing but the level itself plays.
  std::unique_ptr<CGameBoard> Build(const std::string& xml) {
    Quor::Platform::Testing::WriteTextFile(folder.File("level_7.xml"), xml);
    return std::make_unique<CGameBoard>(services, folder.File("level_7.xml"));
  }

  // Ticks until the board is in play; false when it never is.
  static bool TickIntoPlay(CGameBoard& board) {
    for (int tick = 0; tick < kTickLimit && board.GetState() != BoardState::Playing; ++tick) board.Tick();
    return board.GetState() == BoardState::Playing;
  }

  int CountSounds(int32_t id) const {
    return static_cast<int>(std::count(services.sounds.begin(), services.sounds.end(), id));
  }

  Quor::Platform::Testing::TempDir folder;
  FakeBoardServices services;
};

}  // namespace

TEST_F(GameBoardInProcess, BallsSpawnAndFallWhileTheBoardAsksForItsMusicAndSounds) {
  const std::unique_ptr<CGameBoard> board = Build(
      "<level music='music/level_theme_2.ogg' time_between_balls='0.5'>"
      "<NeedBalls><a color='red' count='20'/></NeedBalls></level>");
  EXPECT_EQ(services.music, std::vector<std::string>{"music/level_theme_2.ogg"});
  EXPECT_EQ(services.music2, std::vector<std::string>{""}) << "a level without a second tune stops it";

  ASSERT_TRUE(TickIntoPlay(*board));
  for (int tick = 0; tick < kTickLimit && board->GetBalls().Count() == 0; ++tick) board->Tick();
  ASSERT_EQ(board->GetBalls().Count(), 1u);
  const float spawnedAt = board->GetBalls().All().front()->GetPosition().y;
  for (int tick = 0; tick < 10; ++tick) board->Tick();
  ASSERT_EQ(board->GetBalls().Count(), 1u);
  EXPECT_GT(board->GetBalls().All().front()->GetPosition().y, spawnedAt + 1.0f) << "the first ball falls";

  for (int tick = 0; tick < 300; ++tick) board->Tick();
  EXPECT_GE(board->GetSchedule().GetSpawnedCount(), 6) << "a ball comes every half second";
  EXPECT_EQ(board->GetState(), BoardState::Playing);
  EXPECT_EQ(CountSounds(kStartSound), 1);
  EXPECT_NE(
      std::find(services.soundFiles.begin(), services.soundFiles.end(), "sounds/interface/019_start_text"),
      services.soundFiles.end())
      << "the start banner speaks through the same services";
}

TEST_F(GameBoardInProcess, ABoardOfAGameInTheBackgroundStandsStill) {
  services.active = false;
  const std::unique_ptr<CGameBoard> board =
      Build("<level><NeedBalls><a color='red' count='20'/></NeedBalls></level>");
  for (int tick = 0; tick < kTickLimit; ++tick) board->Tick();
  EXPECT_EQ(board->GetState(), BoardState::Intro);

  services.active = true;
  EXPECT_TRUE(TickIntoPlay(*board));
}

// The board reads its level into the run's carried values, which keep what the level does not set,
// and tells the game which screen it is.
TEST_F(GameBoardInProcess, TheLevelUpdatesTheRunsCarriedValuesAndTheGameLearnsOfTheScreen) {
  services.carried.fogBallTimeMin = 7.0f;
  const std::unique_ptr<CGameBoard> board = Build(
      "<level snow_ball_time_min='3.5' fog_time='6'><NeedBalls><a color='red' count='20'/></NeedBalls></level>");
  EXPECT_EQ(services.carried.snowBallTimeMin, 3.5f);
  EXPECT_EQ(services.carried.fogTime, 6.0f);
  EXPECT_EQ(services.carried.fogBallTimeMin, 7.0f) << "a value the level does not set is carried on";
  EXPECT_EQ(services.screenName, "game");
}

// A level with nothing to collect is won at once: the win is stored for the current player, handed to
// the win dialog, and a click then leaves for the map.
TEST_F(GameBoardInProcess, AWonLevelIsStoredHandedOverAndLeftForTheMap) {
  CProfileManager store(folder.File("appdata"));
  store.Load();
  ASSERT_TRUE(store.AddPlayer(u"someone"));
  store.SetCurrentPlayer(u"someone");
  services.profiles = &store;
  const std::unique_ptr<CGameBoard> board = Build("<level/>");

  ASSERT_TRUE(TickIntoPlay(*board));
  bool saluted = false;
  for (int tick = 0; tick < kTickLimit && board->GetResultDialog().empty(); ++tick) {
    board->Tick();
    saluted = saluted || services.saluting;
  }
  EXPECT_EQ(board->GetResultDialog(), "CWinDialog");
  EXPECT_EQ(CountSounds(kWinSound), 1);
  EXPECT_EQ(services.music.back(), "sounds/interface/win_melody.ogg");
  EXPECT_TRUE(saluted);
  EXPECT_FALSE(services.saluting) << "the salute ends with the hand-over";
  EXPECT_TRUE(store.HasLevelMedal(7, "level_complete_flag"));
  ASSERT_FALSE(services.traceEvents.empty());
  EXPECT_EQ(services.traceEvents.back().rfind("result_dialog {\"dialog\":\"CWinDialog\"", 0), 0u)
      << services.traceEvents.back();

  // The win dialog shows the level's score; a click on the board beside it does nothing, and its OK,
  // once to hurry the count and once more to close, leaves for the map.
  auto* const won = dynamic_cast<CWinDialog*>(services.FindDialog(kWinDialogId));
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->GetScore(), board->GetCounters().GetScore());
  for (int tick = 0; tick < kTickLimit && won->GetPhase() != CFadingDialog::Phase::Live; ++tick) won->Tick();
  board->OnMouseDown(400, 300, 1);
  for (int tick = 0; tick < 100; ++tick) board->Tick();
  EXPECT_EQ(board->GetState(), BoardState::Playing);
  won->ButtonReleased(CWinDialog::kOkButton);
  won->ButtonReleased(CWinDialog::kOkButton);
  for (int tick = 0; tick < kTickLimit && services.switches.empty(); ++tick) {
    if (Quor::Dialog* open = services.FindDialog(kWinDialogId)) open->Tick();
    board->Tick();
  }
  EXPECT_EQ(services.switches, std::vector<std::string>{"data/map.xml"});
  EXPECT_TRUE(store.GetHallOfFame().empty()) << "only the last level finishes the adventure";
}

// A won level left for the map tells the map built next which level it was, and whether it was the
// player's frontier (the map then moves its arrow on) or a level won before (the map only shows its
// medal again).
TEST_F(GameBoardInProcess, AWonLevelTellsTheNextMapWhetherItOpenedANewLevel) {
  struct Case {
    const char* name;
    // Levels the player has passed before playing level 7.
    int32_t passedBefore;
    bool newlyOpened;
  };
  const Case cases[] = {
      {"the frontier", 6, true},
      {"a level won before", 9, false},
      {"a level ahead of the player", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quor::Platform::Testing::TempDir caseFolder;
    CProfileManager store(caseFolder.File("appdata"));
    store.Load();
    ASSERT_TRUE(store.AddPlayer(u"someone"));
    for (int32_t level = 1; level <= c.passedBefore; ++level) store.CompleteLevel(level);
    services.profiles = &store;
    services.switches.clear();
    services.screenMemory.lastWonLevel.reset();
    const std::unique_ptr<CGameBoard> board = Build("<level/>");
    ASSERT_TRUE(TickIntoPlay(*board));
    for (int tick = 0; tick < kTickLimit && board->GetResultDialog().empty(); ++tick) board->Tick();
    auto* const won = dynamic_cast<CWinDialog*>(services.FindDialog(kWinDialogId));
    ASSERT_NE(won, nullptr);
    for (int tick = 0; tick < kTickLimit && won->GetPhase() != CFadingDialog::Phase::Live; ++tick) won->Tick();
    won->ButtonReleased(CWinDialog::kOkButton);
    won->ButtonReleased(CWinDialog::kOkButton);
    for (int tick = 0; tick < kTickLimit && services.switches.empty(); ++tick) {
      if (Quor::Dialog* open = services.FindDialog(kWinDialogId)) open->Tick();
      board->Tick();
      ASSERT_FALSE(services.screenMemory.lastWonLevel.has_value() && services.switches.empty())
          << "the news is left on the way out, not before";
    }
    ASSERT_EQ(services.switches, std::vector<std::string>{"data/map.xml"});
    ASSERT_TRUE(services.screenMemory.lastWonLevel.has_value());
    EXPECT_EQ(services.screenMemory.lastWonLevel->level, 7);
    EXPECT_EQ(services.screenMemory.lastWonLevel->newlyOpened, c.newlyOpened);
  }
}

// The last level's win leads to the end story and enters the finished adventure into the hall of fame,
// once per win: a replay of the level is another finished adventure.
TEST_F(GameBoardInProcess, EachWinOfTheLastLevelEntersTheHallOfFameOnce) {
  CProfileManager store(folder.File("appdata"));
  store.Load();
  ASSERT_TRUE(store.AddPlayer(u"someone"));
  store.AddLevelMedal("3", "award_level_gold");
  services.profiles = &store;
  Quor::Platform::Testing::WriteTextFile(folder.File("level_35.xml"), "<level/>");

  for (size_t win = 1; win <= 2; ++win) {
    SCOPED_TRACE(win);
    services.switches.clear();
    const auto board = std::make_unique<CGameBoard>(services, folder.File("level_35.xml"));
    ASSERT_TRUE(TickIntoPlay(*board));
    for (int tick = 0; tick < kTickLimit && board->GetResultDialog().empty(); ++tick) board->Tick();
    ASSERT_EQ(board->GetResultDialog(), "CWinDialog");
    EXPECT_EQ(store.GetHallOfFame().size(), win - 1) << "not before the level is left";
    auto* const won = dynamic_cast<CWinDialog*>(services.FindDialog(kWinDialogId));
    ASSERT_NE(won, nullptr);
    for (int tick = 0; tick < kTickLimit && won->GetPhase() != CFadingDialog::Phase::Live; ++tick) won->Tick();
    won->ButtonReleased(CWinDialog::kOkButton);
    won->ButtonReleased(CWinDialog::kOkButton);
    for (int tick = 0; tick < kTickLimit; ++tick) {
      if (Quor::Dialog* open = services.FindDialog(kWinDialogId)) open->Tick();
      board->Tick();
    }
    EXPECT_EQ(services.switches, std::vector<std::string>{"data/end_story.xml"});
    ASSERT_EQ(store.GetHallOfFame().size(), win);
    const CHallOfFameEntry expected{store.GetTotalScore(), u"someone", 2, 0, 0};
    EXPECT_EQ(store.GetNewestHallEntry(), expected);
    EXPECT_EQ(store.GetHallOfFame().back(), expected) << "an equal result goes below the earlier one";
  }
}

// A replay's win takes the place of everything the level's earlier win left in the store, and the board
// keeps what it earned for the win dialog. A ball lost on the way costs the gold medal; locks nobody
// opened earn nothing.
TEST_F(GameBoardInProcess, AWinReplacesTheLevelsEarlierResultAndKeepsItsAwards) {
  CProfileManager store(folder.File("appdata"));
  store.Load();
  ASSERT_TRUE(store.AddPlayer(u"someone"));
  for (const char* mark :
       {"level_complete_flag", "award_level_gold", "award_rich_man_gold", "award_unlocker_gold"})
    store.AddLevelMedal("7", mark);
  store.SetLevelScore(7, 4200);
  services.profiles = &store;
  const std::unique_ptr<CGameBoard> board =
      Build("<level><LockedBricks><a x='0' y='0'/><a x='1' y='0'/></LockedBricks></level>");

  ASSERT_TRUE(TickIntoPlay(*board));
  Quor::JsonValue playing;
  board->DumpState(playing);
  EXPECT_FALSE(board->GetAwards().has_value()) << "nothing is decided before the win";
  EXPECT_EQ(playing.Find("awards"), nullptr);
  const Quor::Vec2d drop = board->GetField().GetGeometry().spawnPoints.front();
  ASSERT_TRUE(board->PlaceBall("red", static_cast<float>(drop.x), static_cast<float>(drop.y), false));
  for (int tick = 0; tick < kTickLimit && board->GetResultDialog().empty(); ++tick) board->Tick();
  ASSERT_EQ(board->GetResultDialog(), "CWinDialog");
  ASSERT_EQ(board->GetCounters().GetLives(), 2);

  ASSERT_TRUE(board->GetAwards().has_value());
  EXPECT_EQ(board->GetAwards()->InOrder(), std::vector<std::string>{"award_level_silver"});
  EXPECT_EQ(store.GetLevelMedals(7), (std::set<std::string>{"award_level_silver", "level_complete_flag"}));
  EXPECT_EQ(store.GetLevelScore(7), board->GetCounters().GetScore());
  EXPECT_NE(store.GetLevelScore(7), 4200);
  Quor::JsonValue won;
  board->DumpState(won);
  ASSERT_NE(won.Find("awards"), nullptr);
  EXPECT_EQ(won.Find("awards")->Serialize(), "[\"award_level_silver\"]");
}

// A level's opening dialog holds the board in its dialog state: the field does not take clicks, the
// dialog does, and once its pages are clicked through the opening and play go on.
TEST_F(GameBoardInProcess, AStartDialogHoldsTheBoardUntilClicksFinishItsPages) {
  // Levels name their dialogs inside the data folder, which is where the game runs.
  const std::string dialogPath = "data/dialogs/intro.xml";
  std::filesystem::create_directories(folder.File("data/dialogs"));
  Quor::Platform::Testing::WriteTextFile(folder.File(dialogPath), "<dialog><p text='1'/><p text='2'/></dialog>");
  const WorkingFolder inData(folder.Path());
  const std::unique_ptr<CGameBoard> board =
      Build("<level start_dialog='" + dialogPath + "'><NeedBalls><a color='red' count='20'/></NeedBalls></level>");

  for (int tick = 0; tick < kTickLimit && board->GetState() == BoardState::Intro; ++tick) board->Tick();
  ASSERT_EQ(board->GetState(), BoardState::TipDialog);
  ASSERT_NE(board->GetDialog(), nullptr);
  EXPECT_EQ(services.cursorKind, 0) << "a dialog shows the pointer";
  EXPECT_NE(std::find_if(services.traceEvents.begin(), services.traceEvents.end(),
                         [](const std::string& event) { return event.rfind("board_dialog ", 0) == 0; }),
            services.traceEvents.end());
  Quor::JsonValue dump = Quor::JsonValue::MakeObject();
  board->DumpState(dump);
  EXPECT_NE(dump.Serialize().find("\"dialog\":{"), std::string::npos) << "the open dialog is in the dump";

  // Unclicked, the dialog waits: its pages hold for far longer than this.
  for (int tick = 0; tick < kTickLimit; ++tick) board->Tick();
  EXPECT_EQ(board->GetState(), BoardState::TipDialog);

  // A click on a brick goes to the dialog, which turns its page (written long ago); the brick stays as
  // it leans.
  const CBrick& brick = *board->GetField().GetBricks().front();
  const bool leaned = brick.LeansLeftOnceTurned();
  const Quor::Vec2d at = brick.GetPosition();
  board->OnMouseDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 1);
  board->Tick();
  EXPECT_EQ(brick.LeansLeftOnceTurned(), leaned) << "the field takes no clicks under a dialog";
  ASSERT_EQ(board->GetState(), BoardState::TipDialog);
  EXPECT_EQ(board->GetDialog()->GetPageIndex(), 1);

  for (int click = 0; click < 4 && board->GetState() == BoardState::TipDialog; ++click) {
    board->OnMouseDown(400, 300, 1);
    for (int tick = 0; tick < 10; ++tick) board->Tick();
  }
  ASSERT_TRUE(TickIntoPlay(*board)) << "the last page closes the dialog and the opening goes on";
  EXPECT_EQ(board->GetDialog(), nullptr);
  dump = Quor::JsonValue::MakeObject();
  board->DumpState(dump);
  EXPECT_EQ(dump.Serialize().find("\"dialog\":{"), std::string::npos) << "no dialog, nothing in the dump";

  // Back in play, a click turns a brick again.
  board->OnMouseDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 1);
  EXPECT_NE(brick.LeansLeftOnceTurned(), leaned);
}
