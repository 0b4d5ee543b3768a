/*
 * Builds the subcommand table that main searches by name. Each entry pairs a name and a one-line
 * summary with its run function, which is declared here and defined in its own file. The table is
 * a function-local static, built on the first call and returned by reference, so dispatch and the
 * usage listing share the same entries in the same order.
 */
#include "tools/zundo-tool/ToolCommands.h"

#include <cstdio>

namespace ZundoTool {

namespace {

// Ignores its arguments and always succeeds.
int RunVersion(const std::vector<std::string>&) {
  std::printf("zundo-tool 1.0\n");
  return 0;
}

}  // namespace

// Each subcommand lives in its own file; add one line here per subcommand.

int RunPak(const std::vector<std::string>& args);  // PakCommand.cpp
int RunImage(const std::vector<std::string>& args);  // ImageCommand.cpp
int RunFont(const std::vector<std::string>& args);  // FontCommand.cpp
int RunTexts(const std::vector<std::string>& args);  // TextsCommand.cpp
int RunPsi(const std::vector<std::string>& args);  // PsiCommand.cpp
int RunAnm(const std::vector<std::string>& args);  // AnmCommand.cpp
int RunLevel(const std::vector<std::string>& args);     // LevelCommand.cpp
int RunSettings(const std::vector<std::string>& args);  // SettingsCommand.cpp
int RunSound(const std::vector<std::string>& args);  // SoundCommand.cpp

const std::vector<Command>& AllCommands() {
  // The entry order here is the order in which the usage text lists the commands.
  static const std::vector<Command> commands = {
      {"version", "print the tool's version", RunVersion},
      {"pak", "pack, list, print and search pak archives", RunPak},
      {"image", "load a picture as the game does and save it as PNG", RunImage},
      {"font", "measure and render text in a bitmap font", RunFont},
      {"texts", "look texts up in a game text table", RunTexts},
      {"psi", "run a particle description and print each step", RunPsi},
      {"anm", "advance a sprite animation and print its vertices", RunAnm},
      {"level", "print the level the game builds from level files, as JSON", RunLevel},
      {"settings", "print the game settings read from a settings file, as JSON", RunSettings},
      {"sound", "load a sound effect as the game does and tell its source", RunSound},
  };
  return commands;
}

}  // namespace ZundoTool
