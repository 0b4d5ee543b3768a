#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/datakit/core/Kit.h"

namespace Datakit {

// The game's text table as the kit builds it: the ids the code asks for, plus the texts of the data
// files (dialog pages, story captions, book entries), which get free ids as they are added.
class GameTexts {
 public:
  GameTexts();

  // Stores a text under a data id of its own (from 100 up, clear of the code's ids) and returns it.
  int AddDataText(const std::string& utf8);
  bool Has(int id) const { return texts.count(id) != 0; }
  const std::string& Get(int id) const { return texts.at(id); }

  // Every character any text shows, for the fonts.
  std::set<char32_t> Characters() const;

  // "data/gametexts.txt" and "data/credits.txt"; fails the kit when a code id has no text.
  void Write(Kit& kit) const;

  static const std::vector<std::string>& CreditLines();

 private:
  void Set(int id, std::string utf8);

  std::map<int, std::string> texts;
  int nextDataId = 100;
};

}  // namespace Datakit
