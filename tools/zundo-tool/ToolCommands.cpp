#include "tools/zundo-tool/ToolCommands.h"

#include <cstdio>

namespace ZundoTool {

namespace {

int RunVersion(const std::vector<std::string>&) {
  std::printf("zundo-tool 1.0\n");
  return 0;
}

}  // namespace

// Each subcommand lives in its own file; add one line here per subcommand.

int RunPak(const std::vector<std::string>& args);       // PakCommand.cpp
int RunLevel(const std::vector<std::string>& args);     // LevelCommand.cpp
int RunSettings(const std::vector<std::string>& args);  // SettingsCommand.cpp

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = {
      {"version", "print the tool's version", RunVersion},
      {"pak", "pack, list, print and search pak archives", RunPak},
      {"level", "print the level the game builds from level files, as JSON", RunLevel},
      {"settings", "print the game settings read from a settings file, as JSON", RunSettings},
  };
  return commands;
}

}  // namespace ZundoTool
