#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"
#include "tests/e2e/ScriptedGame.h"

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
  const std::string script =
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
      "+1 quit\n";
  const ProcessResult result = RunScriptedGame(home, "data/hall_of_fame.xml", script);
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
