// zundo-tool settings: prints the game settings the game would run with, as JSON, with every value
// the reader clamped or ignored.

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/GameSettings.h"
#include "tools/zundo-tool/GameDataJson.h"

namespace ZundoTool {

int RunSettings(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
    std::fprintf(stderr,
                 "usage: zundo-tool settings FILE\n"
                 "  prints the settings read from FILE (the game's data/gameSettings.xml) as JSON,\n"
                 "  with the warnings about values that were clamped or ignored\n");
    return 2;
  }
  std::vector<std::string> warnings;
  const CGameSettings settings = LoadGameSettings(args[0], warnings);
  Quor::JsonValue json = Quor::JsonValue::MakeObject();
  json["path"] = args[0];
  json["settings"] = SettingsToJson(settings);
  json["warnings"] = JsonTextList(warnings);
  std::printf("%s\n", json.Serialize().c_str());
  return 0;
}

}  // namespace ZundoTool
