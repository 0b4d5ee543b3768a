#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

// How far a document may go before the XML library is allowed to see it. The library parses nested
// elements by recursion and checks every new attribute against the earlier ones of its element, so a
// hostile file could exhaust the stack or stall the game. Each reader sizes these for the largest file
// it expects; the defaults are what the library parses safely.
struct CXmlLimits {
  // Deepest nesting of elements that have content (an element written as <a/> adds nothing).
  int depth = 64;
  // Attribute comparisons the library makes: n(n-1)/2 for an element with n attributes, summed.
  int64_t attributeChecks = 50'000'000;
  int attributesPerElement = INT_MAX;
  // Longer documents are refused unread.
  size_t bytes = SIZE_MAX;
  // Refuses markup that the library reads without an error but no editor of the file would write: an XML
  // declaration anywhere but at the start, and a comment, section or other markup left open at the end.
  // The declaration at the start is then skipped unread: it holds nothing the game needs, every file
  // being Windows-1251.
  bool strictMarkup = false;
};
