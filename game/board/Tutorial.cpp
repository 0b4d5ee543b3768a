/*
 * Runs the lessons as a state machine keyed by the step text in `state`, which is empty until
 * OpenLesson sets the first step. The board reports events (contact, stop, spell caught or cast,
 * ball judged) and calls Update each play update. Each of these acts only on the first level and
 * in a matching step, moving on with MoveTo and showing dialogs through hooks that may be empty.
 * The first level's order is: start help, contact, stopped, win taken over, slots, collect bonus,
 * bonus collected, use bonus, spell used, dialog, collect coins, coins collected, win. The board
 * also asks the lessons for the next colour, the drop point and the interval.
 */
#include "game/board/Tutorial.h"

#include <algorithm>
#include <array>

#include "game/entities/BallKind.h"

namespace {

constexpr const char* kFirstDialog = "data/dialogs/dialog_1.xml";
constexpr const char* kSlotsDialog = "data/dialogs/dialog_3.xml";
constexpr const char* kSecondLevelDialog = "data/dialogs/dialog_4.xml";
constexpr const char* kCoinJudgedDialog = "data/dialogs/dialog_5.xml";
constexpr const char* kBallJudgedDialog = "data/dialogs/dialog_7.xml";
constexpr const char* kAfterSpellDialog = "data/dialogs/dialog_8.xml";
constexpr const char* kCoinsDoneDialog = "data/dialogs/dialog_9.xml";
constexpr const char* kSpellCaughtDialog = "data/dialogs/dialog_6.xml";
constexpr const char* kSlotsArrow = "arrow_7";
constexpr const char* kSpellArrow = "arrow_1";

}  // namespace

CTutorial::CTutorial(const std::string& levelPath, CTutorialHooks lessonHooks)
    : hooks(std::move(lessonHooks)),
      firstLevel(levelPath == kFirstLevelPath),
      secondLevel(levelPath == kSecondLevelPath) {}

void CTutorial::Show(const std::string& path, const std::string& arrow) {
  // The hooks are optional; without showDialog, a step still moves on but shows nothing.
  if (hooks.showDialog) hooks.showDialog(path, arrow);
}

bool CTutorial::OpenLesson() {
  // A state that is already set means a lesson has opened, so a second call does nothing.
  if (!state.empty()) return false;
  if (firstLevel) {
    Show(kFirstDialog);
    MoveTo(TutorialStep::kStartHelpStarted);
    return true;
  }
  if (secondLevel) {
    Show(kSecondLevelDialog);
    MoveTo(TutorialStep::kStep1);
    return true;
  }
  return false;
}

void CTutorial::OnBallContact() {
  if (firstLevel && Is(TutorialStep::kStartHelpStarted)) MoveTo(TutorialStep::kWasContactWithBrick);
}

bool CTutorial::WantsStop() const { return firstLevel && Is(TutorialStep::kWasContactWithBrick); }

void CTutorial::Stopped() {
  if (!WantsStop()) return;
  MoveTo(TutorialStep::kWasBrickHelp);
  if (hooks.showTip) hooks.showTip(kBrickTipText, kBrickTipX, kBrickTipY);
}

bool CTutorial::TakesOverWin() {
  if (!firstLevel) return false;
  if (Is(TutorialStep::kWasBrickHelp)) {
    MoveTo(TutorialStep::kNeedEnableBonusSlots);
    return true;
  }
  // The lessons after the brick tip end the level themselves, once the coins are collected.
  static constexpr std::array kLaterSteps = {
      TutorialStep::kNeedEnableBonusSlots, TutorialStep::kBonusSlotsHelpStarted,
      TutorialStep::kNeedCollectBonus,     TutorialStep::kBonusCollected,
      TutorialStep::kNeedUseBonus,         TutorialStep::kPlayerUseBonus,
      TutorialStep::kDialogAfterUseBonus,  TutorialStep::kNeedCollectCoins,
      TutorialStep::kCoinsCollected};
  // In the first two steps this returns false, and the level is won as usual.
  return std::any_of(kLaterSteps.begin(), kLaterSteps.end(), [this](const char* step) { return Is(step); });
}

CTutorialNews CTutorial::Update(const CTutorialView& view) {
  CTutorialNews news;
  if (!firstLevel) return news;
  if (Is(TutorialStep::kNeedEnableBonusSlots)) {
    // A missing hook counts the same as having no spells to give.
    if (hooks.fillBonusSlots && hooks.fillBonusSlots()) {
      Show(kSlotsDialog, kSlotsArrow);
      MoveTo(TutorialStep::kBonusSlotsHelpStarted);
    } else {
      // Without spells to hand out, the spell lesson has nothing to show: straight on to the coins.
      MoveTo(TutorialStep::kPlayerUseBonus);
    }
  } else if (Is(TutorialStep::kBonusSlotsHelpStarted) && !view.dialogOpen) {
    // This waits until the slots dialog is closed before the next ball is timed.
    MoveTo(TutorialStep::kNeedCollectBonus);
    news.spawnIn = kNextBallDelay;
  } else if (Is(TutorialStep::kBonusCollected) && !view.dialogOpen) {
    MoveTo(TutorialStep::kNeedUseBonus);
    news.spawnIn = kNextBallDelay;
  } else if (Is(TutorialStep::kPlayerUseBonus) && view.ballsOnField == 0) {
    Show(kAfterSpellDialog);
    MoveTo(TutorialStep::kDialogAfterUseBonus);
  } else if (Is(TutorialStep::kDialogAfterUseBonus)) {
    MoveTo(TutorialStep::kNeedCollectCoins);
  } else if (Is(TutorialStep::kNeedCollectCoins) && view.lives > kLivesToEndCoinLesson && !view.gainingLife) {
    Show(kCoinsDoneDialog);
    MoveTo(TutorialStep::kCoinsCollected);
  } else if (Is(TutorialStep::kCoinsCollected) && view.ballsOnField == 0) {
    // The step does not change here, so the board gets winLevel on every update until it ends the
    // level.
    news.winLevel = true;
  }
  return news;
}

void CTutorial::OnBallJudged(const std::string& kind) {
  if (!firstLevel) return;
  // This dialog shows again for every coin judged in this step.
  if (Is(TutorialStep::kNeedCollectBonus) && kind == BallKind::kBonus) {
    Show(kCoinJudgedDialog);
  } else if (Is(TutorialStep::kNeedUseBonus) && !ballJudgedDialogShown) {
    ballJudgedDialogShown = true;
    Show(kBallJudgedDialog);
  }
}

void CTutorial::OnSpellCaught() {
  if (!firstLevel || !Is(TutorialStep::kNeedCollectBonus)) return;
  Show(kSpellCaughtDialog, kSpellArrow);
  MoveTo(TutorialStep::kBonusCollected);
}

void CTutorial::OnSpellCast() {
  if (firstLevel && Is(TutorialStep::kNeedUseBonus)) MoveTo(TutorialStep::kPlayerUseBonus);
}

std::optional<std::string> CTutorial::ChooseColour(size_t ballsOnField, const RandomDraw& random,
                                                   const std::function<std::optional<std::string>()>& usual) {
  if (firstLevel) {
    // With balls still on the field, no test below matches, so the usual colour is used.
    if (Is(TutorialStep::kNeedCollectBonus) && ballsOnField == 0) return std::string(BallKind::kBonus);
    if (Is(TutorialStep::kNeedUseBonus)) return std::string(BallKind::kRed);
    // While the coin lesson winds down, no ball spawns.
    if (Is(TutorialStep::kCoinsCollected)) return std::nullopt;
    if (Is(TutorialStep::kNeedCollectCoins)) {
      // The post-increment makes choices 0, 2, 4… colours and 1, 3… coins, so a colour comes
      // first.
      if (coinLessonChoices++ % 2 == 1) return std::string(BallKind::kBonus);
      static constexpr std::array kColours = {BallKind::kRed, BallKind::kGreen, BallKind::kBlue};
      const int32_t drawn = std::clamp(random(static_cast<int32_t>(kColours.size())), 0,
                                       static_cast<int32_t>(kColours.size()) - 1);
      return std::string(kColours[static_cast<size_t>(drawn)]);
    }
  }
  return usual();
}

bool CTutorial::DropsAtLessonPoint() const { return firstLevel && Is(TutorialStep::kNeedCollectBonus); }

bool CTutorial::UsesCoinInterval() const { return firstLevel && Is(TutorialStep::kNeedCollectCoins); }

bool CTutorial::UsesCoinSpeed() const { return firstLevel && Is(TutorialStep::kCoinsCollected); }

void CTutorial::Dump(Quor::JsonValue& out) const { out["tutorialState"] = state; }
