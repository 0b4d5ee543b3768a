// What the players' store shows of itself in the automation's state dump.

#include "framework/app/automation/JsonValue.h"
#include "framework/platform/Utf.h"
#include "game/players/ProfileManager.h"

namespace {

using Quor::JsonValue;

// Writes out every saved field of one player. Names are converted to UTF-8 so they can go into the
// JSON.
JsonValue DumpPlayer(const CPlayerProfile& player) {
  JsonValue entry = JsonValue::MakeObject();
  entry["name"] = JsonValue(Quor::ToUtf8(player.name));
  entry["difficulty"] = JsonValue(player.difficulty);
  entry["level"] = JsonValue(player.level);
  entry["timeToBoss"] = JsonValue(player.timeToBoss);
  JsonValue medals = JsonValue::MakeObject();
  // `medals` is a map of sets, so keys and marks come out in sorted order, not in the order they
  // were earned.
  for (const auto& [key, marks] : player.medals) {
    JsonValue list = JsonValue::MakeArray();
    for (const std::string& mark : marks) list.Push(JsonValue(mark));
    medals[key] = std::move(list);
  }
  entry["medals"] = std::move(medals);
  JsonValue scores = JsonValue::MakeObject();
  for (const auto& [key, score] : player.levelScores) scores[key] = JsonValue(score);
  entry["levelScores"] = std::move(scores);
  return entry;
}

// Rows keep the table's order, best first, and include the padding entries named "empty".
JsonValue DumpTable(const std::vector<CBestResult>& table) {
  JsonValue rows = JsonValue::MakeArray();
  for (const CBestResult& result : table) {
    JsonValue row = JsonValue::MakeObject();
    row["name"] = JsonValue(Quor::ToUtf8(result.name));
    row["score"] = JsonValue(result.score);
    row["seconds"] = JsonValue(result.seconds);
    rows.Push(std::move(row));
  }
  return rows;
}

}  // namespace

void CProfileManager::DumpState(JsonValue& state) const {
  // Replaces whatever `state` held, so the dump is always the whole store and nothing from a
  // previous dump.
  state = JsonValue::MakeObject();
  state["currentPlayer"] = JsonValue(Quor::ToUtf8(currentPlayerName));
  JsonValue list = JsonValue::MakeArray();
  // Players appear in store order, the same order GetPlayer indexes.
  for (const CPlayerProfile& player : players) list.Push(DumpPlayer(player));
  state["players"] = std::move(list);
  JsonValue results = JsonValue::MakeObject();
  results["small"] = DumpTable(smallResults);
  results["medium"] = DumpTable(mediumResults);
  results["big"] = DumpTable(bigResults);
  state["bestResults"] = std::move(results);
  JsonValue hall = JsonValue::MakeArray();
  // Hall rows come out in stored order, which AddToHallOfFame keeps sorted by score; the newest
  // entry is not included.
  for (const CHallOfFameEntry& entry : hallOfFame) {
    JsonValue row = JsonValue::MakeObject();
    row["name"] = JsonValue(Quor::ToUtf8(entry.name));
    row["scores"] = JsonValue(entry.scores);
    row["gold"] = JsonValue(entry.gold);
    row["silver"] = JsonValue(entry.silver);
    row["bronze"] = JsonValue(entry.bronze);
    hall.Push(std::move(row));
  }
  state["hallOfFame"] = std::move(hall);
}
