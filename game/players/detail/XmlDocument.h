#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/XmlElement.h"

// The players' store reads and writes the game's own element tree; only XmlDocument.cpp knows the XML
// library. It keeps its own shape guard (XmlShape.h), sized for stores with thousands of players.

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
