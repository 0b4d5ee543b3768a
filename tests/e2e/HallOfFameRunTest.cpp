#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

// The real game on the kit, straight into the hall of fame: the panel comes down with the player's
// finished adventure on it, the award counts open over it and close again, and the hall's button
// leads to the main menu.
TEST(HallOfFameRunTest, TheHallComesDownAndItsButtonLeadsToTheMenu) {
  ScratchFolder home;
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    store.AddPlayer(u"zorquib");
    store.AddLevelMedal("4", "award_level_gold");
    store.SetLevelScore(4, 1234);
    store.AddToHallOfFame();
    ASSERT_TRUE(store.Save());
  }
  // The button's middle: centred across the screen, its top 520 pixels below the panel's.
  home.Write("script.txt",
             "1 waitfor game.board.kind == hall_of_fame max=3000\n"
             "+1 waitfor game.board.panelY == 0 max=1000\n"
             "+1 dump " +
                 home.File("hall.json") +
                 "\n"
                 "+1 achievements\n"
                 "+150 press 11 1\n"
                 "+1 waitfor app.dialogs.# == 0 max=200\n"
                 "+1 click 400 542\n"
                 "+1 waitfor game.board.kind == menu max=1000\n"
                 "+1 quit\n");
  const std::vector<std::string> args = {"-headless",
                                         "-syncload",
                                         "-seed=3",
                                         std::string("-changedir=") + ZUNDO_KIT_DIR,
                                         "-board=data/hall_of_fame.xml",
                                         "-script=" + home.File("script.txt"),
                                         "-trace=" + home.File("trace.jsonl"),
                                         "-appdata=" + home.File("appdata"),
                                         "-registry=" + home.File("registry.ini")};
  const ProcessResult result =
      RunProcess(ZUNDO_BINARY, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, 120000);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string hall = home.Read("hall.json");
  EXPECT_NE(hall.find("\"rows\":1,"), std::string::npos) << hall;
  EXPECT_NE(hall.find("\"highlightedRow\":-1,"), std::string::npos) << "the entry is no news of this run";
  const std::string trace = home.Read("trace.jsonl");
  EXPECT_NE(trace.find(R"("board_switch","path":"data/hall_of_fame.xml","kind":"hall_of_fame")"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find(R"("board_switch","path":"data/mainmenu.xml")"), std::string::npos) << trace;
  EXPECT_NE(hall.find("win_melody"), std::string::npos)
      << "a hall opened from anywhere but the menu celebrates";
}

}  // namespace Quor::Testing
