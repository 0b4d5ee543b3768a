#pragma once

#include <string>
#include <vector>

#include "game/players/ProfileRecords.h"
#include "game/players/SaveFailure.h"
#include "game/players/detail/BackedUpFile.h"
#include "game/players/detail/BestResultsFile.h"

// The three files of the players' store.
struct CProfileFiles {
  explicit CProfileFiles(const std::string& folder);

  // Removes what saves killed halfway left behind: temporary files under the store's own names.
  void RemoveLeftoverTemporaries() const;

  CBackedUpFile xml;      // "profiles.xml"
  CBackedUpFile names;    // "profiles.names"
  CBackedUpFile results;  // "best_results.dat"
};

struct CStoreContent {
  std::vector<CPlayerProfile> players;
  std::vector<CHallOfFameEntry> hallOfFame;
  std::u16string currentPlayerName;
  CBestResultTables results;  // as read, not filled up
};

// Reads the store. "profiles.xml" and "profiles.names" are matched by position, so they are taken together:
// both files, else both backups, whichever pair reads cleanly with one name per player; failing that,
// whichever "profiles.xml" reads, with what its names file gives. "best_results.dat" is taken from the file,
// else from its backup. A missing "profiles.xml" is a new store and no backup is consulted.
CStoreContent ReadStore(CProfileFiles& files);

// Writes the backups first, then the three files in order, each even when an earlier one failed; gives the
// writes that failed (none when the store is saved).
std::vector<CSaveFailure> WriteStore(CProfileFiles& files, const std::string& xml, const std::string& names,
                                     const std::string& results);
