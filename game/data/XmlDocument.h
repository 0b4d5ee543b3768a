#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/XmlElement.h"
#include "game/data/XmlLimits.h"

// Reading and writing the game's XML files: levels, settings, dialogs, stories, the game's tables and the
// players' store. Only XmlDocument.cpp knows the XML library. Files are plain files on disk, never
// archive entries, and are read and written as Windows-1251 bytes (the library's single-byte mode).

// Far above any data file of the game (levels and settings are a few kilobytes, nest four deep and carry a
// few dozen attributes on one element at most) and low enough that a hostile file cannot make the parser
// take much memory. A data file with markup left open is most likely damaged: its author learns of it
// rather than getting half of it read.
inline constexpr CXmlLimits kDataFileLimits = {.depth = 32,
                                               .attributeChecks = INT64_MAX,
                                               .attributesPerElement = 256,
                                               .bytes = 2 * 1024 * 1024,
                                               .strictMarkup = true};

// The root element of the document in `text`; empty when the text is not a well-formed document or goes
// beyond `limits`, in which case the reader keeps its defaults. A UTF-8 byte-order mark is skipped.
std::optional<CXmlElement> ParseXml(std::string_view text, const CXmlLimits& limits = kDataFileLimits);
// The same for a file; backslashes in the path count as folder separators, as in the data.
std::optional<CXmlElement> LoadXmlFile(const std::string& path, const CXmlLimits& limits = kDataFileLimits);

// What the library writes so that it reads back unchanged: names of its name characters, and values
// without "&#x", which some versions of it pass through unescaped as the start of a character reference.
bool CanWriteXmlName(std::string_view name);
bool CanWriteXmlValue(std::string_view value);
// Whether every name and value of the tree can be written.
bool CanWriteXml(const CXmlElement& root);

// The document with the declaration version "1.0", encoding "windows-1251", standalone "no", laid out as
// the library prints it. Check CanWriteXml first: a name or value it refuses does not read back the same.
std::string FormatXml(const CXmlElement& root);
// Writes the document so that a crash leaves the old file or the new one, never a mix. False, with
// `errorText`, when the tree cannot be written (CanWriteXml) or the file cannot be replaced.
bool SaveXmlFile(const std::string& path, const CXmlElement& root, std::string& errorText);
