/*
 * Exercises CTutorial, the scripted lessons of the first two levels, together with CTipPanel's
 * fade timing, CPlayTips' one-time tips and LessonHintFor. A LessonRecorder wires CTutorial's
 * hooks to a list of the dialogs and tips shown. Each test then drives the tutorial through the
 * calls the game makes (OpenLesson, OnBallContact, Stopped, TakesOverWin, Update with a
 * CTutorialView, ChooseColour, OnSpellCaught, OnSpellCast) and checks the state string after each
 * step. Several calls are ignored outside the step that expects them. WalkToSpellLesson brings a
 * first-level tutorial to the point where the spell and no-spell paths split.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/HelpFrames.h"
#include "game/board/Tutorial.h"

namespace {

// A lesson with its dialogs and tips written down, and bonus slots that can or cannot be filled.
struct LessonRecorder {
  // The tutorial member is built from hooks that capture this, so a LessonRecorder must stay where
  // it was constructed; a copy or move would leave the hooks writing into the old object.
  explicit LessonRecorder(const std::string& level, bool hasSpells = false)
      : tutorial(level, Hooks(hasSpells)) {}

  CTutorialHooks Hooks(bool hasSpells) {
    CTutorialHooks hooks;
    hooks.showDialog = [this](const std::string& path, const std::string& arrow) {
      // A dialog is logged as its path, followed by a space and the arrow name when there is one.
      shown.push_back(arrow.empty() ? path : path + " " + arrow);
    };
    hooks.showTip = [this](int32_t textId, int32_t x, int32_t y) {
      // A tip is logged as its text id and position, for example "tip 70 260,185".
      shown.push_back("tip " + std::to_string(textId) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    // Fixed for each recorder; it decides which path the first level takes after the brick tip.
    hooks.fillBonusSlots = [hasSpells] { return hasSpells; };
    return hooks;
  }

  // Declared before tutorial, so the list is already constructed when the tutorial member is built
  // from the hooks.
  std::vector<std::string> shown;
  CTutorial tutorial;
};

// The fallback colour chooser passed to ChooseColour; "usual" in a result means the tutorial left
// the choice to it.
const auto kNeverUsual = [] { return std::optional<std::string>("usual"); };
// Always answers 0, the first of however many choices there are.
const RandomDraw kFirstOfAny = [](int32_t) { return 0; };

// The lesson of the first level up to the spells: a dialog at the opening, a stop at the first
// contact, the brick tip, and the requirements handing over to the spell lesson.
void WalkToSpellLesson(LessonRecorder& lesson) {
  CTutorial& tutorial = lesson.tutorial;
  EXPECT_TRUE(tutorial.OpenLesson());
  EXPECT_FALSE(tutorial.OpenLesson()) << "the opening dialog shows once";
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kStartHelpStarted);
  EXPECT_FALSE(tutorial.WantsStop());
  // The first ball contact asks the game to stop, and Stopped clears that request and moves on to
  // kWasBrickHelp.
  tutorial.OnBallContact();
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kWasContactWithBrick);
  EXPECT_TRUE(tutorial.WantsStop());
  tutorial.Stopped();
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kWasBrickHelp);
  EXPECT_FALSE(tutorial.WantsStop());
  tutorial.OnBallContact();
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kWasBrickHelp) << "only the first contact counts";
  // Once the requirements are met, the tutorial takes over the win and moves to
  // kNeedEnableBonusSlots instead of ending the level.
  EXPECT_TRUE(tutorial.TakesOverWin());
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kNeedEnableBonusSlots);
}

TEST(TutorialTest, OtherLevelsHaveNoLesson) {
  for (const char* level : {"data/levels/level_3.xml", "data/levels/level_10.xml", "data/survive_big.xml"}) {
    LessonRecorder lesson(level);
    EXPECT_FALSE(lesson.tutorial.OpenLesson()) << level;
    lesson.tutorial.OnBallContact();
    EXPECT_FALSE(lesson.tutorial.WantsStop()) << level;
    EXPECT_FALSE(lesson.tutorial.TakesOverWin()) << level;
    EXPECT_FALSE(lesson.tutorial.Update({}).winLevel) << level;
    // Outside a lesson, ChooseColour hands the choice to the fallback.
    EXPECT_EQ(lesson.tutorial.ChooseColour(0, kFirstOfAny, kNeverUsual), "usual") << level;
    EXPECT_TRUE(lesson.shown.empty()) << level;
    EXPECT_EQ(lesson.tutorial.GetState(), "") << level;
  }
}

TEST(TutorialTest, TheSecondLevelOpensWithItsDialogOnly) {
  LessonRecorder lesson(CTutorial::kSecondLevelPath);
  EXPECT_TRUE(lesson.tutorial.OpenLesson());
  EXPECT_EQ(lesson.tutorial.GetState(), TutorialStep::kStep1);
  EXPECT_FALSE(lesson.tutorial.OpenLesson());
  lesson.tutorial.OnBallContact();
  EXPECT_FALSE(lesson.tutorial.WantsStop());
  EXPECT_FALSE(lesson.tutorial.TakesOverWin());
  EXPECT_EQ(lesson.shown, std::vector<std::string>{"data/dialogs/dialog_4.xml"});
}

// Without spells to hand out, the first level goes from the brick tip straight to the coins, and the
// level ends when the coin lesson does.
TEST(TutorialTest, TheFirstLevelWithoutSpellsTeachesBricksThenCoins) {
  LessonRecorder lesson(CTutorial::kFirstLevelPath);
  CTutorial& tutorial = lesson.tutorial;
  WalkToSpellLesson(lesson);

  // With no spells to place, the first update with 3 lives and two balls on the field skips the
  // slot lesson and goes to kPlayerUseBonus, the same step the spell lesson reaches after a cast.
  CTutorialView view;
  view.lives = 3;
  view.ballsOnField = 2;
  tutorial.Update(view);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kPlayerUseBonus);
  tutorial.Update(view);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kPlayerUseBonus) << "waits for the field to empty";
  view.ballsOnField = 0;
  // It takes two updates with the field empty to reach kNeedCollectCoins.
  tutorial.Update(view);
  tutorial.Update(view);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kNeedCollectCoins);
  EXPECT_TRUE(tutorial.UsesCoinInterval());
  EXPECT_TRUE(tutorial.TakesOverWin()) << "meeting the requirements again does not end the lesson";

  view.lives = 4;
  view.gainingLife = true;
  tutorial.Update(view);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kNeedCollectCoins) << "waits for the new life to settle";
  view.gainingLife = false;
  // With the gain settled, the lesson counts the coins as collected, but winLevel stays false
  // while a ball is still on the field.
  view.ballsOnField = 1;
  EXPECT_FALSE(tutorial.Update(view).winLevel);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kCoinsCollected);
  EXPECT_TRUE(tutorial.UsesCoinSpeed());
  EXPECT_EQ(tutorial.ChooseColour(0, kFirstOfAny, kNeverUsual), std::nullopt) << "nothing more falls";
  EXPECT_FALSE(tutorial.Update(view).winLevel);
  view.ballsOnField = 0;
  EXPECT_TRUE(tutorial.Update(view).winLevel);

  // The two dialogs after the brick tip come from the coin lesson; without spells, no slot or
  // spell dialog appears.
  const std::vector<std::string> expected = {"data/dialogs/dialog_1.xml", "tip 70 260,185",
                                             "data/dialogs/dialog_8.xml", "data/dialogs/dialog_9.xml"};
  EXPECT_EQ(lesson.shown, expected);
}

// With spells, the lesson fills two bonus slots, waits for a coin to catch one and for the player to
// cast it; each wait ends with the next ball half a second away.
TEST(TutorialTest, TheSpellLessonWaitsForACaughtAndACastSpell) {
  LessonRecorder lesson(CTutorial::kFirstLevelPath, true);
  CTutorial& tutorial = lesson.tutorial;
  WalkToSpellLesson(lesson);

  CTutorialView view;
  view.lives = 3;
  // With spells, the same update opens the slot help instead.
  tutorial.Update(view);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kBonusSlotsHelpStarted);
  view.dialogOpen = true;
  // No next-ball delay is given while a dialog is open; the first update with it closed gives
  // kNextBallDelay and moves to kNeedCollectBonus.
  EXPECT_FALSE(tutorial.Update(view).spawnIn.has_value());
  view.dialogOpen = false;
  EXPECT_EQ(tutorial.Update(view).spawnIn, CTutorial::kNextBallDelay);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kNeedCollectBonus);

  EXPECT_TRUE(tutorial.DropsAtLessonPoint());
  // With first argument 0, ChooseColour gives a coin; with 1, the choice goes to the fallback.
  EXPECT_EQ(tutorial.ChooseColour(0, kFirstOfAny, kNeverUsual), "bonus");
  EXPECT_EQ(tutorial.ChooseColour(1, kFirstOfAny, kNeverUsual), "usual") << "one coin at a time";
  // Judged balls and a cast before any spell is caught leave the step unchanged; only
  // OnSpellCaught moves it on.
  tutorial.OnBallJudged("red");
  tutorial.OnBallJudged("bonus");
  tutorial.OnSpellCast();
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kNeedCollectBonus);
  tutorial.OnSpellCaught();
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kBonusCollected);
  EXPECT_EQ(tutorial.Update(view).spawnIn, CTutorial::kNextBallDelay);
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kNeedUseBonus);

  // At kNeedUseBonus the colour comes from the tutorial's own list, and draw 0 gives red.
  EXPECT_EQ(tutorial.ChooseColour(3, kFirstOfAny, kNeverUsual), "red");
  tutorial.OnBallJudged("red");
  tutorial.OnBallJudged("red");
  // The cast now ends the spell lesson at kPlayerUseBonus, the step where the no-spell path also
  // arrived.
  tutorial.OnSpellCast();
  EXPECT_EQ(tutorial.GetState(), TutorialStep::kPlayerUseBonus);

  // Dialogs 3 and 6 carry arrows, which are logged after their paths.
  const std::vector<std::string> expected = {
      "data/dialogs/dialog_1.xml",         "tip 70 260,185",
      "data/dialogs/dialog_3.xml arrow_7", "data/dialogs/dialog_5.xml",
      "data/dialogs/dialog_6.xml arrow_1", "data/dialogs/dialog_7.xml"};
  EXPECT_EQ(lesson.shown, expected);
}

TEST(TutorialTest, TheCoinLessonAlternatesColoursAndCoins) {
  LessonRecorder lesson(CTutorial::kFirstLevelPath);
  CTutorial& tutorial = lesson.tutorial;
  WalkToSpellLesson(lesson);
  // Three updates with an empty view take the no-spell recorder from kNeedEnableBonusSlots to
  // kNeedCollectCoins.
  tutorial.Update({});
  tutorial.Update({});
  tutorial.Update({});
  ASSERT_EQ(tutorial.GetState(), TutorialStep::kNeedCollectCoins);
  int32_t draw = 0;
  // Each call returns the next count modulo the range, so successive colour picks move one step
  // along the tutorial's list.
  const RandomDraw cycling = [&draw](int32_t n) { return draw++ % n; };
  std::vector<std::string> kinds;
  for (int32_t ball = 0; ball < 6; ++ball) kinds.push_back(*tutorial.ChooseColour(0, cycling, kNeverUsual));
  // Coins alternate with colours, and the colours follow the order red, green, blue.
  EXPECT_EQ(kinds, (std::vector<std::string>{"red", "bonus", "green", "bonus", "blue", "bonus"}));
}

TEST(TipPanelTest, ShowsForFourSecondsFadingInAndOutOverHalfASecond) {
  CTipPanel tip;
  EXPECT_FALSE(tip.Update()) << "idle until asked";
  tip.Show(u"hello", 10, 20);
  // Update returns true only on the first update after Show, as the cue for the paper sound.
  EXPECT_TRUE(tip.Update()) << "the paper sound comes as it starts";
  int32_t starts = 0;
  int32_t ticks = 1;
  // Updates 2 to 49 start nothing, and after 49 updates the fade-in is not yet finished.
  for (; ticks < 49; ++ticks) starts += tip.Update() ? 1 : 0;
  EXPECT_EQ(starts, 0);
  EXPECT_LT(tip.GetAlpha(), 1.0f) << "not a tick early";
  tip.Update();
  ++ticks;
  EXPECT_EQ(tip.GetAlpha(), 1.0f) << "fully shown after 50 ticks";
  // Full alpha holds through update 400, the four seconds, and then fades out by update 450.
  for (; ticks < 400; ++ticks) tip.Update();
  EXPECT_EQ(tip.GetAlpha(), 1.0f) << "still fully shown at the end of its four seconds";
  for (; ticks < 449; ++ticks) tip.Update();
  EXPECT_GT(tip.GetAlpha(), 0.0f) << "not a tick early";
  tip.Update();
  EXPECT_EQ(tip.GetAlpha(), 0.0f) << "gone 50 ticks later";
  // The text is kept after the fade-out.
  EXPECT_EQ(tip.GetText(), u"hello");

  // The trailing true holds the tip, so it never fades.
  tip.Show(u"held", 0, 0, true);
  for (int32_t step = 0; step < 1000; ++step) tip.Update();
  EXPECT_EQ(tip.GetAlpha(), 1.0f) << "a held tip stays";
}

TEST(PlayTipsTest, EachTipOnceOnTheFirstLevelsNotYetCompleted) {
  struct Case {
    int32_t level;
    bool completed;
    bool tips;
  };
  // Levels 1 and 5, not yet completed, give tips; level 6, completed level 2 and level 0 give 0.
  for (const Case& test : {Case{1, false, true}, Case{5, false, true}, Case{6, false, false},
                           Case{2, true, false}, Case{0, false, false}}) {
    CPlayTips tips(test.level, test.completed);
    EXPECT_EQ(tips.TipFor(CPlayTips::Moment::FirstCoin), test.tips ? 72 : 0) << test.level;
    // A second request for the same moment gives 0, and each moment is tracked on its own.
    EXPECT_EQ(tips.TipFor(CPlayTips::Moment::FirstCoin), 0) << test.level;
    EXPECT_EQ(tips.TipFor(CPlayTips::Moment::FirstBall), test.tips ? 71 : 0) << test.level;
    EXPECT_EQ(tips.TipFor(CPlayTips::Moment::FirstLifeLost), test.tips ? 76 : 0) << test.level;
  }
}

TEST(LessonHintTest, StepsWithAHintAndWithout) {
  EXPECT_EQ(LessonHintFor(TutorialStep::kStartHelpStarted).textId, 73);
  EXPECT_EQ(LessonHintFor(TutorialStep::kNeedCollectCoins).textId, 77);
  EXPECT_EQ(LessonHintFor(TutorialStep::kCoinsCollected).textId, 84);
  // 0 means no hint, and both the empty state of a level without a lesson and an unknown step give
  // it.
  EXPECT_EQ(LessonHintFor(TutorialStep::kWasBrickHelp).textId, 0) << "the brick tip speaks for itself";
  EXPECT_EQ(LessonHintFor("").textId, 0);
  EXPECT_EQ(LessonHintFor("no_such_step").textId, 0);
}

}  // namespace
