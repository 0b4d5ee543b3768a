/*
 * Parses XML text through TinyXML into the game's CXmlElement tree and formats such a tree back.
 * ParseXmlDocument checks the text's shape with MeasureXmlShape before handing it to the library,
 * then copies element names, attributes and child elements recursively; text and other nodes are
 * not carried. Formatting builds a TinyXML document from the tree under a windows-1251 declaration
 * and prints it.
 */
#include "game/players/detail/XmlDocument.h"

#include <tinyxml.h>

#include <memory>

#include "game/players/detail/XmlShape.h"

namespace {

CXmlElement ConvertElement(const TiXmlElement& source) {
  CXmlElement element(source.ValueStr());
  for (const TiXmlAttribute* attribute = source.FirstAttribute(); attribute; attribute = attribute->Next()) {
    // Lookups take the first of equal names, so a repeated one must not replace it.
    if (element.FindAttribute(attribute->NameTStr()) == nullptr)
      element.SetAttribute(attribute->NameTStr(), attribute->ValueStr());
  }
  // Only element children are followed, so text between elements is not kept.
  for (const TiXmlElement* child = source.FirstChildElement(); child; child = child->NextSiblingElement())
    element.AddChild(ConvertElement(*child));
  return element;
}

std::unique_ptr<TiXmlElement> BuildElement(const CXmlElement& source) {
  auto element = std::make_unique<TiXmlElement>(source.GetName());
  for (const CXmlAttribute& attribute : source.GetAttributes()) element->SetAttribute(attribute.name, attribute.value);
  // The library takes ownership of linked nodes.
  for (const CXmlElement& child : source.GetChildren()) element->LinkEndChild(BuildElement(child).release());
  return element;
}

}  // namespace

std::optional<CXmlElement> ParseXmlDocument(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!MeasureXmlShape(text, CXmlShapeLimits{})) return std::nullopt;
  // The library reads a C string, so the text ends at the first zero byte for both.
  const std::string terminated(text.substr(0, text.find('\0')));
  TiXmlDocument document;
  // The legacy encoding makes the library treat each byte as one character instead of decoding
  // UTF-8.
  document.Parse(terminated.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = document.RootElement();
  if (document.Error() || !root) return std::nullopt;
  return ConvertElement(*root);
}

std::string FormatXmlDocument(const CXmlElement& root) {
  TiXmlDocument document;
  document.LinkEndChild(std::make_unique<TiXmlDeclaration>("1.0", "windows-1251", "no").release());
  document.LinkEndChild(BuildElement(root).release());
  TiXmlPrinter printer;
  document.Accept(&printer);
  return printer.Str();
}

bool CanWriteXmlName(std::string_view name) { return IsXmlName(name); }

// The library's writer copies "&#x" without escaping it, so such a value would read back with the
// reference decoded instead of as written.
bool CanWriteXmlValue(std::string_view value) { return value.find("&#x") == std::string_view::npos; }
