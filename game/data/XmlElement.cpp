/*
 * Looks up and edits an element's attributes and children by linear scan in document order, so the
 * first of equal names is the one found. The numeric getters convert through TextToInt and
 * TextToDouble and drop their whole flag.
 */
#include "game/data/XmlElement.h"

#include "game/data/TextNumber.h"

const std::string* CXmlElement::FindAttribute(std::string_view attributeName) const {
  for (const CXmlAttribute& attribute : attributes) {
    if (attribute.name == attributeName) return &attribute.value;
  }
  return nullptr;
}

int CXmlElement::GetInt(std::string_view attributeName, int absent) const {
  const std::string* value = FindAttribute(attributeName);
  // A present but unparsable value such as "abc" gives 0, not `absent`, and "12x" gives 12.
  return value != nullptr ? TextToInt(*value).value : absent;
}

double CXmlElement::GetDouble(std::string_view attributeName, double absent) const {
  const std::string* value = FindAttribute(attributeName);
  return value != nullptr ? TextToDouble(*value).value : absent;
}

std::string CXmlElement::GetText(std::string_view attributeName, std::string_view absent) const {
  const std::string* value = FindAttribute(attributeName);
  return value != nullptr ? *value : std::string(absent);
}

const CXmlElement* CXmlElement::FindChild(std::string_view childName) const {
  for (const CXmlElement& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

const CXmlElement* CXmlElement::ChildAt(size_t index) const {
  return index < children.size() ? &children[index] : nullptr;
}

// An existing attribute keeps its place, so rewriting a value leaves the document order unchanged.
void CXmlElement::SetAttribute(std::string_view attributeName, std::string_view value) {
  for (CXmlAttribute& attribute : attributes) {
    if (attribute.name == attributeName) {
      attribute.value = value;
      return;
    }
  }
  attributes.push_back({std::string(attributeName), std::string(value)});
}

CXmlElement& CXmlElement::AddChild(CXmlElement child) {
  // push_back may reallocate, which moves every earlier child and invalidates references into
  // them.
  children.push_back(std::move(child));
  return children.back();
}
