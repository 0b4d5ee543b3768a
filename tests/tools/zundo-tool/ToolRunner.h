#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/framework/files/PakTestSupport.h"

namespace ZundoTool::Testing {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs "zundo-tool ARGS..." in `workingFolder`; arguments hold no single quotes.
inline ToolRun RunTool(const std::filesystem::path& workingFolder, const std::vector<std::string>& args) {
  const std::filesystem::path errFile = workingFolder / "stderr.txt";
  std::string command = "cd '" + workingFolder.string() + "' && '" + ZUNDO_TOOL_BINARY + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>'" + errFile.string() + "'";
  ToolRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, count);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = Quor::Testing::ReadFile(errFile);
  return run;
}

}  // namespace ZundoTool::Testing
