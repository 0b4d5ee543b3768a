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

int RunPak(const std::vector<std::string>& args);  // PakCommand.cpp
int RunSound(const std::vector<std::string>& args);  // SoundCommand.cpp

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = {
      {"version", "print the tool's version", RunVersion},
      {"pak", "pack, list, print and search pak archives", RunPak},
      {"sound", "load a sound effect as the game does and tell its source", RunSound},
  };
  return commands;
}

}  // namespace ZundoTool
