#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Datakit {

// One element of a game XML file: name, attributes in the order they were set, children in order.
// The game reads attribute order (story captions), so the order given is the order written.
class XmlElement {
 public:
  explicit XmlElement(std::string elementName) : name(std::move(elementName)) {}

  // Setting an attribute again replaces its value in place: XML allows each name once per element.
  XmlElement& Set(const std::string& attribute, std::string value);
  XmlElement& Set(const std::string& attribute, const char* value) { return Set(attribute, std::string(value)); }
  XmlElement& Set(const std::string& attribute, int value) { return Set(attribute, std::to_string(value)); }
  // Floats are written with at most three decimals and no trailing zeros ("3", "0.25").
  XmlElement& Set(const std::string& attribute, double value);

  XmlElement& Add(XmlElement child);
  // A new child; the reference is valid until the next child is added.
  XmlElement& AddChild(std::string childName);

  // The whole file: the declaration the game writes itself, then this element as the root.
  std::string Document() const;

 private:
  void Write(std::string& out, int depth) const;

  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
};

std::string FormatDecimal(double value);

}  // namespace Datakit
