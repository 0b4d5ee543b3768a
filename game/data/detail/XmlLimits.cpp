#include "game/data/detail/XmlLimits.h"

#include <cstdint>

namespace {

bool StartsWith(std::string_view text, size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[at + i]) != prefix[i]) return false;
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Position just after the first `terminator` from `at`, or npos.
size_t After(std::string_view text, size_t at, std::string_view terminator) {
  const size_t found = text.find(terminator, at);
  return found == std::string_view::npos ? found : found + terminator.size();
}

// An element's start tag ends at the first '>' outside quoted attribute values; it is empty ("<a/>")
// when a '/' comes right before that '>'. Every attribute the library accepts has a '=' outside quotes.
struct StartTag {
  size_t end = std::string_view::npos;
  bool empty = false;
  size_t attributes = 0;
};

StartTag ScanStartTag(std::string_view text, size_t at) {
  StartTag tag;
  char quote = '\0';
  for (size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != '\0') {
      if (c == quote) quote = '\0';
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '=') {
      ++tag.attributes;
    } else if (c == '>') {
      tag.end = i + 1;
      tag.empty = text[i - 1] == '/';
      break;
    }
  }
  return tag;
}

}  // namespace

bool IsXmlNameStart(char c) {
  return static_cast<uint8_t>(c) >= 127 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool WithinXmlParserLimits(std::string_view text, const CXmlParserLimits& limits) {
  size_t depth = 0;
  size_t at = text.find('<');
  while (at != std::string_view::npos) {
    size_t next = std::string_view::npos;
    if (StartsWith(text, at, "</")) {
      if (depth > 0) --depth;
      next = After(text, at, ">");
    } else if (StartsWithIgnoringCase(text, at, "<?xml")) {
      return false;
    } else if (StartsWith(text, at, "<!--")) {
      next = After(text, at, "-->");
    } else if (StartsWith(text, at, "<![CDATA[")) {
      next = After(text, at, "]]>");
    } else if (at + 1 < text.size() && IsXmlNameStart(text[at + 1])) {
      const StartTag tag = ScanStartTag(text, at);
      if (tag.attributes > limits.maxAttributesPerTag) return false;
      if (!tag.empty && ++depth > limits.maxDepth) return false;
      next = tag.end;
    } else {
      // Everything else the library skips up to the first '>', quotes or not.
      next = After(text, at, ">");
    }
    if (next == std::string_view::npos) return false;
    at = text.find('<', next);
  }
  return true;
}

size_t XmlDocumentStart(std::string_view text) {
  // A UTF-8 byte-order mark, as some editors write one.
  size_t at = StartsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (!StartsWithIgnoringCase(text, at, "<?xml")) return at;
  const size_t end = After(text, at, "?>");
  return end == std::string_view::npos ? text.size() : end;
}
