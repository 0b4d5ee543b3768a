/*
 * Keeps the players' store in memory and writes all of it back after each change. Load opens a
 * fresh CProfileFiles and fills the fields from ReadStore, padding the three survival tables. Save
 * formats the three file contents and hands them to WriteStore, then reports any failures to the
 * optional listener. The current player is looked up by name on every call and no pointer to it is
 * kept, so each change through CurrentPlayer acts on the first player whose name matches. The
 * board names "small", "medium" and "big" choose among the three result vectors.
 */
#include "game/players/ProfileManager.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "framework/platform/Paths.h"
#include "game/players/detail/BestResultsFile.h"
#include "game/players/detail/ProfileNames.h"
#include "game/players/detail/ProfilesXml.h"
#include "game/players/detail/StoreFiles.h"

namespace {

// FillUp pads the tables up to this size, and AddBestResult cuts them back to it.
constexpr size_t kTableSize = 10;
constexpr size_t kHallOfFameSize = 10;

// Used where a sum could leave the int32 range. For example, a timeToBoss at the int32 maximum
// plus 1 stays at the maximum instead of wrapping.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Only pads, never shortens. A table of 4 gets 6 default entries (score 0, name "empty").
void FillUp(std::vector<CBestResult>& table) {
  if (table.size() < kTableSize) table.resize(kTableSize);
}

}  // namespace

std::string LevelKey(int32_t level) { return std::to_string(level); }

// The files object is built here as well, so Save has one to write through even if Load was never
// called.
CProfileManager::CProfileManager(std::string folderPath, SaveFailureListener listener)
    : folder(std::move(folderPath)),
      files(std::make_unique<CProfileFiles>(folder)),
      onSaveFailed(std::move(listener)) {}

CProfileManager::~CProfileManager() = default;

void CProfileManager::Load() {
  if (!folder.empty()) {
    // The error text is discarded; Load goes on and reads whatever the folder holds.
    std::string ignored;
    Quor::Platform::EnsureDirectory(folder, ignored);
  }
  // What the files held before is known no longer.
  files = std::make_unique<CProfileFiles>(folder);
  files->RemoveLeftoverTemporaries();
  CStoreContent content = ReadStore(*files);
  players = std::move(content.players);
  hallOfFame = std::move(content.hallOfFame);
  currentPlayerName = std::move(content.currentPlayerName);
  smallResults = std::move(content.results.small);
  mediumResults = std::move(content.results.medium);
  bigResults = std::move(content.results.big);
  // Padding happens after the tables are loaded, so a first run still shows three full tables.
  for (std::vector<CBestResult>* table : {&smallResults, &mediumResults, &bigResults}) FillUp(*table);
}

bool CProfileManager::Save() {
  const CBestResultTables tables{smallResults, mediumResults, bigResults};
  const std::vector<CSaveFailure> failures =
      WriteStore(*files, FormatProfilesXml(players, hallOfFame),
                 FormatProfileNames(currentPlayerName, players), FormatBestResults(tables));
  if (failures.empty()) return true;
  // The listener is optional; without one, a failure shows only in the return value.
  if (onSaveFailed) onSaveFailed(failures);
  return false;
}

int CProfileManager::GetPlayerCount() const { return static_cast<int>(players.size()); }

const CPlayerProfile* CProfileManager::GetPlayer(int index) const {
  // Both negative and too-large indexes give null. The pointer refers into `players`, so adding or
  // deleting a player can leave it dangling.
  return index >= 0 && static_cast<size_t>(index) < players.size() ? &players[index] : nullptr;
}

bool CProfileManager::PlayerExists(std::u16string_view name) const {
  return std::any_of(players.begin(), players.end(),
                     [&](const CPlayerProfile& player) { return player.name == name; });
}

const CPlayerProfile* CProfileManager::GetCurrentPlayer() const {
  const auto found = std::find_if(players.begin(), players.end(), [&](const CPlayerProfile& player) {
    return player.name == currentPlayerName;
  });
  return found == players.end() ? nullptr : &*found;
}

// The const_cast is sound because this overload runs on a non-const manager.
CPlayerProfile* CProfileManager::CurrentPlayer() { return const_cast<CPlayerProfile*>(GetCurrentPlayer()); }

const std::u16string& CProfileManager::GetCurrentPlayerName() const { return currentPlayerName; }

bool CProfileManager::AddPlayer(const std::u16string& name) {
  // Refusing duplicates keeps lookups by name unambiguous.
  if (name.empty() || PlayerExists(name)) return false;
  CPlayerProfile player;
  player.name = name;
  players.push_back(std::move(player));
  currentPlayerName = name;
  // The result of the save is not checked here; a failure reaches the caller only through the
  // listener.
  Save();
  return true;
}

bool CProfileManager::DeletePlayer(std::u16string_view name) {
  const auto found = std::find_if(players.begin(), players.end(),
                                  [&](const CPlayerProfile& player) { return player.name == name; });
  if (found == players.end()) return false;
  const bool wasCurrent = found->name == currentPlayerName;
  players.erase(found);
  // When the last player is deleted, the name is left as it was, and GetCurrentPlayer then finds
  // nobody.
  if (wasCurrent && !players.empty()) currentPlayerName = players.front().name;
  Save();
  return true;
}

void CProfileManager::SetCurrentPlayer(const std::u16string& name) {
  // The name is not checked, so a name that matches no player leaves the game without a current
  // player.
  currentPlayerName = name;
  Save();
}

std::string CProfileManager::GetCurrentLevelFile() const {
  const CPlayerProfile* player = GetCurrentPlayer();
  // A current player at level 7 gives "data/levels/level_7.xml".
  return "data/levels/level_" + LevelKey(player ? player->level : 1) + ".xml";
}

void CProfileManager::CompleteLevel(int32_t level) {
  CPlayerProfile* player = CurrentPlayer();
  if (!player) return;
  // Only the frontier advances the profile. Completing level 3 while the frontier is 5 leaves it
  // at 5, yet the store is still saved. The guard keeps level + 1 from overflowing.
  if (player->level == level && level < std::numeric_limits<int32_t>::max()) player->level = level + 1;
  Save();
}

void CProfileManager::IncreaseDifficulty() {
  if (CPlayerProfile* player = CurrentPlayer()) player->difficulty = (player->difficulty + 1) % 3;
  Save();
}

void CProfileManager::DecreaseDifficulty() {
  // Adding 2 modulo 3 steps down without producing a negative value: 0 becomes 2, 1 becomes 0 and
  // 2 becomes 1.
  if (CPlayerProfile* player = CurrentPlayer()) player->difficulty = (player->difficulty + 2) % 3;
  Save();
}

void CProfileManager::AddTimeToBoss(int32_t time) {
  CPlayerProfile* player = CurrentPlayer();
  if (!player) return;
  // The addition runs in 64 bits and is then clamped, so large times do not wrap.
  player->timeToBoss = ClampToInt32(int64_t{player->timeToBoss} + time);
  Save();
}

void CProfileManager::SetTimeToBoss(int32_t time) {
  CPlayerProfile* player = CurrentPlayer();
  if (!player) return;
  player->timeToBoss = time;
  Save();
}

void CProfileManager::SetLevelScore(int32_t level, int32_t score) {
  CPlayerProfile* player = CurrentPlayer();
  if (!player) return;
  // A level with a score counts as played: the file keeps scores only in the elements of levels with marks.
  const std::string key = LevelKey(level);
  player->medals[key];
  player->levelScores[key] = score;
  Save();
}

void CProfileManager::ClearLevelMedals(const std::string& key) {
  CPlayerProfile* player = CurrentPlayer();
  if (!player) return;
  // The marks are emptied but the key stays, so HasPlayedLevel still reports the level as played.
  if (const auto marks = player->medals.find(key); marks != player->medals.end()) marks->second.clear();
  Save();
}

bool CProfileManager::AddLevelMedal(const std::string& key, const std::string& mark) {
  CPlayerProfile* player = CurrentPlayer();
  // If any check fails, nothing is saved.
  if (!player || !IsStorableLevelKey(key) || !IsStorableMark(mark)) return false;
  player->medals[key].insert(mark);
  Save();
  return true;
}

bool CProfileManager::HasPlayedLevel(int32_t level) const {
  const CPlayerProfile* player = GetCurrentPlayer();
  // A key with an empty mark set still counts as played.
  return player && player->medals.contains(LevelKey(level));
}

bool CProfileManager::HasLevelMedal(int32_t level, const std::string& mark) const {
  const std::set<std::string> marks = GetLevelMedals(level);
  return marks.contains(mark);
}

std::set<std::string> CProfileManager::GetLevelMedals(int32_t level) const {
  const CPlayerProfile* player = GetCurrentPlayer();
  if (!player) return {};
  const auto marks = player->medals.find(LevelKey(level));
  return marks == player->medals.end() ? std::set<std::string>() : marks->second;
}

int32_t CProfileManager::GetLevelScore(int32_t level) const {
  const CPlayerProfile* player = GetCurrentPlayer();
  if (!player) return 0;
  const auto score = player->levelScores.find(LevelKey(level));
  return score == player->levelScores.end() ? 0 : score->second;
}

int32_t CProfileManager::GetTotalScore() const {
  const CPlayerProfile* player = GetCurrentPlayer();
  if (!player) return 0;
  // The sum is taken in 64 bits, so many large scores clamp to the int32 maximum instead of
  // wrapping.
  const int64_t total = std::accumulate(player->levelScores.begin(), player->levelScores.end(), int64_t{0},
                                        [](int64_t sum, const auto& entry) { return sum + entry.second; });
  return ClampToInt32(total);
}

int CProfileManager::CountLevelsWithMedal(const std::string& mark) const {
  const CPlayerProfile* player = GetCurrentPlayer();
  if (!player) return 0;
  return static_cast<int>(std::count_if(player->medals.begin(), player->medals.end(),
                                        [&](const auto& entry) { return entry.second.contains(mark); }));
}

std::vector<CBestResult>* CProfileManager::Table(std::string_view board) {
  // The const_cast is sound because the manager this runs on is non-const.
  return const_cast<std::vector<CBestResult>*>(GetBestResults(board));
}

const std::vector<CBestResult>* CProfileManager::GetBestResults(std::string_view board) const {
  if (board == "small") return &smallResults;
  if (board == "medium") return &mediumResults;
  if (board == "big") return &bigResults;
  return nullptr;
}

void CProfileManager::AddBestResult(std::string_view board, int32_t score, int32_t seconds) {
  std::vector<CBestResult>* table = Table(board);
  if (!table) return;
  // Equal scores go after the earlier ones; a score no entry falls below is not recorded.
  const auto lower = std::find_if(table->begin(), table->end(),
                                  [&](const CBestResult& entry) { return entry.score < score; });
  if (lower != table->end()) table->insert(lower, CBestResult{score, seconds, currentPlayerName});
  if (table->size() > kTableSize) table->resize(kTableSize);
  Save();
}

void CProfileManager::AddToHallOfFame() {
  if (!GetCurrentPlayer()) return;
  // The medal counts come from the level-medal ids that RecordWin adds under each level key.
  const CHallOfFameEntry entry{GetTotalScore(), currentPlayerName, CountLevelsWithMedal("award_level_gold"),
                               CountLevelsWithMedal("award_level_silver"),
                               CountLevelsWithMedal("award_level_bronze")};
  // Stored before the sort and trim, so the entry is remembered even when it falls out of the ten.
  newestHallEntry = entry;
  hallOfFame.push_back(entry);
  // Stable, so that a new entry goes below older ones with the same score.
  std::stable_sort(hallOfFame.begin(), hallOfFame.end(),
                   [](const CHallOfFameEntry& a, const CHallOfFameEntry& b) { return a.scores > b.scores; });
  // Entries beyond ten are dropped after sorting, so the lowest scores go, and among equal scores
  // the newest goes first.
  if (hallOfFame.size() > kHallOfFameSize) hallOfFame.resize(kHallOfFameSize);
  Save();
}

const std::vector<CHallOfFameEntry>& CProfileManager::GetHallOfFame() const { return hallOfFame; }
