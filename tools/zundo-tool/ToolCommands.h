#pragma once

#include <string>
#include <vector>

namespace ZundoTool {

// One subcommand: its name, a one-line summary, and the function that runs it with the remaining
// arguments. Returns the process exit code (0 success, 1 failure, 2 bad usage).
struct Command {
  const char* name;
  const char* summary;
  int (*run)(const std::vector<std::string>& args);
};

// Every subcommand, in the order the usage text lists them.
const std::vector<Command>& AllCommands();

}  // namespace ZundoTool
