/*
 * Maps profiles.xml to player profiles and hall-of-fame entries, and back. Each child of the root
 * except the hall of fame is read as a player, with its level marks and scores, and each "result"
 * child of the hall becomes an entry. Writing builds the same tree, with players as "user"
 * elements and the hall last, and keeps only the level keys and marks that IsStorableLevelKey and
 * IsStorableMark accept. Hall-of-fame names are carried as decimal code units.
 */
#include "game/players/detail/ProfilesXml.h"

#include <algorithm>
#include <set>

#include "game/data/TextNumber.h"
#include "game/data/XmlDocument.h"

namespace {

constexpr std::string_view kLevelPrefix = "level_";
constexpr std::string_view kHallOfFame = "hall_of_fame";
constexpr std::string_view kResult = "result";

void ReadNumber(const CXmlElement& element, std::string_view attribute, int32_t& target) {
  // An absent attribute leaves the target at its default; a present one is taken as TextToInt
  // gives it.
  if (const std::string* value = element.FindAttribute(attribute)) target = TextToInt(*value).value;
}

// Every element below "medals" whose name is longer than the prefix is a level; the prefix is dropped unread.
void ReadLevels(const CXmlElement& medals, CPlayerProfile& player) {
  for (const CXmlElement& level : medals.GetChildren()) {
    if (level.GetName().size() <= kLevelPrefix.size()) continue;
    const std::string key = level.GetName().substr(kLevelPrefix.size());
    // Creating the entry here keeps a level that has only a score, or no marks at all.
    std::set<std::string>& marks = player.medals[key];
    // Attribute names other than level_scores are not looked at: any storable value counts as a
    // mark, so "medal_0" and any other name read alike.
    for (const auto& [attribute, value] : level.GetAttributes()) {
      if (attribute == "level_scores")
        player.levelScores[key] = TextToInt(value).value;
      else if (IsStorableMark(value))
        marks.insert(value);
    }
  }
}

CPlayerProfile ReadPlayer(const CXmlElement& user) {
  CPlayerProfile player;
  player.name = u"dummy";
  ReadNumber(user, "time_to_boss", player.timeToBoss);
  ReadNumber(user, "difficult", player.difficulty);
  ReadNumber(user, "level", player.level);
  // The menu and the level variants know difficulties 0 to 2 only, and the map needs level 1 open.
  player.difficulty = std::clamp(player.difficulty, 0, 2);
  player.level = std::max(player.level, 1);
  if (const CXmlElement* medals = user.FindChild("medals")) ReadLevels(*medals, player);
  return player;
}

// A name is stored as its UTF-16 code units in decimal, each followed by a space, so that any name survives
// the single-byte file.
std::u16string ReadCodeUnits(std::string_view text) {
  std::u16string name;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find(' ', start), text.size());
    // Example: "65 110 110 " gives "Ann"; repeated spaces give no empty pieces.
    if (end > start) name.push_back(static_cast<char16_t>(TextToInt(text.substr(start, end - start)).value));
    start = end + 1;
  }
  return name;
}

std::string WriteCodeUnits(std::u16string_view name) {
  std::string text;
  // Each unit is followed by a space, so "Ann" becomes "65 110 110 ", the form ReadCodeUnits
  // splits.
  for (const char16_t unit : name) text += std::to_string(unit) + ' ';
  return text;
}

CHallOfFameEntry ReadEntry(const CXmlElement& result) {
  CHallOfFameEntry entry;
  ReadNumber(result, "scores", entry.scores);
  ReadNumber(result, "gold", entry.gold);
  ReadNumber(result, "silver", entry.silver);
  ReadNumber(result, "bronze", entry.bronze);
  if (const std::string* name = result.FindAttribute("name")) entry.name = ReadCodeUnits(*name);
  return entry;
}

CXmlElement WriteLevel(const std::string& key, const std::set<std::string>& marks,
                       const std::map<std::string, int32_t>& scores) {
  CXmlElement level(std::string(kLevelPrefix) + key);
  if (const auto score = scores.find(key); score != scores.end())
    level.SetAttribute("level_scores", std::to_string(score->second));
  // Counts only the marks that are written, so medal numbers stay consecutive when a mark is
  // skipped.
  int index = 0;
  for (const std::string& mark : marks) {
    if (IsStorableMark(mark)) level.SetAttribute("medal_" + std::to_string(index++), mark);
  }
  return level;
}

CXmlElement WritePlayer(const CPlayerProfile& player) {
  CXmlElement user("user");
  user.SetAttribute("time_to_boss", std::to_string(player.timeToBoss));
  user.SetAttribute("level", std::to_string(player.level));
  user.SetAttribute("difficult", std::to_string(player.difficulty));
  CXmlElement medals("medals");
  // Levels come from the medals map, so a score is written only for a level that also has a medals
  // entry.
  for (const auto& [key, marks] : player.medals) {
    if (IsStorableLevelKey(key)) medals.AddChild(WriteLevel(key, marks, player.levelScores));
  }
  user.AddChild(std::move(medals));
  return user;
}

CXmlElement WriteEntry(const CHallOfFameEntry& entry) {
  CXmlElement result("result");
  result.SetAttribute("scores", std::to_string(entry.scores));
  result.SetAttribute("gold", std::to_string(entry.gold));
  result.SetAttribute("silver", std::to_string(entry.silver));
  result.SetAttribute("bronze", std::to_string(entry.bronze));
  result.SetAttribute("name", WriteCodeUnits(entry.name));
  return result;
}

}  // namespace

std::optional<CProfilesXml> ParseProfilesXml(std::string_view text) {
  const std::optional<CXmlElement> root = ParseXml(text, kProfilesXmlLimits);
  if (!root) return std::nullopt;
  CProfilesXml content;
  for (const CXmlElement& child : root->GetChildren()) {
    // Any child other than the hall of fame becomes a player, whatever its element name, in
    // document order.
    if (child.GetName() != kHallOfFame) content.players.push_back(ReadPlayer(child));
  }
  if (const CXmlElement* hall = root->FindChild(kHallOfFame)) {
    // Only results are entries: anything else a hand or another program put there is no finished game.
    for (const CXmlElement& result : hall->GetChildren()) {
      if (result.GetName() == kResult) content.hallOfFame.push_back(ReadEntry(result));
    }
  }
  return content;
}

std::string FormatProfilesXml(const std::vector<CPlayerProfile>& players,
                              const std::vector<CHallOfFameEntry>& hallOfFame) {
  CXmlElement root("root");
  for (const CPlayerProfile& player : players) root.AddChild(WritePlayer(player));
  // The hall is written even when empty, after all players.
  CXmlElement hall{std::string(kHallOfFame)};
  for (const CHallOfFameEntry& entry : hallOfFame) hall.AddChild(WriteEntry(entry));
  root.AddChild(std::move(hall));
  // Level keys and marks are checked as they are added, and every other name and value is the store's own.
  return FormatXml(root);
}

bool IsStorableLevelKey(std::string_view key) {
  // The key becomes the tail of the element name "level_<key>"; an empty key would leave the bare
  // prefix, which ReadLevels skips.
  return !key.empty() && CanWriteXmlName(std::string(kLevelPrefix).append(key));
}

bool IsStorableMark(std::string_view mark) { return CanWriteXmlValue(mark); }
