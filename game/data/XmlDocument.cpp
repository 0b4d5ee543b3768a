#include "game/data/XmlDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/files/PakInterface.h"
#include "framework/platform/AtomicFile.h"
#include "game/data/detail/XmlShape.h"

namespace {

// The whole file, or nothing when it cannot be read or is longer than `maxBytes`.
std::optional<std::string> ReadFileUpTo(const std::string& path, size_t maxBytes) {
  const std::unique_ptr<std::FILE, Quor::FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string content;
  char chunk[16384];
  size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    content.append(chunk, count);
    if (content.size() > maxBytes) return std::nullopt;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return content;
}

CXmlElement ConvertElement(const TiXmlElement& source) {
  CXmlElement element(source.ValueStr());
  for (const TiXmlAttribute* attribute = source.FirstAttribute(); attribute != nullptr;
       attribute = attribute->Next()) {
    // Lookups take the first of equal names, so a repeated one must not replace it.
    if (element.FindAttribute(attribute->NameTStr()) == nullptr)
      element.SetAttribute(attribute->NameTStr(), attribute->ValueStr());
  }
  for (const TiXmlElement* child = source.FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    element.AddChild(ConvertElement(*child));
  }
  return element;
}

std::unique_ptr<TiXmlElement> BuildElement(const CXmlElement& source) {
  auto element = std::make_unique<TiXmlElement>(source.GetName());
  for (const CXmlAttribute& attribute : source.GetAttributes())
    element->SetAttribute(attribute.name, attribute.value);
  // The library takes ownership of linked nodes.
  for (const CXmlElement& child : source.GetChildren()) element->LinkEndChild(BuildElement(child).release());
  return element;
}

}  // namespace

std::optional<CXmlElement> ParseXml(std::string_view text, const CXmlLimits& limits) {
  if (text.size() > limits.bytes) return std::nullopt;
  // The library reads a C string, so the text ends at the first zero byte for the shape walk too.
  text = text.substr(0, text.find('\0'));
  // A UTF-8 byte-order mark, as some editors write one.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (limits.strictMarkup) text.remove_prefix(XmlDeclarationEnd(text));
  if (!MeasureXmlShape(text, limits)) return std::nullopt;

  const std::string document(text);
  TiXmlDocument parsed;
  // Legacy encoding: bytes pass through as they are, which keeps Windows-1251 text intact.
  parsed.Parse(document.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = parsed.RootElement();
  if (parsed.Error() || root == nullptr) return std::nullopt;
  return ConvertElement(*root);
}

std::optional<CXmlElement> LoadXmlFile(const std::string& path, const CXmlLimits& limits) {
  std::string diskPath = path;
  std::replace(diskPath.begin(), diskPath.end(), '\\', '/');
  const std::optional<std::string> content = ReadFileUpTo(diskPath, limits.bytes);
  return content ? ParseXml(*content, limits) : std::nullopt;
}

bool CanWriteXmlName(std::string_view name) { return IsXmlName(name); }

bool CanWriteXmlValue(std::string_view value) { return value.find("&#x") == std::string_view::npos; }

bool CanWriteXml(const CXmlElement& root) {
  const auto canWrite = [](const CXmlAttribute& attribute) {
    return CanWriteXmlName(attribute.name) && CanWriteXmlValue(attribute.value);
  };
  return CanWriteXmlName(root.GetName()) &&
         std::all_of(root.GetAttributes().begin(), root.GetAttributes().end(), canWrite) &&
         std::all_of(root.GetChildren().begin(), root.GetChildren().end(), CanWriteXml);
}

std::string FormatXml(const CXmlElement& root) {
  TiXmlDocument document;
  document.LinkEndChild(std::make_unique<TiXmlDeclaration>("1.0", "windows-1251", "no").release());
  document.LinkEndChild(BuildElement(root).release());
  TiXmlPrinter printer;
  document.Accept(&printer);
  return printer.Str();
}

bool SaveXmlFile(const std::string& path, const CXmlElement& root, std::string& errorText) {
  if (!CanWriteXml(root)) {
    errorText = "a name or value cannot be written to " + path;
    return false;
  }
  return Quor::Platform::WriteFileAtomically(path, FormatXml(root), errorText);
}
