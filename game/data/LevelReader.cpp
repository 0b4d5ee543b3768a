/*
 * Builds a CLevelDefinition from a level's XML. The base file always gives the board size and the
 * survival flag. An adventure level then reads its keys from the difficulty variant and spreads
 * its special balls over what the level needs. A survival board instead reads a few root keys, its
 * bonus slots, locked bricks and numbered steps, and applies step 1. Both kinds then place baskets
 * and start every countdown from its interval. Values that outlast a level go into the caller's
 * CCarriedLevelValues, and each rejected or clamped value adds a warning that names its file.
 */
#include "game/data/LevelReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/data/AttributeReader.h"
#include "game/data/TextNumber.h"
#include "game/data/Vocabulary.h"
#include "game/data/XmlDocument.h"

// Starts with the struct's defaults; the readers in this file change carried values only through
// the reference they are handed, never through this global by name.
CCarriedLevelValues gCarriedLevelValues;

namespace {

// The first ball of a level comes this long after spawning starts.
constexpr float kFirstSpawnLead = 0.5f;

// Limits that keep a level playable whatever the file says: a spawn every tick at most, a physics
// world that stays stable, no endless swarm of bees and no boss without hit points.
constexpr CValueRange<float> kSpawnInterval = {0.01f, 3600.0f};
// Shared by the level's speed multipliers, the boss's speed and the boss's movement multiplier.
constexpr CValueRange<float> kSpeedFactor = {0.0f, 10.0f};
// Used for the snow, fog and auto-freeze timings and for fog_time: zero up to one hour.
constexpr CValueRange<float> kDuration = {0.0f, 3600.0f};
// The chance that a bee flight is a full one.
constexpr CValueRange<float> kPercent = {0.0f, 100.0f};
// Count of one colour in NeedBalls.
constexpr CValueRange<int> kNeedCount = {0, 10000};
constexpr CValueRange<int> kBeesPerFlight = {0, 10};
// Limit for fog_change_spells_count.
constexpr CValueRange<int> kFogChanges = {0, 100};
// Limit for boss_hp.
constexpr CValueRange<float> kBossHp = {1.0f, 1.0e6f};
// Limit for boss_uley_spawn_time and boss_time_between_spells.
constexpr CValueRange<float> kBossPeriod = {0.5f, 3600.0f};
// Limit for the boss's vertical position and its left and right corners.
constexpr CValueRange<int> kBossCoordinate = {-2000, 2000};
// Limit for balls_in_boss_level.
constexpr CValueRange<int> kBossBalls = {0, 100000};
// Positive bee intervals shorter than this would fill the field with bees.
constexpr float kShortestBeeInterval = 0.5f;

// Balls spawned together go to distinct spawn points, so there can be no more of them than points.
CValueRange<int> BallsPerSpawn(BoardSize size) { return {0, SpawnPointCount(size)}; }

// Gives a value only when the reader reports success, so an absent attribute leaves the optional
// empty and the override stays unapplied.
std::optional<int> OptionalInt(CAttributeReader& reader, std::string_view name,
                               CValueRange<int> range = kAnyInt) {
  int value = 0;
  return reader.ReadInt(name, value, range) ? std::optional<int>(value) : std::nullopt;
}

// Float counterpart of OptionalInt with the same empty-on-absence rule.
std::optional<float> OptionalFloat(CAttributeReader& reader, std::string_view name,
                                   CValueRange<float> range = kAnyFloat) {
  float value = 0.0f;
  return reader.ReadFloat(name, value, range) ? std::optional<float>(value) : std::nullopt;
}

// A path that fails ReadDataPath's checks gives none as well, so for example level.music stays
// unset.
std::optional<std::string> OptionalPath(CAttributeReader& reader, std::string_view name) {
  std::string value;
  return reader.ReadDataPath(name, value) ? std::optional<std::string>(value) : std::nullopt;
}

// Not positive: no bees.
std::optional<float> ReadBeeInterval(CAttributeReader& reader) {
  // The range admits negative values because a negative interval means no bees.
  std::optional<float> interval = OptionalFloat(reader, "fly_bee_spawn_time", {-3600.0f, 3600.0f});
  // Worked cases: 0.2 becomes 0.5 with a warning, while -5 and 0 are kept unchanged.
  if (interval && *interval > 0.0f && *interval < kShortestBeeInterval) {
    interval = kShortestBeeInterval;
    reader.Warn(reader.Quote("fly_bee_spawn_time") + " is too short; clamped to 0.5");
  }
  return interval;
}

// Copies only a present value, so the field keeps its default or the value an earlier step left.
template <typename T>
void Assign(T& field, const std::optional<T>& value) {
  if (value) field = *value;
}

// board_size and survive: always from the base file.
void ReadBoardKind(CAttributeReader& reader, CLevelDefinition& level) {
  std::string size;
  // Without the attribute, or with "big", the board stays Big; any other text also stays Big but
  // adds a warning.
  if (reader.ReadText("board_size", size)) {
    if (size == "small") {
      level.boardSize = BoardSize::Small;
    } else if (size == "medium") {
      level.boardSize = BoardSize::Medium;
    } else if (size != "big") {
      reader.Warn(reader.Quote("board_size") + " is no board size; read as big");
    }
  }
  reader.ReadFlag("survive", level.isSurvival);
}

// Brick and line checks pass this flag because only the final level changes the big board's grid.
bool IsFinalLevel(const CLevelDefinition& level) { return level.levelNumber == kFinalLevelNumber; }

void ReadNeedBalls(const CXmlElement& list, const std::string& source, CLevelDefinition& level,
                   std::vector<std::string>& warnings) {
  // Every child counts, whatever its element name.
  for (const CXmlElement& child : list.GetChildren()) {
    CAttributeReader reader(child, source + " <NeedBalls/" + child.GetName() + ">", warnings);
    std::string colour;
    // A missing colour stays empty, fails IsBallColour and drops the requirement.
    reader.ReadText("color", colour);
    int count = 0;
    reader.ReadInt("count", count, kNeedCount);
    reader.WarnUnread();
    // WarnUnread runs first, so stray attributes are reported even on an entry that is dropped.
    if (!IsBallColour(colour)) {
      reader.Warn(reader.Quote("color") + " is no ball colour; requirement ignored");
      continue;
    }
    // emplace fails on a repeated colour. Example: red 5 followed by red 8 leaves red at 8 and
    // adds one warning.
    if (!level.needBalls.emplace(colour, count).second) {
      reader.Warn("\"" + colour + "\" is required twice; the later count replaces the earlier");
      level.needBalls[colour] = count;
    }
  }
}

void ReadLockedBricks(const CXmlElement& list, const std::string& source, CLevelDefinition& level,
                      std::vector<std::string>& warnings) {
  for (const CXmlElement& child : list.GetChildren()) {
    CAttributeReader reader(child, source + " <LockedBricks/" + child.GetName() + ">", warnings);
    CBrickPosition brick{-1, -1};
    reader.ReadInt("x", brick.column);
    reader.ReadInt("y", brick.line);
    reader.WarnUnread();
    const std::string where =
        "column " + std::to_string(brick.column) + ", line " + std::to_string(brick.line);
    // Needs boardSize and levelNumber, which are already set when the child lists are read.
    if (!HasBrick(level.boardSize, brick.column, brick.line, IsFinalLevel(level))) {
      reader.Warn("no brick at " + where + "; nothing locked");
    } else if (std::find(level.lockedBricks.begin(), level.lockedBricks.end(), brick) !=
               level.lockedBricks.end()) {
      reader.Warn("the brick at " + where + " is locked already");
    } else {
      level.lockedBricks.push_back(brick);
    }
  }
}

void ReadBonusSlots(const CXmlElement& list, const std::string& source, CLevelDefinition& level,
                    std::vector<std::string>& warnings) {
  const std::vector<CXmlElement>& children = list.GetChildren();
  // The slot comes from the child's position, not from any attribute: the first child fills slot
  // 1.
  for (size_t slot = 0; slot < children.size(); ++slot) {
    CAttributeReader reader(children[slot], source + " <BonusSlots/" + children[slot].GetName() + ">",
                            warnings);
    // Relies on bonusSlotSpells having been sized to the board's slot count beforehand. The first
    // surplus child warns once and ends the loop.
    if (slot >= level.bonusSlotSpells.size()) {
      reader.Warn("the board has " + std::to_string(level.bonusSlotSpells.size()) +
                  " bonus slots; this and later entries are ignored");
      return;
    }
    std::string spell;
    reader.ReadText("name", spell);
    reader.WarnUnread();
    // A rejected name leaves the slot as it was, which is "empty" after the initial fill.
    if (IsSpellId(spell)) {
      level.bonusSlotSpells[slot] = spell;
    } else {
      reader.Warn(reader.Quote("name") + " is no spell; the slot stays empty");
    }
  }
}

void ReadFrozenLines(const CXmlElement& element, const std::string& source, CLevelDefinition& level,
                     std::vector<std::string>& warnings) {
  CAttributeReader reader(element, source + " <frozen_lines>", warnings);
  // Each attribute's value is a line number; the attribute names themselves play no part.
  for (const CXmlAttribute& attribute : element.GetAttributes()) {
    int line = 0;
    reader.ReadInt(attribute.name, line);
    // BrickColumns returns 0 for a line this board does not have.
    if (BrickColumns(level.boardSize, line, IsFinalLevel(level)) == 0) {
      reader.Warn("the board has no line " + std::to_string(line) + "; ignored");
    } else if (std::find(level.frozenLines.begin(), level.frozenLines.end(), line) !=
               level.frozenLines.end()) {
      reader.Warn("line " + std::to_string(line) + " is named twice");
    } else {
      level.frozenLines.push_back(line);
    }
  }
}

// Four words: dialog kind, x, y, text id.
void ReadStartTip(CAttributeReader& reader, CLevelDefinition& level) {
  std::string text;
  if (!reader.ReadText("start_tip", text)) return;
  std::vector<std::string> words;
  // Splits on single spaces and skips runs of them. Example: " 2  100 200 tip" gives the words
  // "2", "100", "200", "tip".
  size_t start = text.find_first_not_of(' ');
  while (start != std::string::npos) {
    const size_t end = text.find(' ', start);
    // On the last word end is npos, and substr(start, npos) takes the rest of the text.
    words.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    start = text.find_first_not_of(' ', end);
  }
  if (words.size() != 4) {
    reader.Warn(reader.Quote("start_tip") + " is not four words (kind, x, y, text id); no hint");
    return;
  }
  CStartTip tip;
  // The pointer table lets one loop fill the three numeric fields in order.
  int32_t* const numbers[] = {&tip.kind, &tip.x, &tip.y};
  for (size_t i = 0; i < 3; ++i) {
    const CTextNumber<int> number = TextToInt(words[i]);
    // A word that is not whole adds a warning, but TextToInt's value is still stored and the hint
    // is kept.
    if (!number.whole) {
      reader.Warn(reader.Quote("start_tip") + ": \"" + words[i] + "\" is not a whole number");
    }
    *numbers[i] = number.value;
  }
  // The text id is stored as written, without any check.
  tip.textId = words[3];
  level.startTip = tip;
}

void ReadSpellAfterKey(CAttributeReader& reader, CLevelDefinition& level) {
  std::string spell;
  if (!reader.ReadText("spell_name_after_key", spell)) return;
  // An empty name is accepted and clears the spell.
  if (spell.empty() || IsSpellId(spell)) {
    level.spellNameAfterKey = spell;
  } else {
    reader.Warn(reader.Quote("spell_name_after_key") + " is no spell; ignored");
  }
}

void ReadBoss(CAttributeReader& reader, CLevelDefinition& level, CCarriedLevelValues& carried) {
  reader.ReadFlag("boss_level", level.isBossLevel);
  CBossSetup& boss = level.boss;
  reader.ReadInt("boss_number", boss.number);
  reader.ReadFloat("boss_speed_mult", boss.speedMult, kSpeedFactor);
  // The total is copied only when the count was actually read.
  if (reader.ReadInt("balls_in_boss_level", level.bossBalls, kBossBalls)) {
    level.bossBallsTotal = level.bossBalls;
  }
  // boss_number is read first because this key is read only for boss 1, into the carried values.
  // For any other boss the key stays unread and is left to WarnUnread.
  if (boss.number == 1) reader.ReadFloat("boss_uley_spawn_time", carried.bossUleySpawnTime, kBossPeriod);
  // An empty optional means the boss keeps its own value for that setting.
  boss.hp = OptionalFloat(reader, "boss_hp", kBossHp);
  boss.posY = OptionalInt(reader, "boss_pos_y", kBossCoordinate);
  boss.moveSpeedMult = OptionalFloat(reader, "boss_move_speed_mult", kSpeedFactor);
  boss.leftCorner = OptionalInt(reader, "boss_left_corner", kBossCoordinate);
  boss.rightCorner = OptionalInt(reader, "boss_right_corner", kBossCoordinate);
  boss.timeBetweenSpells = OptionalFloat(reader, "boss_time_between_spells", kBossPeriod);
}

void ReadAdventureKeys(const CXmlElement& root, const std::string& source, CLevelDefinition& level,
                       CCarriedLevelValues& carried, std::vector<std::string>& warnings) {
  // The source is the variant path, so warnings name the file the keys really came from.
  CAttributeReader reader(root, source, warnings);
  // Taken from the base file, whichever file this is.
  reader.Ignore("board_size");
  reader.Ignore("survive");
  reader.ReadText("background", level.background);
  // An optional, so a level that names no track can be told apart from one that names an empty
  // track.
  level.music = OptionalPath(reader, "music");
  reader.ReadDataPath("music2", level.music2);
  reader.ReadDataPath("next_level", level.nextLevel);
  reader.ReadDataPath("start_dialog", level.startDialog);
  reader.ReadDataPath("dialog_before_start_particles", level.dialogBeforeStart);
  ReadStartTip(reader, level);
  ReadSpellAfterKey(reader, level);

  // Example: an interval of 3 sets the timer to 2.5 seconds already elapsed, so the first ball
  // comes 0.5 seconds in. Without the key the timer stays 0 and the first ball waits the full
  // default interval.
  if (reader.ReadFloat("time_between_balls", level.spawnInterval, kSpawnInterval)) {
    level.spawnTimer = level.spawnInterval - kFirstSpawnLead;
  }
  reader.ReadFloat("speed_multipler", level.speedMultiplier, kSpeedFactor);
  reader.ReadFloat("time_between_balls_then_collect_coins", level.spawnIntervalCoins, kSpawnInterval);
  reader.ReadFloat("speed_multipler_then_collect_coins", level.speedMultiplierCoins, kSpeedFactor);

  reader.ReadInt("bonus_count", level.bonusCount);
  reader.ReadInt("snow_balls_count", level.snowCount);
  // Needs boardSize from ReadBoardKind, because the spawn point count limits the value.
  reader.ReadInt("snow_ball_count_one_time", level.snowPerSpawn, BallsPerSpawn(level.boardSize));
  reader.ReadInt("fog_balls_count", level.fogCount);
  reader.ReadInt("key_count", level.keyCount);
  reader.ReadInt("magnete_ball_every_n_balls", level.magnetInterval);
  reader.ReadInt("bomb_ball_count_one_time", level.bombsPerSpawn, BallsPerSpawn(level.boardSize));

  // These go into the carried record, so they stay in force for later levels until something sets
  // them again.
  reader.ReadFloat("snow_ball_time_min", carried.snowBallTimeMin, kDuration);
  reader.ReadFloat("snow_ball_time_max", carried.snowBallTimeMax, kDuration);
  reader.ReadFloat("fog_ball_time_min", carried.fogBallTimeMin, kDuration);
  reader.ReadFloat("fog_ball_time_max", carried.fogBallTimeMax, kDuration);
  reader.ReadFloat("fog_time", carried.fogTime, kDuration);
  reader.ReadInt("fog_change_spells_count", carried.fogChangeSpellsCount, kFogChanges);
  reader.ReadFloat("auto_freeze_time_min", carried.autoFreezeTimeMin, kDuration);
  reader.ReadFloat("auto_freeze_time_max", carried.autoFreezeTimeMax, kDuration);

  // Both the interval and the timer are set, so the first flight waits one full interval. A
  // non-positive value stores no bees in both.
  if (const std::optional<float> beeInterval = ReadBeeInterval(reader)) {
    level.beeInterval = *beeInterval;
    level.beeTimer = *beeInterval;
  }
  reader.ReadInt("fly_bee_count_one_time", level.beesPerFlight, kBeesPerFlight);
  reader.ReadFloat("fly_bee_count_one_time_prob", level.beeFlightChance, kPercent);

  // Checks for the key's presence, not its value, so even a false boss_level still reads the boss
  // keys.
  if (reader.Has("boss_level")) ReadBoss(reader, level, carried);
  // Comes after every root key, including the boss keys, and before the child lists, which have
  // their own readers.
  reader.WarnUnread();

  if (const CXmlElement* list = root.FindChild("NeedBalls")) {
    ReadNeedBalls(*list, source, level, warnings);
  }
  if (const CXmlElement* list = root.FindChild("LockedBricks")) {
    ReadLockedBricks(*list, source, level, warnings);
  }
  if (const CXmlElement* list = root.FindChild("BonusSlots")) {
    ReadBonusSlots(*list, source, level, warnings);
  }
  if (const CXmlElement* lines = root.FindChild("frozen_lines")) {
    ReadFrozenLines(*lines, source, level, warnings);
  }
}

// One special ball every `total` / `count` spawns, truncated to whole spawns; `none` when the level
// has no such balls.
int32_t SpreadInterval(double total, int32_t count, int32_t none) {
  return count > 0 ? static_cast<int32_t>(total / count) : none;
}

// Spreads the special balls over the balls to collect, or over the boss's hit points in a boss level.
// A level with neither keeps the default spacing.
void SpreadSpecialBalls(CLevelDefinition& level) {
  double total = 0.0;
  if (level.isBossLevel) {
    // A boss level without boss_hp spreads over kDefaultBossHp, which is 25.
    total = level.boss.hp.value_or(kDefaultBossHp);
  } else {
    for (const auto& [colour, count] : level.needBalls) total += count;
  }
  // When there is nothing to spread over, every interval keeps its default, and a division by zero
  // never happens.
  if (total == 0.0) return;
  level.bonusInterval = SpreadInterval(total, level.bonusCount, level.bonusInterval);
  level.snowInterval = SpreadInterval(total, level.snowCount, level.snowInterval);
  level.fogInterval = SpreadInterval(total, level.fogCount, level.fogInterval);
  level.keyInterval = SpreadInterval(total, level.keyCount, level.keyInterval);
}

// Pads to at least two digits: 3 gives "step_03" and 123 gives "step_123". 24 bytes hold any int32
// value.
std::string StepName(int32_t number) {
  char name[24];
  std::snprintf(name, sizeof name, "step_%.2i", number);
  return name;
}

CSurvivalStep ReadSurvivalStep(const CXmlElement& element, const std::string& source, BoardSize size,
                               std::vector<std::string>& warnings) {
  CAttributeReader reader(element, source + " <" + element.GetName() + ">", warnings);
  CSurvivalStep step;
  step.points = OptionalInt(reader, "points");
  step.music = OptionalPath(reader, "music");
  step.speedMultiplier = OptionalFloat(reader, "speed_multipler", kSpeedFactor);
  step.spawnInterval = OptionalFloat(reader, "time_between_balls", kSpawnInterval);
  bool forceFogBall = false;
  // Stored only when the flag was read, so an unset flag does not clear a fog ball that is already
  // owed.
  if (reader.ReadFlag("need_fog_ball", forceFogBall)) step.forceFogBall = forceFogBall;
  step.bonusInterval = OptionalInt(reader, "bonus_balls_rate");
  step.snowInterval = OptionalInt(reader, "snow_balls_rate");
  step.fogInterval = OptionalInt(reader, "fog_balls_rate");
  step.snowBallTimeMin = OptionalFloat(reader, "snow_ball_time_min", kDuration);
  step.snowBallTimeMax = OptionalFloat(reader, "snow_ball_time_max", kDuration);
  step.snowPerSpawn = OptionalInt(reader, "snow_ball_count_one_time", BallsPerSpawn(size));
  step.fogBallTimeMin = OptionalFloat(reader, "fog_ball_time_min", kDuration);
  step.fogBallTimeMax = OptionalFloat(reader, "fog_ball_time_max", kDuration);
  step.fogTime = OptionalFloat(reader, "fog_time", kDuration);
  // Uses the same clamping of short intervals as adventure levels.
  step.beeInterval = ReadBeeInterval(reader);
  step.beesPerFlight = OptionalInt(reader, "fly_bee_count_one_time", kBeesPerFlight);
  step.beeFlightChance = OptionalFloat(reader, "fly_bee_count_one_time_prob", kPercent);
  reader.WarnUnread();
  return step;
}

// Steps are looked up by the name "step_" + the number in at least two digits; the first element of a
// name counts. Elements that look like steps under another name would never be loaded.
void ReadSurvivalSteps(const CXmlElement& root, const std::string& source, CLevelDefinition& level,
                       std::vector<std::string>& warnings) {
  for (const CXmlElement& child : root.GetChildren()) {
    const std::string& name = child.GetName();
    // rfind at position 0 is a prefix test; any element without "step_" in front is skipped
    // silently.
    if (name.rfind("step_", 0) != 0) continue;
    const CTextNumber<int> number = TextToInt(name.substr(5));
    // The name must equal what StepName rebuilds. Example: "step_3" reads as 3, rebuilds to
    // "step_03", fails the match and is reported.
    if (!number.whole || number.value < 1 || StepName(number.value) != name) {
      warnings.push_back(source + ": <" + name + "> is never loaded; steps are step_01, step_02, ...");
    } else if (!level.survivalSteps.contains(number.value)) {
      level.survivalSteps.emplace(number.value, ReadSurvivalStep(child, source, level.boardSize, warnings));
    }
  }
}

void ReadSurvivalKeys(const CXmlElement& root, const std::string& source, CLevelDefinition& level,
                      std::vector<std::string>& warnings) {
  // Survival roots take only these keys; any other root attribute, adventure keys included, is
  // reported by WarnUnread.
  CAttributeReader reader(root, source, warnings);
  reader.Ignore("board_size");
  reader.Ignore("survive");
  reader.ReadText("background", level.background);
  reader.ReadDataPath("music2", level.music2);
  reader.WarnUnread();
  if (const CXmlElement* list = root.FindChild("BonusSlots")) {
    ReadBonusSlots(*list, source, level, warnings);
  }
  if (const CXmlElement* list = root.FindChild("LockedBricks")) {
    ReadLockedBricks(*list, source, level, warnings);
  }
  // Each step element gets its own reader, so root-level WarnUnread has no bearing on step
  // attributes.
  ReadSurvivalSteps(root, source, level, warnings);
}

// Survival boards ask for ten of every colour the board has baskets for, so no colour runs out.
void RequireSurvivalColours(CLevelDefinition& level) {
  constexpr int32_t kSurvivalNeed = 10;
  // emplace never overwrites, but survival boards read no NeedBalls, so every entry here is new.
  for (const std::string_view colour : kBallColours) {
    if (colour != "yellow" || level.boardSize == BoardSize::Big) {
      level.needBalls.emplace(colour, kSurvivalNeed);
    }
  }
}

void PlaceBaskets(CLevelDefinition& level) {
  level.basketColours.clear();
  // A big board has baskets for every colour in kBallColours order, whatever it needs; smaller
  // boards get one basket per required colour, in the map's name order.
  if (level.boardSize == BoardSize::Big) {
    level.basketColours.assign(kBallColours.begin(), kBallColours.end());
  } else {
    for (const auto& [colour, count] : level.needBalls) level.basketColours.push_back(colour);
  }
}

void StartCountdowns(CLevelDefinition& level) {
  // Runs last, so the countdowns start from the final intervals, after spreading and after
  // survival step 1.
  level.bonusCountdown = level.bonusInterval;
  level.snowCountdown = level.snowInterval;
  level.fogCountdown = level.fogInterval;
  level.keyCountdown = level.keyInterval;
  // The magnet default of -1 gives a countdown of -1 as well.
  level.magnetCountdown = level.magnetInterval;
}

}  // namespace

std::string LevelVariantPath(const std::string& levelPath, Difficulty difficulty) {
  // Example: "levels/level_12.xml" at Hard becomes "levels/level_12_hard.xml". Whatever follows
  // the last ".xml" is kept after the suffix.
  const size_t extension = levelPath.rfind(".xml");
  if (difficulty == Difficulty::Normal || extension == std::string::npos) return levelPath;
  const char* const suffix = difficulty == Difficulty::Easy ? "_easy.xml" : "_hard.xml";
  return levelPath.substr(0, extension) + suffix + levelPath.substr(extension + 4);
}

std::string LevelNumberText(std::string_view levelPath) {
  // Either slash ends the folder part. Example: "data\levels\level_07.xml" becomes "level_07.xml",
  // then "07.xml", then "07".
  const size_t folderEnd = levelPath.find_last_of("/\\");
  std::string name(folderEnd == std::string_view::npos ? levelPath : levelPath.substr(folderEnd + 1));
  const size_t underscore = name.rfind('_');
  if (underscore != std::string::npos) name.erase(0, underscore + 1);
  const size_t extension = name.find(".xml");
  if (extension != std::string::npos) name.erase(extension, 4);
  return name;
}

CLevelDefinition ReadLevelDefinition(const std::string& levelPath, Difficulty difficulty,
                                     const CXmlSource& source, CCarriedLevelValues& carried,
                                     std::vector<std::string>& warnings) {
  CLevelDefinition level;
  level.levelPath = levelPath;
  level.readPath = levelPath;
  // TextToInt's value is used whether or not the text was a whole number.
  level.levelNumber = TextToInt(LevelNumberText(levelPath)).value;

  const std::optional<CXmlElement> base = source(levelPath);
  if (base) {
    // Only these two keys count in the base file of an adventure level; its other keys are reported
    // by the reader of the file they are taken from.
    CAttributeReader reader(*base, levelPath, warnings);
    ReadBoardKind(reader, level);
  } else {
    // With no base file the board stays a big adventure board, and the variant is still tried.
    warnings.push_back(levelPath + ": missing or not well-formed; the board keeps its defaults");
  }
  // Sized only now, because the slot count depends on the board size the base file just gave.
  level.bonusSlotSpells.assign(static_cast<size_t>(BonusSlotCount(level.boardSize)), "empty");

  if (level.isSurvival) {
    // Without a base file no steps exist, so the step load below finds nothing while stepNumber
    // still becomes 1.
    if (base) ReadSurvivalKeys(*base, levelPath, level, warnings);
    RequireSurvivalColours(level);
    LoadNextSurvivalStep(level, carried);
  } else {
    level.readPath = LevelVariantPath(levelPath, difficulty);
    // At Normal difficulty the variant is the base document already in hand, so the same file is
    // not read twice.
    const std::optional<CXmlElement> variant = level.readPath == levelPath ? base : source(level.readPath);
    if (variant) {
      ReadAdventureKeys(*variant, level.readPath, level, carried, warnings);
    } else if (level.readPath != levelPath) {
      warnings.push_back(level.readPath + ": missing or not well-formed; the level keeps its defaults");
    }
    // Needs the counts, needBalls and boss hit points that the keys above have set.
    SpreadSpecialBalls(level);
  }
  // Comes after RequireSurvivalColours, so small survival boards get a basket for each required
  // colour.
  PlaceBaskets(level);
  StartCountdowns(level);
  return level;
}

CLevelDefinition LoadLevelDefinition(const std::string& levelPath, Difficulty difficulty,
                                     CCarriedLevelValues& carried, std::vector<std::string>& warnings) {
  // ReadLevelDefinition takes any CXmlSource; this one reads files under kDataFileLimits.
  const CXmlSource source = [](const std::string& path) { return LoadXmlFile(path, kDataFileLimits); };
  return ReadLevelDefinition(levelPath, difficulty, source, carried, warnings);
}

const CSurvivalStep* LoadNextSurvivalStep(CLevelDefinition& level, CCarriedLevelValues& carried) {
  // Stops the increment below from overflowing.
  if (level.stepNumber == INT32_MAX) return nullptr;
  // The number advances even when no step is found. With steps 1, 2 and 4, the third call returns
  // null and the fourth call loads step 4.
  ++level.stepNumber;
  const auto found = level.survivalSteps.find(level.stepNumber);
  if (found == level.survivalSteps.end()) return nullptr;
  const CSurvivalStep& step = found->second;
  Assign(level.stepPoints, step.points);
  // Replaces the track only when the step names one; a step without music leaves the current track
  // playing.
  if (step.music) level.music = step.music;
  Assign(level.speedMultiplier, step.speedMultiplier);
  if (step.spawnInterval) {
    level.spawnInterval = *step.spawnInterval;
    // Later steps change the pace without restarting the wait for the next ball.
    if (level.stepNumber == 1) level.spawnTimer = level.spawnInterval - kFirstSpawnLead;
  }
  Assign(level.forceFogBall, step.forceFogBall);
  Assign(level.bonusInterval, step.bonusInterval);
  Assign(level.snowInterval, step.snowInterval);
  Assign(level.fogInterval, step.fogInterval);
  Assign(carried.snowBallTimeMin, step.snowBallTimeMin);
  Assign(carried.snowBallTimeMax, step.snowBallTimeMax);
  Assign(level.snowPerSpawn, step.snowPerSpawn);
  Assign(carried.fogBallTimeMin, step.fogBallTimeMin);
  Assign(carried.fogBallTimeMax, step.fogBallTimeMax);
  Assign(carried.fogTime, step.fogTime);
  if (step.beeInterval) {
    level.beeInterval = *step.beeInterval;
    // As with the spawn timer, only step 1 restarts the wait for the next flight.
    if (level.stepNumber == 1) level.beeTimer = level.beeInterval;
  }
  Assign(level.beesPerFlight, step.beesPerFlight);
  Assign(level.beeFlightChance, step.beeFlightChance);
  // Points into level.survivalSteps and stays valid while that map is left unchanged.
  return &step;
}
