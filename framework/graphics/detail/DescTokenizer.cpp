/*
 * Turns descriptor text into commands, then one command into tokens and nested lists.
 * SplitDescriptorCommands walks the text once, tracking quotes, comments and line numbers.
 * TokenizeCommand runs a CommandTokenizer that appends tokens and lists to the caller's root while
 * keeping the chain of open lists. On an error it stops and returns the message, and whatever it
 * already appended stays in out.
 */
#include "framework/graphics/detail/DescTokenizer.h"

namespace Quor::detail {

namespace {

// Descriptors nest lists two or three deep; a limit keeps hostile input from nesting without bound.
constexpr size_t kMaxListDepth = 32;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsQuote(char16_t c) { return c == u'\'' || c == u'"'; }
bool IsSeparator(char16_t c) { return IsBlank(c) || c == u'\n' || c == u',' || c == u'\r'; }

// Builds the tokens and lists of one command.
class CommandTokenizer {
 public:
  explicit CommandTokenizer(ListDataElement& root) : open{&root} {}

  std::u16string Run(std::u16string_view command) {
    for (size_t i = 0; i < command.size(); ++i) {
      const char16_t c = command[i];
      if (quote != 0) {
        // The backslash itself is dropped here, although the splitter keeps it.
        if (c == u'\\' && i + 1 < command.size()) {
          token.push_back(command[++i]);
          continue;
        }
        token.push_back(c);
        // The token stays open after its closing quote, so 'a b'c is one token.
        if (c == quote) quote = 0;
      } else if (IsSeparator(c)) {
        EndToken();
      } else if (c == u'(') {
        // The root counts in open, so at most 32 lists nest. A "(" right after token text, as in
        // f(x), is an error.
        if (inToken || open.size() > kMaxListDepth) return u"Unexpected List Start";
        auto list = std::make_unique<ListDataElement>();
        ListDataElement* const opened = list.get();
        open.back()->elements.push_back(std::move(list));
        open.push_back(opened);
      } else if (c == u')') {
        EndToken();
        if (open.size() == 1) return u"Unexpected List End";
        open.pop_back();
      } else {
        if (IsQuote(c)) quote = c;
        token.push_back(c);
        inToken = true;
      }
    }
    if (quote == u'\'') return u"Unterminated Single Quotes";
    if (quote == u'"') return u"Unterminated Double Quotes";
    EndToken();
    if (open.size() > 1) return u"Unterminated List";
    return {};
  }

 private:
  void EndToken() {
    if (!inToken) return;
    open.back()->elements.push_back(std::make_unique<SingleDataElementW>(std::move(token)));
    token.clear();
    inToken = false;
  }

  // The innermost open list last.
  std::vector<ListDataElement*> open;
  std::u16string token;
  bool inToken = false;
  char16_t quote = 0;
};

}  // namespace

std::vector<DescCommandText> SplitDescriptorCommands(std::u16string_view descriptor) {
  std::vector<DescCommandText> commands;
  DescCommandText current;
  bool inCommand = false;
  bool lineHasText = false;
  char16_t quote = 0;
  int32_t line = 1;

  const auto finishCommand = [&] {
    // Blanks and line feeds are copied into a started command, so trailing ones are trimmed here.
    // A ";;" starts no command and adds nothing.
    while (!current.text.empty() && (IsBlank(current.text.back()) || current.text.back() == u'\n'))
      current.text.pop_back();
    if (inCommand) commands.push_back(std::move(current));
    current = DescCommandText{};
    inCommand = false;
  };

  for (size_t i = 0; i < descriptor.size(); ++i) {
    const char16_t c = descriptor[i];
    if (c == u'\r') continue;
    if (c == u'\n') {
      ++line;
      lineHasText = false;
      if (inCommand) current.text.push_back(c);
      continue;
    }
    if (quote != 0) {
      current.text.push_back(c);
      // Both the backslash and the escaped character are kept for TokenizeCommand to read.
      if (c == u'\\' && i + 1 < descriptor.size() && descriptor[i + 1] != u'\r') {
        const char16_t escaped = descriptor[++i];
        if (escaped == u'\n') ++line;
        current.text.push_back(escaped);
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (IsBlank(c)) {
      if (inCommand) current.text.push_back(c);
      continue;
    }
    // In "a; # note" the # follows a finished command and hides the rest of the line; in "a # b"
    // it is command text.
    if (c == u'#' && (!lineHasText || !inCommand)) {
      while (i + 1 < descriptor.size() && descriptor[i + 1] != u'\n') ++i;
      continue;
    }
    lineHasText = true;
    if (c == u';') {
      finishCommand();
      continue;
    }
    if (!inCommand) {
      inCommand = true;
      current.line = line;
    }
    current.text.push_back(c);
    if (IsQuote(c)) quote = c;
  }
  // A last command without ";" ends here.
  finishCommand();
  return commands;
}

std::u16string TokenizeCommand(std::u16string_view command, ListDataElement& out) {
  return CommandTokenizer(out).Run(command);
}

}  // namespace Quor::detail
