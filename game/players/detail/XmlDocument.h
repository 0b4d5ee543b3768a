#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An XML element as the players' store reads and writes it: name, attributes in document order and child
// elements in order; text is ignored. Only XmlDocument.cpp knows the XML library, so moving the store to the
// game's own element tree means changing that one file.
struct CXmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<CXmlElement> children;

  // First match, or null.
  const std::string* FindAttribute(std::string_view attributeName) const;
  const CXmlElement* FindChild(std::string_view childName) const;
};

// The document's first element; nothing when the library reports an error or finds no element, or when the
// document is shaped beyond what the library parses safely (XmlShape.h). Read in the library's single-byte
// mode, as the files declare windows-1251; a UTF-8 byte-order mark is skipped.
std::optional<CXmlElement> ParseXmlDocument(std::string_view text);

// The element as a document declaring version "1.0", encoding "windows-1251", standalone "no", laid out as
// the library prints it.
std::string FormatXmlDocument(const CXmlElement& root);

// What the library writes so that it reads back unchanged: element names of its name characters, and
// attribute values without "&#x", which it passes through unescaped as the start of a character reference.
bool CanWriteXmlName(std::string_view name);
bool CanWriteXmlValue(std::string_view value);
