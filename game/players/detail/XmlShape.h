#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The XML library parses nested elements by recursion and checks every new attribute against the earlier ones
// of its element. A hostile file could therefore exhaust the stack or stall the start. This walks a document
// the way the library does (single-byte encoding, text up to the first zero byte) without recursion, so that
// only documents of a safe shape reach it.
struct CXmlShape {
  // Deepest nesting of elements that have content (an element written as <a/> adds nothing).
  int depth = 0;
  // Attribute comparisons the library makes: n(n-1)/2 for an element with n attributes, summed.
  int64_t attributeChecks = 0;
};

struct CXmlShapeLimits {
  int depth = 64;
  int64_t attributeChecks = 50'000'000;
};

// The shape of what the library reads of the document, or nothing when the library would report an error
// there or a limit is exceeded.
std::optional<CXmlShape> MeasureXmlShape(std::string_view text, const CXmlShapeLimits& limits);

// True when the library reads the whole text as one element or attribute name.
bool IsXmlName(std::string_view text);
