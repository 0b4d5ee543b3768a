#pragma once

#include <string>

namespace Quor::Platform {

// Opens an address or a file with the desktop's default handler.
class Shell {
 public:
  virtual ~Shell() = default;
  // True when the handler was started; false when none could be (a missing handler is a failure).
  virtual bool Open(const std::string& target) = 0;
};

}  // namespace Quor::Platform
