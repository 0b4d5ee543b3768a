// The command line: options split the way the game always has, handed one by one to
// HandleCommandLineOption; an option nobody knows ends the start-up.

#include <cstdio>

#include "framework/app/CommandLine.h"
#include "framework/app/QuorAppBase.h"
#include "framework/platform/Utf.h"
#include "framework/app/automation/Automation.h"

namespace Quor {

bool QuorAppBase::ParseCommandLine(int argc, const char* const* argv) {
  return ParseCommandLineText(JoinArguments(argc, argv));
}

bool QuorAppBase::ParseCommandLineText(const std::string& text) {
  commandLineParsed = true;
  std::string invalidName;
  for (const CommandLineOption& option : SplitCommandLine(text)) {
    if (!HandleCommandLineOption(option.name, option.value) && invalidName.empty()) invalidName = option.name;
  }
  if (invalidName.empty()) return true;
  // The message needs the platform, which the options chose; so it comes after all of them.
  EnsurePlatform();
  ShowFatalError(GetString("INVALID_COMMANDLINE_PARAM", u"Invalid command line parameter: ") + ToUtf16(invalidName));
  ExitEarly(0);
  return false;
}

bool QuorAppBase::HandleCommandLineOption(const std::string& name, const std::string& value) {
  if (name == "-screensaver") {
    screensaverMode = true;
  } else if (name == "-changedir") {
    changeDir = value;
  } else if (name == "-play" || name == "-record" || name == "-recnum" || name == "-playnum" ||
             name == "-demofile" || name == "-crash") {
    // Developer diagnostics of old; accepted so old shortcuts keep starting the game.
    std::fprintf(stderr, "zundo: %s is not available in this build; ignored\n", name.c_str());
  } else {
    return automation->HandleOption(name, value);
  }
  return true;
}

}  // namespace Quor
