/*
 * Tests the automation script parser and player, and the JSON value that state dumps are built
 * from. A script line holds a tick, absolute or relative with a leading plus, then a command and
 * its arguments. Comment and blank lines are skipped but still counted, so errors can name the
 * line. Game commands pass only when their names are given to the parser. JSON paths are dotted,
 * with numbers as array indexes and # for a length.
 */
#include <gtest/gtest.h>

#include "framework/app/automation/JsonValue.h"
#include "framework/app/automation/Script.h"

namespace Quor {

TEST(ScriptTest, ParsesTicksCommandsAndComments) {
  std::string error;
  const auto script = ParseScript(
      "# opening\n10 click 100 200\n+5 key 13 alt\r\n\n  +0 type hello  world\n20 waitfor app.active == true max=50\n",
      {}, error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 4u);
  EXPECT_EQ((*script)[0].tick, 10u);
  EXPECT_FALSE((*script)[0].relative);
  EXPECT_EQ((*script)[0].args, (std::vector<std::string>{"100", "200"}));
  EXPECT_TRUE((*script)[1].relative);
  EXPECT_EQ((*script)[1].args, (std::vector<std::string>{"13", "alt"}));
  // The rest keeps the text after the command as written, double blank included, without the
  // line's leading blanks.
  EXPECT_EQ((*script)[2].rest, "hello  world");
  // The comment line and the blank line are counted, so the waitfor on the sixth source line
  // reports 6.
  EXPECT_EQ((*script)[3].lineNumber, 6);
}

TEST(ScriptTest, RejectsBadLinesWithTheirNumber) {
  const struct {
    const char* text;
    const char* mentions;
  } cases[] = {
      {"x click 1 2", "line 1"},
      {"1 fly 1 2", "unknown command 'fly'"},
      {"\n1 click 1", "line 2: wrong number of arguments"},
      {"1 quit now", "wrong number"},
      {"-3 quit", "not a tick"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The error names the line as "line N", the unknown command, or the failed check.
    EXPECT_FALSE(ParseScript(c.text, {}, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  std::string error;
  // The second argument lists game command names, and "ball" is not checked for argument count.
  EXPECT_TRUE(ParseScript("1 ball red 10 10", {"ball"}, error)) << "game commands are accepted when registered";
}

TEST(ScriptTest, RelativeTicksCountFromThePreviousCommand) {
  std::string error;
  auto commands = ParseScript("5 quit\n+3 quit\n2 quit\n", {}, error);
  ASSERT_TRUE(commands);
  ScriptPlayer player(std::move(*commands));
  EXPECT_EQ(player.NextDue(4), nullptr);
  ASSERT_NE(player.NextDue(5), nullptr);
  // Relative ticks count from the tick given to Advance, not the planned one: 7 + 3 puts the next
  // command at 10.
  player.Advance(7);  // it ran late
  EXPECT_EQ(player.NextDue(9), nullptr);
  ASSERT_NE(player.NextDue(10), nullptr);
  player.Advance(10);
  // An absolute tick already passed is due at once.
  ASSERT_NE(player.NextDue(10), nullptr);
  player.Advance(10);
  EXPECT_TRUE(player.IsFinished());
}

TEST(JsonValueTest, PathsLengthsAndEscaping) {
  JsonValue root = JsonValue::MakeObject();
  root["app"]["title"] = JsonValue("Zun\"do\n");
  root["app"]["dialogs"].Push(JsonValue(3));
  root["app"]["dialogs"].Push(JsonValue(7));
  root["level"] = JsonValue(0.5);
  JsonValue scratch;
  ASSERT_NE(root.FindPath("app.dialogs.1", scratch), nullptr);
  EXPECT_EQ(root.FindPath("app.dialogs.1", scratch)->AsNumber(), 7);
  // The hash sign gives the element count of an array and the member count of an object.
  EXPECT_EQ(root.FindPath("app.dialogs.#", scratch)->AsNumber(), 2);
  EXPECT_EQ(root.FindPath("app.#", scratch)->AsNumber(), 2);
  EXPECT_EQ(root.FindPath("app.dialogs.9", scratch), nullptr);
  // A path that steps into a number finds nothing.
  EXPECT_EQ(root.FindPath("level.x", scratch), nullptr);
  EXPECT_EQ(root.Serialize(), R"({"app":{"title":"Zun\"do\n","dialogs":[3,7]},"level":0.5})");
}

}  // namespace Quor
