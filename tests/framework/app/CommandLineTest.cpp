#include <gtest/gtest.h>

#include "framework/app/CommandLine.h"

namespace Quor {

struct SplitCase {
  const char* text;
  std::vector<CommandLineOption> expected;
};

TEST(CommandLineTest, SplitsLikeTheGameAlwaysHas) {
  const SplitCase cases[] = {
      {"zundo", {}},
      {"zundo -screensaver", {{"-screensaver", ""}}},
      {"zundo -changedir=/data -headless", {{"-changedir", "/data"}, {"-headless", ""}}},
      // An unquoted blank ends the option; the rest becomes an option of its own.
      {"zundo -changedir=/my data", {{"-changedir", "/my"}, {"data", ""}}},
      {"zundo \"-changedir=/my data\"", {{"-changedir", "/my data"}}},
      {"zundo -changedir=\"/my data\"", {{"-changedir", "/my data"}}},
      // A closing quote also ends the option.
      {"zundo \"-a=b\"-c", {{"-a", "b"}, {"-c", ""}}},
      {"zundo -script=a=b", {{"-script", "a=b"}}},
      {"zundo   -a    -b  ", {{"-a", ""}, {"-b", ""}}},
      {"\"/opt/my games/zundo\" -a", {{"-a", ""}}},
      // A quoted program path that never closes leaves no options.
      {"\"/opt/zundo -a", {}},
      {"zundo =value", {}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.expected) << c.text;
}

TEST(CommandLineTest, JoinedArgumentsSplitBackIntoTheSameOptions) {
  const char* argv[] = {"/opt/my games/zundo", "-changedir=/a b", "-headless", "-seed=3"};
  const std::vector<CommandLineOption> expected = {{"-changedir", "/a b"}, {"-headless", ""}, {"-seed", "3"}};
  EXPECT_EQ(SplitCommandLine(JoinArguments(4, argv)), expected);
}

}  // namespace Quor
