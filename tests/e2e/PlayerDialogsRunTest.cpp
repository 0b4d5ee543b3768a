// The players' dialogs in the real game on the kit, driven by a script as a player would: typing
// names and pressing the dialogs' buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"
#include "tests/e2e/ScriptedGame.h"

namespace Quor::Testing {

TEST(PlayerDialogsRunTest, PlayersAreCreatedChosenAndDeletedThroughTheDialogsAndStayOnDisk) {
  ScratchFolder home;
  // Over the loading screen, the first screen there is. Two players typed in (one name with a space and
  // Cyrillic letters), the second deleted from the list, the first confirmed with OK.
  const std::string script =
      "5 players new\n"
      "+5 waitfor app.dialogs.0 == 5\n"
      "+1 type Иван Петр\n"
      "+5 press 5 1\n"
      "+5 waitfor app.dialogs.# == 0\n"
      "+1 players\n"
      "+5 waitfor game.playerList.lines.# == 1\n"
      "+1 press 4 2\n"
      "+5 waitfor app.dialogs.0 == 5\n"
      "+1 type Bob\n"
      "+5 press 5 1\n"
      "+5 players\n"
      "+5 waitfor game.playerList.lines.0 == Bob\n"
      "+1 waitfor game.playerList.selected == 0\n"
      "+1 press 4 3\n"
      "+5 waitfor app.dialogs.# == 2\n"
      "+1 press 6 1\n"
      "+5 waitfor game.playerList.lines.# == 1\n"
      "+1 dump " +
      home.File("state.json") +
      "\n"
      "+1 press 4 1\n"
      "+5 waitfor app.dialogs.# == 0\n"
      "+1 quit\n";
  const ProcessResult result = RunScriptedGame(home, "", script);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string state = home.Read("state.json");
  // The list after the deletion: one line, selected.
  EXPECT_NE(state.find(R"("selected":0)"), std::string::npos) << state;
  const std::string trace = home.Read("trace.jsonl");
  EXPECT_EQ(trace.find("profile_menuparts"), std::string::npos) << "a picture of the dialogs is missing";
  CProfileManager store(home.File("appdata"));
  store.Load();
  ASSERT_EQ(store.GetPlayerCount(), 1);
  EXPECT_EQ(store.GetPlayer(0)->name, u"Иван Петр");
  EXPECT_EQ(store.GetCurrentPlayerName(), u"Иван Петр");
}

}  // namespace Quor::Testing
