// The keys after a dialog, in the real game on the kit: whichever dialog opens over a screen (the
// players' dialogs, the options, the award counts) and however it closes, the screen under it takes the
// keys again once it has gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/players/ProfileManager.h"
#include "tests/e2e/ProcessRunner.h"
#include "tests/e2e/ScriptedGame.h"

namespace Quor::Testing {

namespace {

// After a dialog has gone: the screen, the only widget left at the top of the headless tree, has the
// focus back.
constexpr const char* kScreenHasTheKeys = "+1 waitfor widgets.0.hasFocus == true max=5\n";

struct FocusCase {
  const char* name;
  const char* board;
  // Whether the store holds a player before the run; without one the title screen asks for a name.
  bool withPlayer;
  // The script after the screen has been built; every dialog it closes is followed by kScreenHasTheKeys.
  std::string lines;
  // What the settings hold at the end when a key the screen took changed them; null for nothing.
  const char* settingAfter;
};

class DialogFocusRun : public ::testing::TestWithParam<FocusCase> {
 protected:
  ScratchFolder home;
};

std::string Closed() { return std::string("+1 waitfor app.dialogs.# == 0 max=300\n") + kScreenHasTheKeys; }

// Escape over a level opens its options, which the back button closes again: the board had the keys.
std::string EscapeOpensTheOptions() {
  return "+1 key escape\n+1 waitfor game.board.state == 9 max=5\n+145 press 3 1\n+1 waitfor game.board.state "
         "== 2 "
         "max=300\n";
}

const FocusCase kCases[] = {
    {"OverALevel", "data/levels/survival_small.xml", true,
     // A new player typed in, a player chosen from the list, the list giving way to a new player, a
     // deletion refused, the options: after each, Escape reaches the board.
     "1 waitfor game.board.state == 2 max=3000\n"
     "+1 players new\n+5 type Zed\n+5 press 5 1\n" +
         Closed() + EscapeOpensTheOptions() + Closed() + EscapeOpensTheOptions() +
         "+1 players\n+5 press 4 2\n+5 type Bo\n+5 press 5 1\n" + Closed() + EscapeOpensTheOptions() +
         "+1 players\n+5 press 4 3\n+5 press 6 2\n+5 press 4 1\n" + Closed() + EscapeOpensTheOptions(),
     nullptr},
    {"OverTheTitleScreen", "data/mainmenu.xml", false,
     // The name the title screen asks for, the options, the credits, the list of players; then "C"
     // switches the custom cursors off, which the settings keep.
     "1 waitfor game.board.kind == menu\n+1 waitfor app.dialogs.0 == 5 max=500\n+1 type Mira\n+5 press 5 "
     "1\n" +
         Closed() +
         // The options plank, the fourth of six 56 pixels high from y 161, once it has rolled in.
         "+1 waitfor game.board.plankOffsets.3 == 0 max=1000\n+1 click 648 357\n+1 waitfor app.dialogs.0 == "
         "3 "
         "max=500\n+145 press 3 1\n" +
         Closed() +
         // The credits plank, the fifth.
         "+1 waitfor game.board.plankOffsets.5 == 0 max=1000\n+1 click 648 413\n+1 waitfor app.dialogs.0 == "
         "9 "
         "max=500\n+145 press 9 1\n" +
         Closed() + "+1 waitfor game.board.plankOffsets.5 == 0 max=1000\n+1 players\n+5 press 4 1\n" +
         Closed() + "+1 key c\n",
     "CustomCursors = dword:0"},
    {"OverTheHallOfFame", "data/hall_of_fame.xml", true,
     // The award counts, then the list of players; the hall has no keys of its own, but holds them again.
     "1 waitfor game.board.kind == hall_of_fame max=3000\n+1 achievements\n+150 press 11 1\n" + Closed() +
         "+1 players\n+5 press 4 1\n" + Closed(),
     nullptr},
};

}  // namespace

TEST_P(DialogFocusRun, TheScreenTakesTheKeysAgainOnceADialogHasGone) {
  const FocusCase& test = GetParam();
  if (test.withPlayer) {
    CProfileManager store(home.File("appdata"));
    store.Load();
    ASSERT_TRUE(store.AddPlayer(u"Ann"));
    ASSERT_TRUE(store.Save());
  }
  const ProcessResult result = RunScriptedGame(home, test.board, test.lines + "+1 quit\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  if (test.settingAfter != nullptr) {
    EXPECT_NE(home.Read("registry.ini").find(test.settingAfter), std::string::npos)
        << "the screen took the key";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogFocusRun, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FocusCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace Quor::Testing
