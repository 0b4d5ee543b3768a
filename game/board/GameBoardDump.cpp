// The board's part of the state dump: what scripts and tests look at.

#include "game/board/GameBoard.h"
#include "game/data/LevelReader.h"

// Fills the base board's keys first, then adds the board's own to the same object; counters and
// level fields are read as they stand, and every tick count is turned into seconds before it is
// written.
void CGameBoard::DumpState(Quor::JsonValue& board) const {
  CBaseBoard::DumpState(board);
  // The name as the path gives it: "small" for a survival board.
  board["levelNumber"] = LevelNumberText(level.levelPath);
  board["boardSize"] = static_cast<int32_t>(level.boardSize);
  board["isSurvival"] = level.isSurvival;
  board["isBossLevel"] = level.isBossLevel;
  board["background"] = level.background;
  board["state"] = static_cast<int32_t>(state);
  board["stateName"] = BoardStateName(state);
  board["timeScale"] = static_cast<double>(speed.GetTimeScale());
  // Ticks left in the slow motion, in seconds, beside the time scale it currently yields.
  board["slowMotionTimer"] = static_cast<double>(SecondsFromTicks(speed.GetSlowMotionTicks()));
  board["speedMultiplier"] = static_cast<double>(level.speedMultiplier);
  board["lives"] = counters.GetLives();
  board["score"] = counters.GetScore();
  board["ballsLost"] = counters.GetBallsLost();
  board["locksOpened"] = counters.GetLocksOpened();
  board["iceHits"] = counters.GetIceHits();
  board["coinsCollected"] = counters.GetCoinsCollected();
  board["coinsTowardLife"] = counters.GetCoinsTowardLife();
  board["levelTime"] = static_cast<double>(SecondsFromTicks(levelTicks));
  board["levelWon"] = levelWon;
  board["winDelay"] = static_cast<double>(SecondsFromTicks(winDelayTicks));
  board["resultDialog"] = resultDialog;
  // The key appears only once the win is stored, so a dump taken during play has no "awards",
  // while a win that earned nothing shows an empty array.
  if (awards) {
    Quor::JsonValue awardIds = Quor::JsonValue::MakeArray();
    for (const std::string& award : awards->InOrder()) awardIds.Push(award);
    board["awards"] = std::move(awardIds);
  }
  board["lastLifeAtStake"] = counters.IsLastLifeAtStake();
  lifeMeter.Dump(board["lifeMeter"]);
  startText.DumpState(board["startText"]);
  winText.DumpState(board["winText"]);
  board["levelLost"] = counters.IsLost();
  board["bossBalls"] = bossBalls;
  board["bossBallsTotal"] = level.bossBallsTotal;
  board["stepNumber"] = level.stepNumber;
  board["stepPoints"] = level.stepPoints;
  // The tutorial writes its keys straight into the board object, not under a key of its own.
  tutorial.Dump(board);
  help.Dump(board["help"]);
  // Present only while a tip or story dialog holds play.
  if (dialog) dialog->DumpState(board["dialog"]);

  Quor::JsonValue need = Quor::JsonValue::MakeObject();
  // One entry per colour the level asks for, keyed by the colour's name; "collected" below uses
  // the same keys, so the two compare directly.
  for (const auto& [colour, count] : level.needBalls) need[colour] = count;
  board["needBalls"] = std::move(need);
  Quor::JsonValue collected = Quor::JsonValue::MakeObject();
  for (const auto& [colour, count] : counters.GetCollected()) collected[colour] = count;
  board["collected"] = std::move(collected);

  // Each part writes its own records under its own key.
  schedule.DumpState(board["spawn"]);
  balls->Dump(board["balls"]);
  field->DumpBricks(board["bricks"]);
  baskets->Dump(board["baskets"]);

  // The field's spawn points, as x and y objects in the geometry's order.
  Quor::JsonValue spawnPoints = Quor::JsonValue::MakeArray();
  for (const Quor::Vec2d& point : field->GetGeometry().spawnPoints) {
    Quor::JsonValue entry = Quor::JsonValue::MakeObject();
    entry["x"] = point.x;
    entry["y"] = point.y;
    spawnPoints.Push(std::move(entry));
  }
  board["spawnPoints"] = std::move(spawnPoints);
  board["wallSegments"] = field->CountWallSegments();
  // Only counts are dumped for the lids, effects, texts and bursts, not their contents.
  board["slotLids"] = static_cast<int32_t>(field->GetSlotLids().size());
  board["effects"] = static_cast<int32_t>(effects.Count());
  board["texts"] = static_cast<int32_t>(texts.Count());
  shake.Dump(board["shake"]);
  board["fireworksLaunched"] = fireworks.CountLaunched();
  board["fireworkBursts"] = static_cast<int32_t>(fireworkBursts.Count());

  // The warnings gathered while the level file was read, in the order they were kept.
  Quor::JsonValue warnings = Quor::JsonValue::MakeArray();
  for (const std::string& warning : levelWarnings) warnings.Push(warning);
  board["levelWarnings"] = std::move(warnings);
}
