#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/players/ProfileRecords.h"

// "best_results.dat": one line per survival result, "big NAME SCORE SECONDS " and so on, in UTF-16.
struct CBestResultTables {
  std::vector<CBestResult> small;
  std::vector<CBestResult> medium;
  std::vector<CBestResult> big;
  bool complete = true;  // see CDecodedText
};

// A line that splits at spaces into exactly four pieces, the first naming a table, adds an entry to that
// table; every other line is skipped. The tables are not filled up.
CBestResultTables ParseBestResults(std::string_view bytes);

// The big table first, then medium, then small; an empty name is written as "empty".
//
// The line format splits at spaces, so a name holding a space (or a line break) would not read back. Such a
// name is written with "%", space, line feed and carriage return as "%25", "%20", "%0A", "%0D", and its score
// with one leading zero ("0120", "-07", "00"). Readers that take the score with text-to-integer see the same
// number and a four-piece line; this reader takes a leading zero, which a plain "%i" never writes, as the
// sign to decode the name. Lines of names without spaces are written exactly as before.
std::string FormatBestResults(const CBestResultTables& tables);
