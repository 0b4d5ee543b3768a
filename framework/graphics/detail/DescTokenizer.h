#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/DescParser.h"

namespace Quor::detail {

// One command of a descriptor as written: from its first non-blank character up to its ";".
struct DescCommandText {
  std::u16string text;
  // The line its first character is on, counted from 1.
  int32_t line = 0;
};

// Cuts a descriptor into commands at each ";" outside quotes, leaving out carriage returns, empty
// commands and comments: a "#" that is the first non-blank character of its line, or that comes where a
// command could start, hides the rest of its line. Inside quotes a backslash keeps the next character
// from ending the quote. A last command without ";" counts too.
std::vector<DescCommandText> SplitDescriptorCommands(std::u16string_view descriptor);

// Splits one command's text into tokens and nested lists. Blanks, tabs, line feeds and commas separate
// tokens; a quoted token keeps its quotes, takes separators inside them as its own and takes the
// character after a backslash literally. "(" opens a list where a token could start (at most 32 deep),
// ")" closes one.
// Returns an empty text on success, else the error message.
std::u16string TokenizeCommand(std::u16string_view command, ListDataElement& out);

}  // namespace Quor::detail
