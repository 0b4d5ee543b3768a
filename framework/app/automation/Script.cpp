/*
 * Turns script text into a list of commands and replays them against a tick counter. ParseScript
 * reads one command per line and checks each name against the built-in arity table or the game's
 * extra names. It stops at the first bad line. ScriptPlayer then hands out one command at a time,
 * in file order, once that command's tick is reached.
 */
#include "framework/app/automation/Script.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace Quor {

namespace {

struct Arity {
  size_t minArgs;
  size_t maxArgs;
};

// Minimum and maximum argument counts for each built-in command. Names added through extraCommands
// get no count check.
const std::map<std::string, Arity>& BuiltInCommands() {
  static const std::map<std::string, Arity> commands = {
      {"click", {2, 3}}, {"down", {2, 3}}, {"up", {2, 3}},   {"move", {2, 2}},  {"key", {1, 4}},
      {"type", {1, 999}}, {"wheel", {1, 1}}, {"window", {1, 1}}, {"stall", {1, 1}}, {"waitfor", {3, 4}},
      {"dump", {1, 1}},  {"shot", {1, 1}},  {"quit", {0, 0}},  {"abort", {0, 0}},  {"press", {2, 2}},
  };
  return commands;
}

bool ParseUnsigned(const std::string& text, uint32_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  // strtoul would wrap a leading minus and stop at trailing text, so both are refused, as are
  // values above 32 bits.
  if (*end != '\0' || text[0] == '-' || value > 0xFFFFFFFFul) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text,
                                                      const std::set<std::string>& extraCommands,
                                                      std::string& errorText) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    // Blank lines, and lines whose first non-blank character is #, are skipped. The line counter
    // still counts them, so error messages match the file.
    if (first == std::string::npos || line[first] == '#') continue;

    std::istringstream words(line.substr(first));
    ScriptCommand command;
    command.lineNumber = lineNumber;
    std::string tickText;
    // A line with a tick but no name leaves the name empty. It is then rejected below as unknown
    // unless the empty name is listed in extraCommands.
    words >> tickText >> command.name;
    command.relative = !tickText.empty() && tickText[0] == '+';
    if (!ParseUnsigned(command.relative ? tickText.substr(1) : tickText, command.tick)) {
      errorText = "script line " + std::to_string(lineNumber) + ": '" + tickText + "' is not a tick";
      return std::nullopt;
    }
    std::getline(words, command.rest);
    const size_t restStart = command.rest.find_first_not_of(" \t");
    command.rest = restStart == std::string::npos ? "" : command.rest.substr(restStart);
    std::istringstream argWords(command.rest);
    // Example: "+10 click 5 6" gives a relative tick of 10, the name click, the rest "5 6" and two
    // arguments, within click's range of 2 to 3.
    for (std::string arg; argWords >> arg;) command.args.push_back(arg);

    const auto builtIn = BuiltInCommands().find(command.name);
    if (builtIn == BuiltInCommands().end()) {
      if (extraCommands.count(command.name) == 0) {
        errorText = "script line " + std::to_string(lineNumber) + ": unknown command '" + command.name + "'";
        return std::nullopt;
      }
    } else if (command.args.size() < builtIn->second.minArgs || command.args.size() > builtIn->second.maxArgs) {
      errorText = "script line " + std::to_string(lineNumber) + ": wrong number of arguments for '" +
                  command.name + "'";
      return std::nullopt;
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

const ScriptCommand* ScriptPlayer::NextDue(uint32_t tick) const {
  if (IsFinished()) return nullptr;
  const ScriptCommand& command = commands[next];
  // A relative tick counts from the tick of the last Advance, or from 0 before any. After
  // Advance(120), "+10" is due at 130.
  const uint32_t due = command.relative ? baseTick + command.tick : command.tick;
  return tick >= due ? &command : nullptr;
}

void ScriptPlayer::Advance(uint32_t tick) {
  if (IsFinished()) return;
  ++next;
  baseTick = tick;
}

}  // namespace Quor
