#pragma once

#include <string>

namespace Quor::Platform {

// The desktop's clipboard, as text in UTF-8.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empty when the clipboard holds no text or cannot be read.
  virtual std::string GetText() const = 0;
  // False when the text could not be placed on the clipboard.
  virtual bool SetText(const std::string& utf8) = 0;
};

}  // namespace Quor::Platform
