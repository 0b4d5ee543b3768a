/*
 * Walks a document as the XML library's single-byte mode would parse it, building nothing, to
 * measure element depth and attribute comparisons before the library runs. CShapeWalk keeps one
 * cursor over the text cut at its first zero byte: Document loops over top-level nodes, Node
 * dispatches on the markup found, and Element, Content and Attribute recurse through tags, failing
 * as soon as a limit is passed. Each node ends On, Quiet or Failed, separating a stop the library
 * accepts from one it rejects.
 */
#include "game/data/detail/XmlShape.h"

#include <algorithm>

namespace {

// Character classes as the library sees them in its single-byte mode: every byte from 127 up counts as a
// letter.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// OR-ing 0x20 folds uppercase ASCII to lowercase, so 'A' to 'F' test as 'a' to 'f'.
bool IsHexDigit(char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // The same folding; bytes 127 and above count as letters, so Windows-1251 Cyrillic names pass.
  return byte >= 127 || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
}
bool IsNameStart(char c) { return IsLetter(c) || c == '_'; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == '.' || c == ':'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

// How one node's parse ends: on, stopped without an error (the library's parse gives no position but sets no
// error), or failed with an error.
enum class Step { On, Quiet, Failed };

class CShapeWalk {
 public:
  CShapeWalk(std::string_view document, const CXmlLimits& walkLimits)
      : text(document.substr(0, document.find('\0'))), limits(walkLimits) {}

  std::optional<CXmlShape> Document() {
    SkipWhite();
    // A document must start with a node; later top-level text ends it quietly, as does a node that stops
    // quietly.
    if (At(pos) != '<') return std::nullopt;
    // A Quiet node ends the document with what was measured so far, since the library stops there
    // without an error.
    while (At(pos) == '<') {
      const Step step = Node();
      if (step == Step::Failed) return std::nullopt;
      if (step == Step::Quiet) break;
      SkipWhite();
    }
    return shape;
  }

 private:
  char At(size_t i) const { return i < text.size() ? text[i] : '\0'; }

  bool Matches(size_t at, std::string_view tag, bool ignoreCase = false) const {
    if (at >= text.size() || text.size() - at < tag.size()) return false;
    for (size_t i = 0; i < tag.size(); ++i) {
      const char c = text[at + i];
      if (ignoreCase ? LowerAscii(c) != LowerAscii(tag[i]) : c != tag[i]) return false;
    }
    return true;
  }

  void SkipWhite() {
    while (IsWhite(At(pos))) ++pos;
  }

  // False when `end` never comes, which the library lets pass and a strict reader does not.
  bool SkipPast(std::string_view end) {
    const size_t found = text.find(end, pos);
    pos = found == std::string_view::npos ? text.size() : found + end.size();
    // In lenient mode a missing terminator still counts as success, with the cursor left at the
    // end.
    return found != std::string_view::npos || !limits.strictMarkup;
  }

  // A character reference jumps to its semicolon: the library checks only the digits after the last 'x' (or
  // '#'), so the jump may pass over quotes and brackets.
  bool SkipEntity() {
    // For "&#x41;" the digits are checked backwards from the semicolon down to the 'x'; "&#;"
    // passes with no digits at all.
    if (At(pos + 1) == '#' && At(pos + 2) != 0) {
      const bool hex = At(pos + 2) == 'x';
      if (hex && At(pos + 3) == 0) return false;
      const size_t semicolon = text.find(';', pos + 2);
      if (semicolon == std::string_view::npos) return false;
      for (size_t i = semicolon - 1; text[i] != (hex ? 'x' : '#'); --i) {
        if (!(hex ? IsHexDigit(text[i]) : IsDigit(text[i]))) return false;
      }
      pos = semicolon + 1;
      return true;
    }
    // Any other "&name;" form, and a bare '&', moves on by one character as plain text.
    for (const std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
      if (Matches(pos, entity)) {
        pos += entity.size();
        return true;
      }
    }
    ++pos;
    return true;
  }

  Step Node() {
    // Strict mode refuses a declaration here, since ParseXml has already cut off a leading one
    // before the walk.
    if (Matches(pos, "<?xml", true)) return limits.strictMarkup ? Step::Failed : Declaration();
    if (Matches(pos, "<!--")) {
      pos += 4;
      return SkipPast("-->") ? Step::On : Step::Failed;
    }
    if (Matches(pos, "<![CDATA[")) {
      pos += 9;
      if (!SkipPast("]]>")) return Step::Failed;
      // The library wants something after the section; at the end it gives no position.
      return At(pos) != 0 ? Step::On : Step::Quiet;
    }
    // Any other "<!" markup, and a '<' not followed by a name start, is skipped to the next '>'.
    if (!Matches(pos, "<!") && IsNameStart(At(pos + 1))) return Element();
    ++pos;
    while (At(pos) != 0 && At(pos) != '>') ++pos;
    if (At(pos) != '>') return limits.strictMarkup ? Step::Failed : Step::On;
    ++pos;
    return Step::On;
  }

  Step Declaration() {
    pos += 5;
    while (At(pos) != 0) {
      if (At(pos) == '>') {
        ++pos;
        return Step::On;
      }
      SkipWhite();
      if (Matches(pos, "version", true) || Matches(pos, "encoding", true) ||
          Matches(pos, "standalone", true)) {
        // A declaration attribute the library gives up on stops the document quietly rather than
        // failing it.
        if (!Attribute()) return Step::Quiet;
      } else {
        while (At(pos) != 0 && At(pos) != '>' && !IsWhite(At(pos))) ++pos;
      }
    }
    return Step::Quiet;
  }

  // name = "value", 'value' or an unquoted value; false where the library gives up.
  bool Attribute() {
    SkipWhite();
    if (!IsNameStart(At(pos))) return false;
    while (IsNameChar(At(pos))) ++pos;
    SkipWhite();
    if (At(pos) != '=') return false;
    ++pos;
    SkipWhite();
    const char quote = At(pos);
    if (quote == '"' || quote == '\'') {
      ++pos;
      while (At(pos) != 0 && At(pos) != quote) {
        if (At(pos) != '&') {
          ++pos;
        } else if (!SkipEntity()) {
          return false;
        }
      }
      if (At(pos) == 0) return false;
      ++pos;
      // A closing quote at the very end of the text fails, since the library needs a character
      // after the value.
      return At(pos) != 0;
    }
    // An unquoted value runs to whitespace, '/' or '>'; a quote inside it fails.
    if (quote == 0) return false;
    for (; At(pos) != 0 && !IsWhite(At(pos)) && At(pos) != '/' && At(pos) != '>'; ++pos) {
      if (At(pos) == '"' || At(pos) == '\'') return false;
    }
    return true;
  }

  Step Element() {
    ++pos;
    const size_t nameStart = pos;
    while (IsNameChar(At(pos))) ++pos;
    const std::string_view name = text.substr(nameStart, pos - nameStart);
    int attributes = 0;
    while (true) {
      SkipWhite();
      // A start tag cut off by the end of the text fails, even in lenient mode.
      if (At(pos) == 0) return Step::Failed;
      if (At(pos) == '/') {
        if (At(pos + 1) != '>') return Step::Failed;
        pos += 2;
        return Step::On;
      }
      if (At(pos) == '>') {
        ++pos;
        return Content(name);
      }
      if (!Attribute() || At(pos) == 0) return Step::Failed;
      // The nth attribute adds n-1 comparisons: four attributes give 0+1+2+3 = 6, which is
      // n(n-1)/2.
      shape.attributeChecks += attributes++;
      if (attributes > limits.attributesPerElement || shape.attributeChecks > limits.attributeChecks)
        return Step::Failed;
    }
  }

  Step Content(std::string_view name) {
    // Only elements with content deepen the count; "<a/>" returns from Element before reaching
    // here.
    if (++depth > limits.depth) return Step::Failed;
    shape.depth = std::max(shape.depth, depth);
    SkipWhite();
    while (At(pos) != 0 && !Matches(pos, "</")) {
      if (At(pos) != '<') {
        if (!Text()) return Step::Failed;
      } else if (Node() != Step::On) {
        return Step::Failed;
      }
      SkipWhite();
    }
    --depth;
    // The closing name must match the opening one byte for byte, followed by optional whitespace
    // and '>'.
    if (!Matches(pos, "</") || !Matches(pos + 2, name)) return Step::Failed;
    pos += 2 + name.size();
    SkipWhite();
    if (At(pos) != '>') return Step::Failed;
    ++pos;
    return Step::On;
  }

  bool Text() {
    while (At(pos) != 0 && At(pos) != '<') {
      if (At(pos) != '&') {
        ++pos;
      } else if (!SkipEntity()) {
        return false;
      }
    }
    // Text must be followed by '<' and one more character, so a lone '<' at the very end fails.
    return At(pos) != 0 && At(pos + 1) != 0;
  }

  const std::string_view text;
  const CXmlLimits limits;
  size_t pos = 0;
  int depth = 0;
  CXmlShape shape;
};

}  // namespace

std::optional<CXmlShape> MeasureXmlShape(std::string_view text, const CXmlLimits& limits) {
  return CShapeWalk(text, limits).Document();
}

bool IsXmlName(std::string_view text) {
  return !text.empty() && IsNameStart(text.front()) && std::all_of(text.begin(), text.end(), IsNameChar);
}

size_t XmlDeclarationEnd(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsWhite(text[at])) ++at;
  // Fewer than five characters left cannot hold "<?xml", so only the leading whitespace is
  // skipped.
  if (text.size() - at < 5) return at;
  for (size_t i = 0; i < 5; ++i) {
    if (LowerAscii(text[at + i]) != "<?xml"[i]) return at;
  }
  const size_t end = text.find("?>", at);
  // An unclosed declaration takes in the whole text, leaving nothing for the walk.
  return end == std::string_view::npos ? text.size() : end + 2;
}
