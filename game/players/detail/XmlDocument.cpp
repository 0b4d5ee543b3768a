#include "game/players/detail/XmlDocument.h"

#include <tinyxml.h>

#include <memory>

#include "game/players/detail/XmlShape.h"

namespace {

CXmlElement ConvertElement(const TiXmlElement& source) {
  CXmlElement element{source.ValueStr(), {}, {}};
  for (const TiXmlAttribute* attribute = source.FirstAttribute(); attribute; attribute = attribute->Next())
    element.attributes.emplace_back(attribute->NameTStr(), attribute->ValueStr());
  for (const TiXmlElement* child = source.FirstChildElement(); child; child = child->NextSiblingElement())
    element.children.push_back(ConvertElement(*child));
  return element;
}

std::unique_ptr<TiXmlElement> BuildElement(const CXmlElement& source) {
  auto element = std::make_unique<TiXmlElement>(source.name);
  for (const auto& [name, value] : source.attributes) element->SetAttribute(name, value);
  // The library takes ownership of linked nodes.
  for (const CXmlElement& child : source.children) element->LinkEndChild(BuildElement(child).release());
  return element;
}

}  // namespace

const std::string* CXmlElement::FindAttribute(std::string_view attributeName) const {
  for (const auto& [attribute, value] : attributes) {
    if (attribute == attributeName) return &value;
  }
  return nullptr;
}

const CXmlElement* CXmlElement::FindChild(std::string_view childName) const {
  for (const CXmlElement& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

std::optional<CXmlElement> ParseXmlDocument(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!MeasureXmlShape(text, CXmlShapeLimits{})) return std::nullopt;
  // The library reads a C string, so the text ends at the first zero byte for both.
  const std::string terminated(text.substr(0, text.find('\0')));
  TiXmlDocument document;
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

bool CanWriteXmlValue(std::string_view value) { return value.find("&#x") == std::string_view::npos; }
