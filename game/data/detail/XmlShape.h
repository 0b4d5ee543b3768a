#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/data/XmlLimits.h"

// Walks a document the way the XML library parses it (single-byte encoding, text up to the first zero
// byte) without recursion, so that only documents of a safe shape reach the library.
struct CXmlShape {
  // Deepest nesting of elements that have content (an element written as <a/> adds nothing).
  int depth = 0;
  // Attribute comparisons the library makes: n(n-1)/2 for an element with n attributes, summed.
  int64_t attributeChecks = 0;
};

// The shape of what the library reads of the document, or nothing when the library would report an error
// there or a limit is exceeded. The byte limit is the caller's to check.
std::optional<CXmlShape> MeasureXmlShape(std::string_view text, const CXmlLimits& limits);

// True when the library reads the whole text as one element or attribute name.
bool IsXmlName(std::string_view text);

// Where the document proper starts after leading white space and one XML declaration ("<?xml ... ?>");
// the end of the text when the declaration is never closed.
size_t XmlDeclarationEnd(std::string_view text);
