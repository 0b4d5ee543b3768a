#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/players/ProfileRecords.h"
#include "game/players/SaveFailure.h"

namespace Quor {
class JsonValue;
}

struct CProfileFiles;

// Everything the game remembers between runs: the players with their progress, the current player, the three
// survival tables and the hall of fame. Every change saves at once, rewriting all three files
// ("profiles.xml", "profiles.names", "best_results.dat"); nothing is cached elsewhere.
//
// Saving never leaves a truncated file: each file is replaced atomically, and the content it replaces becomes
// "<file>.bak" when it was known good. Loading falls back to the backups when a file cannot be read or
// "profiles.xml" and "profiles.names" do not belong together (a crash between writing them); a file that
// cannot be read is first copied to "<file>.unreadable", so that the next save loses nothing a human could
// recover.
//
// A save that fails keeps the whole store in memory, and the next save that succeeds writes it; meanwhile the
// failures go to the listener, since every change saves on its own and no caller sees the result.
class CProfileManager {
 public:
  // Hears of every save that failed, with the files it could not write.
  using SaveFailureListener = std::function<void(const std::vector<CSaveFailure>&)>;

  // The files lie in `folder` (the application-data folder); an empty folder means the current directory.
  explicit CProfileManager(std::string folder, SaveFailureListener onSaveFailed = {});
  ~CProfileManager();
  CProfileManager(const CProfileManager&) = delete;
  CProfileManager& operator=(const CProfileManager&) = delete;

  // Replaces the store with what the files hold. Missing files are the first run: no players, no hall of fame
  // and three tables of ten "empty" entries. Temporary files that saves killed halfway left in the folder
  // are removed first.
  void Load();
  // False when a file could not be written; the store keeps its state and the next change tries again.
  bool Save();

  int GetPlayerCount() const;
  const CPlayerProfile* GetPlayer(int index) const;  // null when out of range
  bool PlayerExists(std::u16string_view name) const;
  // The first player named like the current player's name, or null.
  const CPlayerProfile* GetCurrentPlayer() const;
  const std::u16string& GetCurrentPlayerName() const;

  // Appends a player with the defaults and makes it current. Refused (false) for an empty name or one already
  // taken: names find the players, and the names file cannot carry an empty one.
  bool AddPlayer(const std::u16string& name);
  // Removes the first player of that name; the first remaining player becomes current when it was the current
  // one. False, and nothing saved, when there is no such player.
  bool DeletePlayer(std::u16string_view name);
  void SetCurrentPlayer(const std::u16string& name);

  // Progress of the current player. Without one, IncreaseDifficulty and DecreaseDifficulty only save, the
  // other changes do nothing and save nothing, and the queries give 0, false or nothing.
  std::string GetCurrentLevelFile() const;  // "data/levels/level_1.xml" without a current player
  void CompleteLevel(int32_t level);        // opens the next level when `level` was the frontier
  void IncreaseDifficulty();                // 0, 1, 2, 0, ...
  void DecreaseDifficulty();                // 2, 1, 0, 2, ...
  void AddTimeToBoss(int32_t time);
  void SetTimeToBoss(int32_t time);
  void SetLevelScore(int32_t level, int32_t score);  // the level then counts as played
  void ClearLevelMedals(const std::string& key);
  // Adds a mark under a level key (LevelKey); false when there is no current player or the key or mark cannot
  // be stored in "profiles.xml".
  bool AddLevelMedal(const std::string& key, const std::string& mark);
  bool HasPlayedLevel(int32_t level) const;
  bool HasLevelMedal(int32_t level, const std::string& mark) const;
  std::set<std::string> GetLevelMedals(int32_t level) const;
  int32_t GetLevelScore(int32_t level) const;
  int32_t GetTotalScore() const;  // sum of the level scores, held to the 32-bit range
  int CountLevelsWithMedal(const std::string& mark) const;

  // Records a survival result of the current player's name on the "small", "medium" or "big" table: before
  // the first entry with a lower score, keeping ten. Any other board name changes and saves nothing.
  void AddBestResult(std::string_view board, int32_t score, int32_t seconds);
  // The table, best first; null for an unknown board name.
  const std::vector<CBestResult>* GetBestResults(std::string_view board) const;
  // Records the current player's finished adventure, keeps the ten best and remembers it as the newest entry.
  // Nothing happens without a current player.
  void AddToHallOfFame();
  const std::vector<CHallOfFameEntry>& GetHallOfFame() const;
  // The entry added last in this run, which the hall-of-fame board highlights; none before the first. It is
  // remembered even when it did not make the ten best, and never saved.
  const std::optional<CHallOfFameEntry>& GetNewestHallEntry() const { return newestHallEntry; }
  // The title screen forgets it: the hall highlights its newest entry only right after the adventure.
  void ForgetNewestHallEntry() { newestHallEntry.reset(); }

  // Fills `state` with the whole store for the automation's state dump.
  void DumpState(Quor::JsonValue& state) const;

 private:
  CPlayerProfile* CurrentPlayer();
  std::vector<CBestResult>* Table(std::string_view board);
  void LoadBestResults();
  void LoadPlayers();

  std::vector<CBestResult> smallResults;
  std::vector<CBestResult> mediumResults;
  std::vector<CBestResult> bigResults;
  std::vector<CHallOfFameEntry> hallOfFame;
  std::vector<CPlayerProfile> players;
  std::u16string currentPlayerName;
  std::optional<CHallOfFameEntry> newestHallEntry;
  const std::string folder;
  std::unique_ptr<CProfileFiles> files;
  const SaveFailureListener onSaveFailed;
};
