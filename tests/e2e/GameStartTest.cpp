// The game's start as a player sees it: the loading screen over the generated data kit, then the
// way on; and what the game does on its way out.

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

namespace {

// Where the start-up loading work runs: before the first tick, as the deterministic runs have it, or
// on its own thread while the loading screen shows, as players start the game.
enum class Loading { BeforeFirstTick, OnItsThread };

class GameStart : public ::testing::Test {
 protected:
  ProcessResult Run(std::vector<std::string> args, const std::string& dataRoot = ZUNDO_KIT_DIR,
                    Loading loading = Loading::BeforeFirstTick) const {
    std::vector<std::string> all = {"-headless", "-seed=3", "-changedir=" + dataRoot,
                                    "-appdata=" + home.File("appdata"), "-registry=" + home.File("registry.ini"),
                                    "-dump-state=" + home.File("state.json"), "-trace=" + home.File("trace.jsonl")};
    if (loading == Loading::BeforeFirstTick) all.push_back("-syncload");
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(ZUNDO_BINARY, all, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, 120000);
  }
  std::string Trace() const { return home.Read("trace.jsonl"); }
  std::string Dump() const { return home.Read("state.json"); }

  ScratchFolder home;
};

// The game's own part of a state dump, which comes last: everything but the framework's counters of
// ticks, draws and sleeps.
std::string GamePart(const std::string& dump) {
  const size_t start = dump.find("\"game\":{");
  return start == std::string::npos ? std::string() : dump.substr(start);
}

}  // namespace

TEST_F(GameStart, TheLoadingScreenPreloadsEveryPictureAndLeadsOnAfterTheButton) {
  home.Write("script.txt",
             "0 waitfor game.board.buttonShown == true\n"
             "+1 click 400 500\n"
             "+1 waitfor game.board.kind == menu\n"
             "+1 quit\n");
  const ProcessResult result = Run({"-script=" + home.File("script.txt")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string dump = Dump();
  EXPECT_NE(dump.find("\"title\":\"Zundo\""), std::string::npos) << "text 1 names the window";
  EXPECT_NE(dump.find("\"bossLevels\":[{\"level\":5,"), std::string::npos) << dump;
  const std::string trace = Trace();
  const size_t loadScreen = trace.find(R"("event":"board_switch","path":"data/loadscreen.xml","kind":"loadscreen")");
  const size_t menu = trace.find(R"("event":"board_switch","path":"data/levels/mainmenu.xml")");
  ASSERT_NE(loadScreen, std::string::npos) << trace;
  ASSERT_NE(menu, std::string::npos) << trace;
  EXPECT_LT(loadScreen, menu);
  EXPECT_NE(trace.find(R"("event":"board_switch","path":"data/levels/mainmenu.xml","kind":"menu")"), std::string::npos)
      << trace;
  EXPECT_NE(trace.find("\"file\":\"sounds/interface/048_loading_bar_complete\""), std::string::npos);
  EXPECT_NE(trace.find("\"file\":\"sounds/interface/011_stone_button_click\""), std::string::npos);
}

// The title screen as a player reaches it: the loading screen's button, the planks rolling in, the
// survival plank, and the start of the small board, which the player has opened by playing level 10.
TEST_F(GameStart, FromTheLoadingScreenThroughTheMenuIntoASurvivalRun) {
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    ASSERT_TRUE(store.AddPlayer(u"Ann"));
    store.SetLevelScore(10, 100);
    ASSERT_TRUE(store.Save());
  }
  home.Write("script.txt",
             "0 waitfor game.board.buttonShown == true\n"
             "+1 click 400 500\n"
             "+1 waitfor game.board.kind == menu\n"
             "+1 waitfor game.board.plankOffsets.5 == 0\n"
             "+1 dump " + home.File("menu.json") + "\n"
             // The survival plank, the second of six 56 pixels high from y 161.
             "+1 click 648 245\n"
             "+1 waitfor game.board.resultsDrop == 0\n"
             "+1 dump " + home.File("survival.json") + "\n"
             // The start button under the desk.
             "+1 click 643 353\n"
             "+1 waitfor game.board.kind == game\n"
             "+1 quit\n");
  const ProcessResult result = Run({"-script=" + home.File("script.txt")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string menu = GamePart(home.Read("menu.json"));
  EXPECT_NE(menu.find(R"("screenName":"menu")"), std::string::npos) << menu;
  EXPECT_NE(menu.find(R"("plankOffsets":[0,0,0,0,0,0],"panel":"planks")"), std::string::npos) << menu;
  EXPECT_NE(menu.find(R"("hasPlayers":true)"), std::string::npos) << menu;
  const std::string survival = GamePart(home.Read("survival.json"));
  EXPECT_NE(survival.find(R"("pendingCommand":"to_survive")"), std::string::npos) << survival;
  EXPECT_NE(survival.find(R"("panelOffsets":[0,0,0,0],"survivalDesk":1,"deskOpen":[true,false,false])"),
            std::string::npos)
      << survival;
  const std::string trace = Trace();
  EXPECT_NE(trace.find(R"("event":"board_switch","path":"data/levels/survival_small.xml","kind":"game")"),
            std::string::npos)
      << trace;
}

// A new user's first start: nobody is in the store, so the title screen asks for a name before anything
// else. The typed name becomes the current player, the difficulty arrow moves on, and the adventure
// plank starts the adventure with its opening story.
TEST_F(GameStart, AFreshInstallAsksForANameThenTheAdventureBegins) {
  home.Write("script.txt",
             "0 waitfor game.board.buttonShown == true\n"
             "+1 click 400 500\n"
             "+1 waitfor game.board.kind == menu\n"
             "+1 waitfor app.dialogs.0 == 5 max=500\n"
             "+1 dump " + home.File("asked.json") + "\n"
             // The proposed name is selected: typing replaces it.
             "+1 type Mira\n"
             "+5 press 5 1\n"
             "+1 waitfor game.board.hasPlayers == true max=100\n"
             "+1 waitfor game.board.plankOffsets.0 == 0 max=1000\n"
             // The welcome board's right arrow, then the adventure plank, the first of six from y 161.
             "+100 click 277 163\n"
             "+10 click 648 189\n"
             "+1 waitfor game.board.kind == start_story max=3000\n"
             "+1 quit\n");
  const ProcessResult result = Run({"-script=" + home.File("script.txt")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(GamePart(home.Read("asked.json")).find(R"("hasPlayers":false)"), std::string::npos);

  CProfileManager store(home.File("appdata"));
  store.Load();
  const CPlayerProfile* player = store.GetCurrentPlayer();
  ASSERT_NE(player, nullptr) << "the typed name was saved as the current player";
  EXPECT_EQ(player->name, u"Mira");
  EXPECT_EQ(player->difficulty, 2) << "normal, moved on once to hard";
  const std::string trace = Trace();
  EXPECT_NE(trace.find(R"("event":"board_switch","path":"data/start_story.xml")"), std::string::npos) << trace;
}

// The boss table is what the loading work finds first, long before its pictures are in; it shows in the
// state only once the work is over and the main thread has taken it over. The way on to the first
// level is the same as when the work is done before the first tick.
TEST_F(GameStart, TheLoadingThreadHandsWhatItFoundOverOnlyOnceItIsDone) {
  const std::string script = "1 waitfor game.bossLevels.# >= 1 max=100000\n"
                             "+0 dump " + home.File("bosses.json") + "\n"
                             "+1 waitfor game.board.buttonShown == true max=100000\n"
                             "+1 click 400 500\n"
                             "+1 waitfor game.board.kind == menu\n"
                             "+100 quit\n";
  home.Write("script.txt", script);
  const ProcessResult threaded = Run({"-script=" + home.File("script.txt")}, ZUNDO_KIT_DIR, Loading::OnItsThread);
  ASSERT_EQ(threaded.exitCode, 0) << threaded.output;
  const std::string bosses = home.Read("bosses.json");
  EXPECT_NE(bosses.find("\"handled\":true"), std::string::npos) << GamePart(bosses).substr(0, 200);
  const std::string threadedGame = GamePart(Dump());

  const ProcessResult synchronous = Run({"-script=" + home.File("script.txt")});
  ASSERT_EQ(synchronous.exitCode, 0) << synchronous.output;
  const std::string synchronousGame = GamePart(Dump());
  EXPECT_NE(threadedGame.find("\"bossLevels\":[{\"level\":5,"), std::string::npos) << threadedGame;
  EXPECT_NE(threadedGame.find("\"kind\":\"menu\""), std::string::npos) << threadedGame;
  EXPECT_EQ(threadedGame, synchronousGame);
}

TEST_F(GameStart, LogosShowFirstEvenWhenThePicturesAreAlreadyIn) {
  const ProcessResult result = Run({"-ticks=100"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string dump = Dump();
  EXPECT_NE(dump.find("\"logosDone\":false,\"loadingDone\":true"), std::string::npos) << dump;
  // Every picture of the tree was found and loaded.
  const size_t loading = dump.find("\"loading\":{");
  ASSERT_NE(loading, std::string::npos);
  const std::string counts = dump.substr(loading, dump.find('}', loading) - loading);
  EXPECT_NE(counts.find("\"done\":true"), std::string::npos) << counts;
  const size_t total = counts.find("\"total\":");
  const size_t loaded = counts.find("\"loaded\":");
  ASSERT_NE(total, std::string::npos);
  ASSERT_NE(loaded, std::string::npos);
  EXPECT_GT(std::stoi(counts.substr(total + 8)), 1000);
  EXPECT_EQ(std::stoi(counts.substr(total + 8)), std::stoi(counts.substr(loaded + 9)));
}

TEST_F(GameStart, ABoardNamedOnTheCommandLineTakesOverOnceLoadingIsDone) {
  const ProcessResult result = Run({"-ticks=50", "-board=data/levels/level_3.xml"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(Dump().find("\"path\":\"data/levels/level_3.xml\""), std::string::npos) << Dump();
  EXPECT_NE(Trace().find(R"("event":"board_switch","path":"data/levels/level_3.xml","kind":"game")"),
            std::string::npos);
}

TEST_F(GameStart, AFirstTimePlayerOnTheWayToTheMapSeesTheOpeningStoryFirst) {
  home.Write("script.txt",
             "1 switch data/map.xml story\n"
             "+1 switch data/map.xml\n"
             "+1 switch data/levels/mainmenu.xml story\n"
             "+1 quit\n");
  const ProcessResult result = Run({"-script=" + home.File("script.txt")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string trace = Trace();
  const size_t story = trace.find(R"("event":"board_switch","path":"data/start_story.xml")");
  const size_t map = trace.find(R"("event":"board_switch","path":"data/map.xml")");
  const size_t menu = trace.find(R"("event":"board_switch","path":"data/levels/mainmenu.xml")");
  ASSERT_NE(story, std::string::npos) << trace;
  ASSERT_NE(map, std::string::npos) << "without the story flag the map is the map";
  ASSERT_NE(menu, std::string::npos) << "only the map turns into the story";
  EXPECT_LT(story, map);
  EXPECT_LT(map, menu);
}

TEST_F(GameStart, LinkFilesThatArePresentAreOpenedOnTheWayOutInOrder) {
  home.Write("root/play.url", "[InternetShortcut]\nURL=https://example.invalid/play\n");
  home.Write("root/end_game.url", "[InternetShortcut]\nURL=https://example.invalid/end\n");
  const ProcessResult result = Run({"-ticks=5"}, home.File("root"));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string trace = Trace();
  const size_t endGame = trace.find(R"("event":"url_open","url":"end_game.url")");
  const size_t play = trace.find(R"("event":"url_open","url":"play.url")");
  ASSERT_NE(endGame, std::string::npos) << trace;
  ASSERT_NE(play, std::string::npos) << trace;
  EXPECT_LT(endGame, play);
}

TEST_F(GameStart, AnEmptyDataFolderStillStartsAndEndsCleanly) {
  const ProcessResult result = Run({"-ticks=200"}, home.Path());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(Dump().find("\"kind\":\"loadscreen\""), std::string::npos) << Dump();
  EXPECT_EQ(Trace().find("url_open"), std::string::npos);
}

}  // namespace Quor::Testing
