// The opening story in the running game on the kit: a player who has not yet passed the first level
// takes the title screen's adventure plank, lands on the story, opens and closes the options twice,
// clicks through its captions and is taken on to the world map.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"
#include "tests/e2e/ScriptedGame.h"

namespace Quor::Testing {

TEST(StoryRunTest, TheAdventurePlankLeadsANewPlayerThroughTheOpeningStoryToTheMap) {
  ScratchFolder home;
  {
    CProfileManager store(home.File("appdata"));
    store.Load();
    ASSERT_TRUE(store.AddPlayer(u"Ann"));
    ASSERT_TRUE(store.Save());
  }
  std::ostringstream script;
  script << "1 waitfor game.board.plankOffsets.0 == 0 max=1000\n"
         // The adventure plank, the first of six from y 161.
         << "+1 click 648 189\n"
         << "+1 waitfor game.board.kind == start_story max=300\n"
         << "+30 dump " << home.File("typing.json")
         << "\n"
         // The first click completes the caption being typed.
         << "+1 click 400 300\n"
         << "+1 dump " << home.File("complete.json") << "\n";
  // Escape opens the options over the story, and again once they have been closed with OK.
  for (int time = 0; time < 2; ++time) {
    script << "+1 key escape\n+1 waitfor app.dialogs.0 == 3 max=10\n+150 press 3 1\n"
           << "+1 waitfor app.dialogs.# == 0 max=200\n";
  }
  // Each further caption: one click turns to it, one completes it; the last click leaves.
  for (int click = 0; click < 5; ++click) script << "+10 click 400 300\n";
  script << "+1 waitfor game.board.kind != start_story max=300\n+1 quit\n";

  const ProcessResult result = RunScriptedGame(home, "data/mainmenu.xml", script.str());
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const std::string typing = home.Read("typing.json");
  EXPECT_NE(typing.find(R"("captionIndex":0,"captionCount":3,)"), std::string::npos) << typing;
  EXPECT_NE(typing.find(R"("typing":true,"penRunning":true,)"), std::string::npos) << typing;
  const std::string complete = home.Read("complete.json");
  EXPECT_NE(complete.find(R"("captionIndex":0,)"), std::string::npos) << complete;
  EXPECT_NE(complete.find(R"("typing":false,"penRunning":false,)"), std::string::npos) << complete;

  const std::string trace = home.Read("trace.jsonl");
  const size_t story =
      trace.find(R"("event":"board_switch","path":"data/start_story.xml","kind":"start_story")");
  const size_t map = trace.find(R"("event":"board_switch","path":"data/map.xml")");
  ASSERT_NE(story, std::string::npos) << trace;
  ASSERT_NE(map, std::string::npos) << trace;
  EXPECT_LT(story, map);
  EXPECT_NE(trace.find("\"file\":\"sounds/interface/023_spell_book_list\""), std::string::npos)
      << "the captions turn with the page sound";
}

}  // namespace Quor::Testing
