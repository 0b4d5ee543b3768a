#pragma once

#include <string>
#include <vector>

#include "framework/platform/Shell.h"

namespace Quor::Platform {

// Remembers what it was asked to open, for tests, and answers with the result it was given.
class RecordingShell final : public Shell {
 public:
  explicit RecordingShell(bool succeeds = true) : result(succeeds) {}
  bool Open(const std::string& target) override {
    targets.push_back(target);
    return result;
  }

  std::vector<std::string> targets;
  bool result;
};

}  // namespace Quor::Platform
