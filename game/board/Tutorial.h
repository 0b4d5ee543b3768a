#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/app/automation/JsonValue.h"
#include "game/app/FrameTime.h"
#include "game/board/SpawnSchedule.h"

// The steps of the lessons, named as the dialog files and saved games know them (spelling included).
namespace TutorialStep {
constexpr const char* kNone = "";
constexpr const char* kStartHelpStarted = "start_help_started";
constexpr const char* kWasContactWithBrick = "was_cotact_with_brick";
constexpr const char* kWasBrickHelp = "was_brick_help";
constexpr const char* kNeedEnableBonusSlots = "need_enable_bonus_slots";
constexpr const char* kBonusSlotsHelpStarted = "bnus_slots_help_started";
constexpr const char* kNeedCollectBonus = "need_collect_bonus";
constexpr const char* kBonusCollected = "bonus_collected";
constexpr const char* kNeedUseBonus = "need_use_bonus";
constexpr const char* kPlayerUseBonus = "player_use_bonus";
constexpr const char* kDialogAfterUseBonus = "dialog_after_use_bonus";
constexpr const char* kNeedCollectCoins = "need_collect_coins";
constexpr const char* kCoinsCollected = "coins_collected";
constexpr const char* kStep1 = "step_1";
}  // namespace TutorialStep

// What the lessons ask of the board.
struct CTutorialHooks {
  // A dialog file with an optional pointing arrow ("" for none).
  std::function<void(const std::string& path, const std::string& arrow)> showDialog;
  // The small tip of one game text pointing at (x, y).
  std::function<void(int32_t textId, int32_t x, int32_t y)> showTip;
  // Puts colour spells into two bonus slots and opens them; false while the board has no spells to
  // give, and the lesson then goes on without its spell part.
  std::function<bool()> fillBonusSlots;
};

// What the lessons look at on the board, once per play update.
struct CTutorialView {
  bool dialogOpen = false;
  size_t ballsOnField = 0;
  int32_t lives = 0;
  bool gainingLife = false;
};

// What one play update of the lessons asks the board to do.
struct CTutorialNews {
  // The next ball should come this many centiticks of game time from now.
  std::optional<int32_t> spawnIn;
  bool winLevel = false;
};

// The scripted lessons of the first two levels, driven by one text (`GetState`): the first level
// teaches tipping bricks, spells and coins step by step; the second opens with its own dialog. On any
// other level the lessons stay silent and change nothing.
class CTutorial {
 public:
  static constexpr const char* kFirstLevelPath = "data/levels/level_1.xml";
  static constexpr const char* kSecondLevelPath = "data/levels/level_2.xml";
  static constexpr int32_t kBrickTipText = 70;
  static constexpr int32_t kBrickTipX = 260;
  static constexpr int32_t kBrickTipY = 185;
  static constexpr int32_t kNextBallDelay = CentiticksFromSeconds(0.5f);
  static constexpr int32_t kLivesToEndCoinLesson = 3;

  CTutorial(const std::string& levelPath, CTutorialHooks hooks);

  const std::string& GetState() const { return state; }
  bool IsFirstLevel() const { return firstLevel; }

  // The opening: true when a lesson dialog opened, which ends that update of the opening.
  bool OpenLesson();
  // A ball touched something for the first time in the lesson of tipping bricks.
  void OnBallContact();
  // The game eases to a stop so the player can read the brick tip; `Stopped` is called once it has.
  bool WantsStop() const;
  void Stopped();
  // Every requirement is met: true when the lesson goes on instead of the level being won, and
  // while its later steps run (the level ends when the coin lesson does).
  bool TakesOverWin();
  // Each play update.
  CTutorialNews Update(const CTutorialView& view);
  // A ball was judged at the basket row (collected or lost).
  void OnBallJudged(const std::string& kind);
  // A caught spell reached its button, and a spell was cast.
  void OnSpellCaught();
  void OnSpellCast();

  // The lesson's say over the next ball: the colour it asks for, else `usual()`.
  std::optional<std::string> ChooseColour(size_t ballsOnField, const RandomDraw& random,
                                          const std::function<std::optional<std::string>()>& usual);
  // Balls drop at the second point while a coin is awaited.
  bool DropsAtLessonPoint() const;
  bool UsesCoinInterval() const;
  bool UsesCoinSpeed() const;

  void Dump(Quor::JsonValue& out) const;

 private:
  void Show(const std::string& path, const std::string& arrow = {});
  void MoveTo(const char* step) { state = step; }
  bool Is(const char* step) const { return state == step; }

  CTutorialHooks hooks;
  bool firstLevel;
  bool secondLevel;
  std::string state;
  // The coin lesson alternates coins with colours, counting every choice it makes.
  int32_t coinLessonChoices = 0;
  bool ballJudgedDialogShown = false;
};
