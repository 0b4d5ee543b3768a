#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Quor::Testing {

struct ProcessResult {
  int exitCode = -1;  // -1: killed by a signal or timed out
  bool timedOut = false;
  std::string output;  // stdout and stderr together
};

// Runs a program with arguments and extra environment ("NAME=value"), waiting at most timeoutMs.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment = {}, int timeoutMs = 60000);

// A program running in the background while a test works with it; killed if it is still running
// when this goes.
class RunningProcess {
 public:
  RunningProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnvironment = {});
  ~RunningProcess();
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  bool Started() const { return pid > 0; }
  bool HasEnded();
  // What it wrote to stdout and stderr until now.
  std::string OutputSoFar() const;
  // Waits at most timeoutMs for it to end, killing it when the time is up.
  ProcessResult Wait(int timeoutMs);

 private:
  pid_t pid = -1;
  int outputFd = -1;
  bool ended = false;
  int status = 0;
};

// A fresh folder under the test temp folder, removed with its contents at destruction.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path; }
  std::string File(const std::string& name) const { return path + "/" + name; }
  void Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path;
};

}  // namespace Quor::Testing
