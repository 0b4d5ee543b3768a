#include "framework/app/CommandLine.h"

namespace Quor {

namespace {

// Returns the index just past the program path and its following blank, or npos when a quoted
// path never closes (then there are no options).
size_t SkipProgramPath(const std::string& text) {
  size_t pos = 0;
  if (!text.empty() && text[0] == '"') {
    const size_t closing = text.find('"', 1);
    if (closing == std::string::npos) return std::string::npos;
    pos = closing + 1;
  }
  const size_t blank = text.find(' ', pos);
  return blank == std::string::npos ? text.size() : blank + 1;
}

}  // namespace

std::vector<CommandLineOption> SplitCommandLine(const std::string& text) {
  std::vector<CommandLineOption> options;
  const size_t start = SkipProgramPath(text);
  if (start == std::string::npos) return options;

  CommandLineOption current;
  bool inValue = false;
  bool quoted = false;
  auto finish = [&] {
    if (!current.name.empty()) options.push_back(current);
    current = CommandLineOption{};
    inValue = false;
  };
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // A closing quote ends the option as well as the quoting.
      if (quoted) finish();
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      finish();
    } else if (c == '=' && !inValue) {
      inValue = true;
    } else {
      (inValue ? current.value : current.name) += c;
    }
  }
  finish();
  return options;
}

std::string JoinArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i] ? argv[i] : "";
    if (i > 0) line += ' ';
    const bool needsQuotes = arg.find(' ') != std::string::npos || (i == 0 && arg.empty());
    line += needsQuotes ? "\"" + arg + "\"" : arg;
  }
  return line;
}

}  // namespace Quor
