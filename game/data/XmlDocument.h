#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/XmlElement.h"

// Reading and writing the game's XML files. Files are plain files on disk, never archive entries, and
// are read and written as Windows-1251 bytes.

// The root element of the document in `text`; empty when the text is not a well-formed document (or
// one too large or too deeply nested for any game file), in which case the reader keeps its defaults.
std::optional<CXmlElement> ParseXml(std::string_view text);
// The same for a file; backslashes in the path count as folder separators, as in the data.
std::optional<CXmlElement> LoadXmlFile(const std::string& path);

// The document with the declaration version "1.0", encoding "windows-1251", standalone "no". Empty
// when an element or attribute name could not be read back (empty, or with characters a name cannot hold).
std::optional<std::string> FormatXml(const CXmlElement& root);
// Writes the document so that a crash leaves the old file or the new one, never a mix. False, with
// `errorText`, when the tree cannot be written or the file cannot be replaced.
bool SaveXmlFile(const std::string& path, const CXmlElement& root, std::string& errorText);
