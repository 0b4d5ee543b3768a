#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/XmlLimits.h"
#include "game/players/ProfileRecords.h"

// Sized for stores with thousands of players; the files are capped in size where they are read. A store with
// markup left open after its players still gives them.
inline constexpr CXmlLimits kProfilesXmlLimits = {
    .depth = 64, .attributeChecks = 50'000'000, .strictMarkup = false};

// "profiles.xml": the players' progress in store order (their names live in "profiles.names") and the hall of
// fame.
struct CProfilesXml {
  std::vector<CPlayerProfile> players;  // each named "dummy" until the names file is read
  std::vector<CHallOfFameEntry> hallOfFame;
};

// Nothing when the text is not a readable XML document.
std::optional<CProfilesXml> ParseProfilesXml(std::string_view text);
std::string FormatProfilesXml(const std::vector<CPlayerProfile>& players,
                              const std::vector<CHallOfFameEntry>& hallOfFame);

// Keys and marks the file can carry unchanged; the store keeps no others.
bool IsStorableLevelKey(std::string_view key);
bool IsStorableMark(std::string_view mark);
