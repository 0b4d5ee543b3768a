#pragma once

#include <string>

#include "tests/e2e/ProcessRunner.h"

namespace Quor::Testing {

// The game run headless on the generated kit, driven by a script, with every file of its own in the
// scratch folder: "script.txt", "trace.jsonl", the players' folder "appdata" and the settings
// "registry.ini". The run loads before its first tick and draws from seed 3, so it repeats. An empty
// board starts where the game starts, on the loading screen.
ProcessResult RunScriptedGame(const ScratchFolder& home, const std::string& board, const std::string& script,
                              int timeoutMs = 120000);

}  // namespace Quor::Testing
