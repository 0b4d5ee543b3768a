// zundo-tool level: prints, as JSON, what the game builds from level files, with every value the
// reader clamped or ignored. The files are read in one run in the given order, so the values a level
// carries over to the next come through as they do in play.

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/GameSettings.h"
#include "game/data/LevelReader.h"
#include "game/data/TextNumber.h"
#include "tools/zundo-tool/GameDataJson.h"

namespace ZundoTool {

namespace {

using Quor::JsonValue;

// Returns 2, the bad-usage exit code.
int PrintLevelUsage() {
  std::fprintf(stderr,
               "usage: zundo-tool level PATH... [--difficulty N] [--settings FILE]\n"
               "  prints, as JSON, the level the game builds from each PATH, read in order in one run\n"
               "  --difficulty N  the player's difficulty: 0 easy, 1 normal (default), 2 hard\n"
               "  --settings FILE the game settings to read first, as the game does at start-up;\n"
               "                  each level then shows its marker on the world map\n");
  return 2;
}

struct LevelOptions {
  std::vector<std::string> paths;
  Difficulty difficulty = Difficulty::Normal;
  std::string settingsPath;
};

// A flag given as the last argument has no value, so it falls through to the "--" branch and is
// rejected. Difficulty must be exactly "0", "1" or "2", so "01" fails. A repeated flag keeps its
// last value. At least one PATH is required.
bool ParseOptions(const std::vector<std::string>& args, LevelOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--difficulty" && hasValue) {
      const std::string& value = args[++i];
      if (value != "0" && value != "1" && value != "2") return false;
      // The single digit becomes its number ('2' gives 2), and that number is cast to Difficulty.
      options.difficulty = static_cast<Difficulty>(value[0] - '0');
    } else if (arg == "--settings" && hasValue) {
      options.settingsPath = args[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      options.paths.push_back(arg);
    }
  }
  return !options.paths.empty();
}

// number and speedMult are always written. Each optional field is null when the level leaves it
// unset.
JsonValue BossToJson(const CBossSetup& boss) {
  JsonValue json = JsonValue::MakeObject();
  json["number"] = boss.number;
  json["speedMult"] = JsonFloat(boss.speedMult);
  json["hp"] = JsonOptional(boss.hp);
  json["posY"] = JsonOptional(boss.posY);
  json["moveSpeedMult"] = JsonOptional(boss.moveSpeedMult);
  json["leftCorner"] = JsonOptional(boss.leftCorner);
  json["rightCorner"] = JsonOptional(boss.rightCorner);
  json["timeBetweenSpells"] = JsonOptional(boss.timeBetweenSpells);
  return json;
}

// The step number is passed separately because it is the key under which the level stores the
// step, not a member of the step.
JsonValue StepToJson(int32_t number, const CSurvivalStep& step) {
  JsonValue json = JsonValue::MakeObject();
  json["number"] = number;
  json["points"] = JsonOptional(step.points);
  json["music"] = JsonOptional(step.music);
  json["speedMultiplier"] = JsonOptional(step.speedMultiplier);
  json["spawnInterval"] = JsonOptional(step.spawnInterval);
  json["forceFogBall"] = JsonOptional(step.forceFogBall);
  json["bonusInterval"] = JsonOptional(step.bonusInterval);
  json["snowInterval"] = JsonOptional(step.snowInterval);
  json["fogInterval"] = JsonOptional(step.fogInterval);
  json["snowBallTimeMin"] = JsonOptional(step.snowBallTimeMin);
  json["snowBallTimeMax"] = JsonOptional(step.snowBallTimeMax);
  json["snowPerSpawn"] = JsonOptional(step.snowPerSpawn);
  json["fogBallTimeMin"] = JsonOptional(step.fogBallTimeMin);
  json["fogBallTimeMax"] = JsonOptional(step.fogBallTimeMax);
  json["fogTime"] = JsonOptional(step.fogTime);
  json["beeInterval"] = JsonOptional(step.beeInterval);
  json["beesPerFlight"] = JsonOptional(step.beesPerFlight);
  json["beeFlightChance"] = JsonOptional(step.beeFlightChance);
  return json;
}

// String fields go through JsonText, which converts Windows-1251 to UTF-8. music is optional and
// may be null, while music2 is always a string. levelNumber is derived from levelPath, not read as
// a field.
JsonValue LevelToJson(const CLevelDefinition& level) {
  JsonValue json = JsonValue::MakeObject();
  json["levelNumber"] = JsonText(LevelNumberText(level.levelPath));
  json["boardSize"] = BoardSizeName(level.boardSize);
  json["isSurvival"] = level.isSurvival;
  json["background"] = JsonText(level.background);
  json["music"] = JsonOptional(level.music);
  json["music2"] = JsonText(level.music2);
  json["nextLevel"] = JsonText(level.nextLevel);
  json["startDialog"] = JsonText(level.startDialog);
  json["dialogBeforeStart"] = JsonText(level.dialogBeforeStart);
  // The startTip key is always present: an object when the level has a tip, null otherwise.
  if (level.startTip) {
    JsonValue& tip = json["startTip"] = JsonValue::MakeObject();
    tip["kind"] = level.startTip->kind;
    tip["x"] = level.startTip->x;
    tip["y"] = level.startTip->y;
    tip["textId"] = JsonText(level.startTip->textId);
  } else {
    json["startTip"] = JsonValue();
  }
  json["spellNameAfterKey"] = JsonText(level.spellNameAfterKey);
  json["speedMultiplier"] = JsonFloat(level.speedMultiplier);
  json["speedMultiplierCoins"] = JsonFloat(level.speedMultiplierCoins);
  json["spawnTimer"] = JsonFloat(level.spawnTimer);
  json["spawnInterval"] = JsonFloat(level.spawnInterval);
  json["spawnIntervalCoins"] = JsonFloat(level.spawnIntervalCoins);
  JsonValue& needBalls = json["needBalls"] = JsonValue::MakeObject();
  // needBalls becomes an object keyed by colour, with the count as the value.
  for (const auto& [colour, count] : level.needBalls) needBalls[colour] = count;
  json["basketColours"] = JsonTextList(level.basketColours);
  JsonValue& locked = json["lockedBricks"] = JsonValue::MakeArray();
  // Each locked brick becomes a two-element array, [column, line].
  for (const CBrickPosition& brick : level.lockedBricks) {
    JsonValue& pair = locked.Push(JsonValue::MakeArray());
    pair.Push(brick.column);
    pair.Push(brick.line);
  }
  json["bonusSlotSpells"] = JsonTextList(level.bonusSlotSpells);
  JsonValue& frozen = json["frozenLines"] = JsonValue::MakeArray();
  for (const int32_t line : level.frozenLines) frozen.Push(line);
  json["bonusCount"] = level.bonusCount;
  json["bonusInterval"] = level.bonusInterval;
  json["bonusCountdown"] = level.bonusCountdown;
  json["snowCount"] = level.snowCount;
  json["snowPerSpawn"] = level.snowPerSpawn;
  json["snowInterval"] = level.snowInterval;
  json["snowCountdown"] = level.snowCountdown;
  json["magnetCountdown"] = level.magnetCountdown;
  json["magnetInterval"] = level.magnetInterval;
  json["bombsPerSpawn"] = level.bombsPerSpawn;
  json["keyCount"] = level.keyCount;
  json["keyInterval"] = level.keyInterval;
  json["keyCountdown"] = level.keyCountdown;
  json["fogCount"] = level.fogCount;
  json["fogInterval"] = level.fogInterval;
  json["fogCountdown"] = level.fogCountdown;
  json["isBossLevel"] = level.isBossLevel;
  json["boss"] = BossToJson(level.boss);
  json["bossBalls"] = level.bossBalls;
  json["bossBallsTotal"] = level.bossBallsTotal;
  json["beeInterval"] = JsonFloat(level.beeInterval);
  json["beeTimer"] = JsonFloat(level.beeTimer);
  json["beesPerFlight"] = level.beesPerFlight;
  json["beeFlightChance"] = JsonFloat(level.beeFlightChance);
  json["stepNumber"] = level.stepNumber;
  json["stepPoints"] = level.stepPoints;
  json["forceFogBall"] = level.forceFogBall;
  JsonValue& steps = json["survivalSteps"] = JsonValue::MakeArray();
  // Steps come out in the order the container yields them, each tagged with its number.
  for (const auto& [number, step] : level.survivalSteps) steps.Push(StepToJson(number, step));
  return json;
}

// The carried values are read after the level that updated them, so each entry shows what the next
// level will start from.
JsonValue CarriedToJson(const CCarriedLevelValues& carried) {
  JsonValue json = JsonValue::MakeObject();
  json["snowBallTimeMin"] = JsonFloat(carried.snowBallTimeMin);
  json["snowBallTimeMax"] = JsonFloat(carried.snowBallTimeMax);
  json["fogBallTimeMin"] = JsonFloat(carried.fogBallTimeMin);
  json["fogBallTimeMax"] = JsonFloat(carried.fogBallTimeMax);
  json["fogTime"] = JsonFloat(carried.fogTime);
  json["fogChangeSpellsCount"] = carried.fogChangeSpellsCount;
  json["autoFreezeTimeMin"] = JsonFloat(carried.autoFreezeTimeMin);
  json["autoFreezeTimeMax"] = JsonFloat(carried.autoFreezeTimeMax);
  json["bossUleySpawnTime"] = JsonFloat(carried.bossUleySpawnTime);
  return json;
}

// A marker is looked up only when TextToInt marks the level number text as whole. Otherwise, or
// when no marker has that number, the default JsonValue (null) is returned. For example, "12"
// looks up marker 12.
JsonValue MarkerToJson(const CGameSettings& settings, const std::string& levelNumber) {
  const CTextNumber<int> number = TextToInt(levelNumber);
  const CMapMarker* marker = number.whole ? FindMapMarker(settings, number.value) : nullptr;
  if (marker == nullptr) return {};
  JsonValue json = JsonValue::MakeObject();
  json["x"] = JsonFloat(marker->x);
  json["y"] = JsonFloat(marker->y);
  return json;
}

}  // namespace

// The output has "settings" only when --settings was given, and "levels" always. Exit code 0 is
// returned even when levels produced warnings, because those warnings are in the JSON.
int RunLevel(const std::vector<std::string>& args) {
  LevelOptions options;
  if (!ParseOptions(args, options)) return PrintLevelUsage();

  JsonValue json = JsonValue::MakeObject();
  // Without a settings file these defaults stay unused, because no mapMarker key is written.
  CGameSettings settings;
  if (!options.settingsPath.empty()) {
    std::vector<std::string> warnings;
    settings = LoadGameSettings(options.settingsPath, warnings);
    JsonValue& settingsJson = json["settings"] = JsonValue::MakeObject();
    settingsJson["path"] = options.settingsPath;
    settingsJson["warnings"] = JsonTextList(warnings);
  }

  // One carried object threads through every LoadLevelDefinition call, so level N sees what levels
  // 1..N-1 left in it. This is why the order of the paths changes the output.
  CCarriedLevelValues carried;
  JsonValue& levels = json["levels"] = JsonValue::MakeArray();
  for (const std::string& path : options.paths) {
    // Warnings are collected fresh for each level, so each entry lists only its own.
    std::vector<std::string> warnings;
    const CLevelDefinition level = LoadLevelDefinition(path, options.difficulty, carried, warnings);
    JsonValue& entry = levels.Push(JsonValue::MakeObject());
    entry["path"] = path;
    entry["difficulty"] = static_cast<int>(options.difficulty);
    // readPath is the loader's own record of the file it read, printed beside the path as given.
    entry["readPath"] = level.readPath;
    entry["level"] = LevelToJson(level);
    entry["carried"] = CarriedToJson(carried);
    if (!options.settingsPath.empty())
      entry["mapMarker"] = MarkerToJson(settings, LevelNumberText(level.levelPath));
    entry["warnings"] = JsonTextList(warnings);
  }
  std::printf("%s\n", json.Serialize().c_str());
  return 0;
}

}  // namespace ZundoTool
