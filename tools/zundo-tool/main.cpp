/*
 * Takes the first argument as a subcommand name, finds it in AllCommands and runs it with the
 * remaining arguments as a vector. No argument, "help" or "--help" prints the command list
 * instead.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/zundo-tool/ToolCommands.h"

namespace {

void PrintUsage() {
  std::fprintf(stderr, "usage: zundo-tool COMMAND [ARGS...]\n\ncommands:\n");
  for (const ZundoTool::Command& command : ZundoTool::AllCommands()) {
    std::fprintf(stderr, "  %-8s %s\n", command.name, command.summary);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    PrintUsage();
    // Returns 2 when no command was given and 0 when help was asked for.
    return argc < 2 ? 2 : 0;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const ZundoTool::Command& command : ZundoTool::AllCommands()) {
    // The first entry whose name matches exactly runs, and its exit code becomes the process's.
    if (argv[1] == std::string(command.name)) return command.run(args);
  }
  std::fprintf(stderr, "zundo-tool: unknown command '%s'\n", argv[1]);
  PrintUsage();
  return 2;
}
