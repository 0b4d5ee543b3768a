#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/platform/Shell.h"

namespace Quor::Platform {

// Opens addresses and files with the desktop's handler: the program (xdg-open by default) is started
// directly with the target as its one argument, never through a shell, so no character of the target
// is interpreted. A thread per child reaps it, so the game never blocks on it and no zombie is left.
// Open waits up to quickExitMs for the child: one that exits with an error in that time (no handler,
// exit 127 for a program that could not be run) is a failure; one still running counts as started.
class PosixShell final : public Shell {
 public:
  explicit PosixShell(std::string program = "xdg-open", uint32_t quickExitMs = 200);

  bool Open(const std::string& target) override;

  // Children started and not reaped yet.
  int RunningChildren() const { return running->load(); }
  const std::string& LastError() const { return lastError; }

 private:
  const std::string program;
  const uint32_t quickExitMs;
  // Shared with the reaping threads, which may outlive the shell.
  const std::shared_ptr<std::atomic<int>> running = std::make_shared<std::atomic<int>>(0);
  std::string lastError;
};

}  // namespace Quor::Platform
