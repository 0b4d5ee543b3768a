/*
 * Drives DescParserW through EchoParser, a subclass whose HandleCommand records each command's
 * tokens as text and runs the typed reader named by its first token. The tests cover how a
 * descriptor splits into commands, how tokens keep their quotes and nest into lists, which
 * message, command text and line a failure reports, that the first failure stops every later run,
 * and how Define makes names resolve in later reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/DescParser.h"
#include "framework/platform/Utf.h"

namespace Quor {
namespace {

// Writes what a command's tokens became: lists in parentheses, tokens separated by "|".
std::string Show(const DataElement& element) {
  if (!element.IsList()) return ToUtf8(static_cast<const SingleDataElementW&>(element).value);
  std::string shown = "(";
  for (const auto& item : static_cast<const ListDataElement&>(element).elements) {
    // Anything past the opening parenthesis means an item is already shown, so a bar goes first:
    // "(" then "(1" then "(1|2".
    if (shown.size() > 1) shown += "|";
    shown += Show(*item);
  }
  return shown + ")";
}

// Records every command as "line: tokens" and runs the typed readers on request: "INT x", "CHAR x",
// "STRING x", "LIST x" (of integers), "DEFINE name value".
class EchoParser : public DescParserW {
 public:
  std::vector<std::string> commands;
  std::vector<std::string> values;

 protected:
  bool HandleCommand(Params params) override {
    std::string shown;
    for (const auto& param : params) shown += (shown.empty() ? "" : "|") + Show(*param);
    commands.push_back(shown);
    // The command name is uppercased first, so Int, INT and int all pick the same branch.
    const std::u16string name = UpperCase(static_cast<const SingleDataElementW&>(*params[0]).value);
    if (name == u"INT") {
      int32_t value = 0;
      // Returning false when a reader fails is what stops the run, as TheFirstErrorStopsTheRun
      // checks.
      if (!ReadInt(*params[1], value)) return false;
      values.push_back(std::to_string(value));
    } else if (name == u"CHAR") {
      char16_t c = 0;
      if (!ReadChar(*params[1], c)) return false;
      values.push_back(ToUtf8(std::u16string(1, c)));
    } else if (name == u"STRING") {
      std::u16string text;
      if (!ReadString(*params[1], text)) return false;
      values.push_back(ToUtf8(text));
    } else if (name == u"LIST") {
      std::vector<int32_t> list;
      if (!ReadIntList(*params[1], list)) return false;
      std::string joined;
      for (const int32_t value : list) joined += std::to_string(value) + ";";
      values.push_back(joined);
    } else if (name == u"DEFINE") {
      std::u16string defined;
      if (!ReadName(*params[1], defined)) return false;
      // Define takes the name from the second token and the value from the third element as it
      // stands, whether single or list.
      Define(defined, *params[2]);
    }
    return true;
  }
};

TEST(DescriptorCommands, SplitAtSemicolonsOutsideQuotesWithCommentsLeftOut) {
  EchoParser parser;
  ASSERT_TRUE(
      parser.RunDescriptor(u"# a comment line; with a semicolon\r\n"
                           u"  First a, b\tc;;Second 'x;y' \"q;\\\"\";  # comment after a command\n"
                           u"Third (1 2\n"
                           u"# a comment line inside the command\n"
                           u"  3) ; Last 'without semicolon'\n"));
  // Comments vanish, including a comment line inside a list, the empty command between two
  // semicolons is skipped, semicolons inside quotes stay, and the last command needs no semicolon.
  EXPECT_EQ(parser.commands, (std::vector<std::string>{"First|a|b|c", "Second|'x;y'|\"q;\"\"",
                                                       "Third|(1|2|3)", "Last|'without semicolon'"}));
}

TEST(DescriptorCommands, TokensKeepQuotesAndNestListsWithBackslashEscapesInsideQuotes) {
  EchoParser parser;
  ASSERT_TRUE(parser.RunDescriptor(u"Cmd 'a b,c' '\\'' \"\\\\\" ((1, 2) (3)) () x'y z';"));
  // A backslash inside quotes is dropped and the next character kept, so '\'' shows as three
  // quotes; the quote inside x'y z' does not split the token.
  EXPECT_EQ(parser.commands, (std::vector<std::string>{"Cmd|'a b,c'|'''|\"\\\"|((1|2)|(3))|()|x'y z'"}));
}

TEST(DescriptorCommands, ErrorsNameTheMessageTheCommandAndItsLine) {
  struct Case {
    std::u16string descriptor;
    std::u16string message;
    std::u16string command;
    int32_t line;
  };
  // The line is where the command starts, and the command text stops before its semicolon;
  // 99999999999 is rejected as too large for an int32_t, and a defined name holding a single value
  // cannot be read as a list.
  const Case cases[] = {
      {u"Ok;\nCmd 'open;\nmore", u"Unterminated Single Quotes", u"Cmd 'open;\nmore", 2},
      {u"Cmd \"open", u"Unterminated Double Quotes", u"Cmd \"open", 1},
      {u"Ok;\n\nCmd (1 (2);", u"Unterminated List", u"Cmd (1 (2)", 3},
      {u"Cmd abc(1);", u"Unexpected List Start", u"Cmd abc(1)", 1},
      {u"Cmd 'a'(1);", u"Unexpected List Start", u"Cmd 'a'(1)", 1},
      {u"Cmd " + std::u16string(40, u'('), u"Unexpected List Start", u"Cmd " + std::u16string(40, u'('), 1},
      {u"Cmd 1);", u"Unexpected List End", u"Cmd 1)", 1},
      {u"'Cmd' 1;", u"Missing Command", u"'Cmd' 1", 1},
      {u"(Cmd) 1;", u"Missing Command", u"(Cmd) 1", 1},
      {u"Int 12x;", u"Invalid Paramater Type", u"Int 12x", 1},
      {u"Int 99999999999;", u"Invalid Paramater Type", u"Int 99999999999", 1},
      {u"Int (1);", u"Invalid Paramater Type", u"Int (1)", 1},
      {u"Int '1';", u"Invalid Paramater Type", u"Int '1'", 1},
      {u"Char 'ab';", u"Invalid Paramater Type", u"Char 'ab'", 1},
      {u"Char a;", u"Invalid Paramater Type", u"Char a", 1},
      {u"String plain;", u"Invalid Paramater Type", u"String plain", 1},
      {u"List Nowhere;", u"Unable to Dereference \"Nowhere", u"List Nowhere", 1},
      {u"List 'quoted';", u"Invalid Paramater Type", u"List 'quoted'", 1},
      {u"Define One 1;\nList One;", u"Invalid Paramater Type", u"List One", 2},
      {u"List (1 two);", u"Invalid Paramater Type", u"List (1 two)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.descriptor));
    EchoParser parser;
    EXPECT_FALSE(parser.RunDescriptor(c.descriptor));
    ASSERT_TRUE(parser.GetError().has_value());
    EXPECT_EQ(ToUtf8(parser.GetError()->message), ToUtf8(c.message));
    EXPECT_EQ(ToUtf8(parser.GetError()->command), ToUtf8(c.command));
    EXPECT_EQ(parser.GetError()->line, c.line);
  }
}

TEST(DescriptorCommands, TheFirstErrorStopsTheRun) {
  EchoParser parser;
  EXPECT_FALSE(parser.RunDescriptor(u"Int 1; Int x; Int 3;"));
  // Only the value from before the failing command is kept; Int 3 never runs.
  EXPECT_EQ(parser.values, (std::vector<std::string>{"1"}));
  // A parser that failed stays failed.
  EXPECT_FALSE(parser.RunDescriptor(u"Int 4;"));
  EXPECT_EQ(parser.values.size(), 1u);
}

TEST(DescriptorValues, TypedReadersFollowDefinitionsInAnyCase) {
  EchoParser parser;
  ASSERT_TRUE(
      parser.RunDescriptor(u"Int -42; Int +7; Char 'x'; Char \"\\\"\"; String 'a b'; String '';"
                           u"Define Size 12; Int SIZE; Define Alias size; Int alias;"
                           u"Define Numbers (1 Size 3); List NUMBERS; List (4 5);"
                           u"Define Size 13; Int Size; Int Alias;"));
  // Names match in any case; Alias keeps 12 after Size is redefined as 13, so a definition holds
  // the value its name had when it was made, and Size inside the Numbers list reads as 12.
  EXPECT_EQ(parser.values, (std::vector<std::string>{"-42", "7", "x", "\"", "a b", "", "12", "12", "1;12;3;",
                                                     "4;5;", "13", "12"}));
}

}  // namespace
}  // namespace Quor
