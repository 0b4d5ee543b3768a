#pragma once

#include <cstddef>
#include <string_view>

// What the XML library is allowed to see. It parses nested elements recursively, so a deeply nested
// hostile file would overflow the stack, and it looks for a duplicate attribute by walking the ones
// before, so a tag with a huge number of attributes takes quadratic time.
struct CXmlParserLimits {
  size_t maxDepth = 0;
  size_t maxAttributesPerTag = 0;
};

// Follows the library's own reading of markup (which constructs it recognises at a '<', where each one
// ends) closely enough that the depth and attribute counts found here are never below the ones the
// library would reach. False when a limit is exceeded, and for markup no game file uses and the library
// reads too loosely to follow: an XML declaration anywhere but at the very start, and any construct left
// unterminated.
bool WithinXmlParserLimits(std::string_view text, const CXmlParserLimits& limits);

// Whether the library reads `c` as the first character of a name: an ASCII letter, '_' or any byte
// from 127 up.
bool IsXmlNameStart(char c);

// Where the document proper starts: after a byte-order mark, leading blanks and one XML declaration
// ("<?xml ... ?>").
// The declaration is not handed to the library, which reads its quoted values more loosely than the
// scan above could follow; it holds nothing the game needs (every file is Windows-1251).
size_t XmlDocumentStart(std::string_view text);
