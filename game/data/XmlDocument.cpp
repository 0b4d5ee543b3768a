#include "game/data/XmlDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/files/PakInterface.h"
#include "framework/platform/AtomicFile.h"
#include "game/data/detail/XmlLimits.h"

namespace {

// Far above any game file (levels and settings are a few kilobytes, the players' store grows by a few
// kilobytes per player) and low enough that a hostile file cannot make the parser take much memory.
constexpr size_t kMaxDocumentBytes = 2 * 1024 * 1024;
// Game files nest four deep and carry a few dozen attributes on one element at most.
constexpr CXmlParserLimits kParserLimits = {32, 256};

// The whole file, or nothing when it cannot be read or is larger than any game file.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  const std::unique_ptr<std::FILE, Quor::FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string content;
  char chunk[16384];
  size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    content.append(chunk, count);
    if (content.size() > kMaxDocumentBytes) return std::nullopt;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return content;
}

CXmlElement ConvertElement(const TiXmlElement& source) {
  CXmlElement element(source.ValueStr());
  for (const TiXmlAttribute* attribute = source.FirstAttribute(); attribute != nullptr;
       attribute = attribute->Next()) {
    element.SetAttribute(attribute->NameTStr(), attribute->ValueStr());
  }
  for (const TiXmlElement* child = source.FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    element.AddChild(ConvertElement(*child));
  }
  return element;
}

// A name the parser reads back unchanged: a name start, then also digits, '-', '.' and ':'.
bool IsReadableName(const std::string& name) {
  const auto isNameChar = [](char c) {
    return IsXmlNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
  };
  return !name.empty() && IsXmlNameStart(name.front()) &&
         std::all_of(name.begin() + 1, name.end(), isNameChar);
}

std::unique_ptr<TiXmlElement> BuildElement(const CXmlElement& source) {
  if (!IsReadableName(source.GetName())) return nullptr;
  auto element = std::make_unique<TiXmlElement>(source.GetName());
  for (const CXmlAttribute& attribute : source.GetAttributes()) {
    if (!IsReadableName(attribute.name)) return nullptr;
    element->SetAttribute(attribute.name, attribute.value);
  }
  for (const CXmlElement& child : source.GetChildren()) {
    std::unique_ptr<TiXmlElement> built = BuildElement(child);
    if (!built) return nullptr;
    element->LinkEndChild(built.release());
  }
  return element;
}

}  // namespace

std::optional<CXmlElement> ParseXml(std::string_view text) {
  if (text.size() > kMaxDocumentBytes) return std::nullopt;
  // The parser reads up to the first NUL byte, and so does the depth check.
  text = text.substr(0, text.find('\0'));
  const std::string document(text.substr(XmlDocumentStart(text)));
  if (!WithinXmlParserLimits(document, kParserLimits)) return std::nullopt;

  TiXmlDocument parsed;
  // Legacy encoding: bytes pass through as they are, which keeps Windows-1251 text intact.
  parsed.Parse(document.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = parsed.RootElement();
  if (parsed.Error() || root == nullptr) return std::nullopt;
  return ConvertElement(*root);
}

std::optional<CXmlElement> LoadXmlFile(const std::string& path) {
  std::string diskPath = path;
  std::replace(diskPath.begin(), diskPath.end(), '\\', '/');
  const std::optional<std::string> content = ReadSmallFile(diskPath);
  return content ? ParseXml(*content) : std::nullopt;
}

std::optional<std::string> FormatXml(const CXmlElement& root) {
  std::unique_ptr<TiXmlElement> element = BuildElement(root);
  if (!element) return std::nullopt;
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", "no"));
  document.LinkEndChild(element.release());
  TiXmlPrinter printer;
  document.Accept(&printer);
  return printer.Str();
}

bool SaveXmlFile(const std::string& path, const CXmlElement& root, std::string& errorText) {
  const std::optional<std::string> text = FormatXml(root);
  if (!text) {
    errorText = "an element or attribute name cannot be written to " + path;
    return false;
  }
  return Quor::Platform::WriteFileAtomically(path, *text, errorText);
}
