/*
 * Runs the built zundo-tool through the shell and collects its exit code, stdout and stderr for
 * the tool tests. Stdout is read through a popen pipe. Stderr is redirected to stderr.txt in the
 * working folder and read back after the process has ended, so each run overwrites the previous
 * run's file.
 */
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildPaths.h"

namespace Quor::Testing {

struct ToolResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs "zundo-tool ARGS..." in `workingFolder`; arguments hold no single quotes.
inline ToolResult RunTool(const std::filesystem::path& workingFolder, const std::vector<std::string>& args) {
  const std::filesystem::path errFile = workingFolder / "stderr.txt";
  // Wrapping every part in single quotes keeps spaces and backslashes literal for the shell.
  std::string command = "cd '" + workingFolder.string() + "' && '" + ZUNDO_TOOL_BINARY + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>'" + errFile.string() + "'";
  ToolResult result;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.out.append(chunk, count);
  const int status = ::pclose(pipe);
  // exitCode stays -1 when popen fails or when the tool did not exit normally.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile, std::ios::binary);
  result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return result;
}

}  // namespace Quor::Testing
