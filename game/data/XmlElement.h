#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CXmlAttribute {
  std::string name;
  std::string value;
};

// One element of the game's own XML tree: its name, its attributes in document order and its child
// elements in order. Text between elements plays no part in any game file and is not kept. Names and
// values are the file's bytes (Windows-1251), entities already resolved.
class CXmlElement {
 public:
  explicit CXmlElement(std::string elementName) : name(std::move(elementName)) {}

  const std::string& GetName() const { return name; }
  const std::vector<CXmlAttribute>& GetAttributes() const { return attributes; }
  const std::vector<CXmlElement>& GetChildren() const { return children; }

  // The first attribute of that name; null when there is none.
  const std::string* FindAttribute(std::string_view attributeName) const;
  // The attribute read with the C library's conversions (unparsable text gives 0), or `absent`.
  int GetInt(std::string_view attributeName, int absent) const;
  double GetDouble(std::string_view attributeName, double absent) const;
  std::string GetText(std::string_view attributeName, std::string_view absent) const;

  // The first child of that name, or the child at `index`; null when there is none.
  const CXmlElement* FindChild(std::string_view childName) const;
  const CXmlElement* ChildAt(size_t index) const;

  // Replaces the value of the first attribute of that name, or appends the attribute.
  void SetAttribute(std::string_view attributeName, std::string_view value);
  // Appends a child and returns it; the reference lasts until the next child is added.
  CXmlElement& AddChild(CXmlElement child);

 private:
  std::string name;
  std::vector<CXmlAttribute> attributes;
  std::vector<CXmlElement> children;
};
