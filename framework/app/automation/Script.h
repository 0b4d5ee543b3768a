#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quor {

// One line of an automation script: "TICK COMMAND ARGS". TICK is absolute, or "+N" counted from
// the tick the previous command ran at.
struct ScriptCommand {
  int lineNumber = 0;
  bool relative = false;
  uint32_t tick = 0;
  std::string name;
  std::vector<std::string> args;
  // Everything after the command name, untouched (for "type").
  std::string rest;
};

// Parses a script. Commands outside the built-in set must be listed in `extraCommands` (commands
// the game adds). On error returns nothing and says which line is wrong.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text,
                                                      const std::set<std::string>& extraCommands,
                                                      std::string& errorText);

// Plays a parsed script against the tick counter.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> scriptCommands) : commands(std::move(scriptCommands)) {}

  // The next command due at `tick`, or null. Call Advance after running it.
  const ScriptCommand* NextDue(uint32_t tick) const;
  // Marks the current command done at `tick` (the base for relative ticks).
  void Advance(uint32_t tick);
  bool IsFinished() const { return next >= commands.size(); }

 private:
  std::vector<ScriptCommand> commands;
  size_t next = 0;
  uint32_t baseTick = 0;
};

}  // namespace Quor
