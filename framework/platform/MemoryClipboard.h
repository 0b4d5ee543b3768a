#pragma once

#include <string>

#include "framework/platform/Clipboard.h"

namespace Quor::Platform {

// A clipboard private to the process: for tests, headless runs and widgets outside an application.
class MemoryClipboard final : public Clipboard {
 public:
  std::string GetText() const override { return text; }
  bool SetText(const std::string& utf8) override {
    text = utf8;
    return true;
  }

  std::string text;
};

}  // namespace Quor::Platform
