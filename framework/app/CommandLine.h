#pragma once

#include <string>
#include <vector>

namespace Quor {

struct CommandLineOption {
  std::string name;
  std::string value;
  friend bool operator==(const CommandLineOption&, const CommandLineOption&) = default;
};

// Splits a whole command line (program path first) into options. Blanks outside double quotes
// separate options; a quote toggles quoting and a closing quote also ends the option; the first
// "=" switches from the name to the value and is dropped. Empty names are skipped.
std::vector<CommandLineOption> SplitCommandLine(const std::string& text);

// Rebuilds one command line from argv, quoting arguments that contain blanks, so that an argument
// the desktop shell kept together stays one option.
std::string JoinArguments(int argc, const char* const* argv);

}  // namespace Quor
