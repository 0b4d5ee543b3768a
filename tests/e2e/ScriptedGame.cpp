/*
 * Writes the script into the scratch folder and runs the game binary headless from the kit folder,
 * keeping its trace, players' store and settings inside the scratch folder and selecting SDL's
 * dummy drivers.
 */
#include "tests/e2e/ScriptedGame.h"

#include <vector>

#include "BuildPaths.h"

namespace Quor::Testing {

ProcessResult RunScriptedGame(const ScratchFolder& home, const std::string& board, const std::string& script,
                              int timeoutMs) {
  home.Write("script.txt", script);
  std::vector<std::string> args = {"-headless",
                                   "-syncload",
                                   "-seed=3",
                                   std::string("-changedir=") + ZUNDO_KIT_DIR,
                                   "-script=" + home.File("script.txt"),
                                   "-trace=" + home.File("trace.jsonl"),
                                   "-appdata=" + home.File("appdata"),
                                   "-registry=" + home.File("registry.ini")};
  // Without -board the run starts on the game's first screen.
  if (!board.empty()) args.push_back("-board=" + board);
  return RunProcess(ZUNDO_BINARY, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, timeoutMs);
}

}  // namespace Quor::Testing
