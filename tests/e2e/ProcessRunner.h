#pragma once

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
