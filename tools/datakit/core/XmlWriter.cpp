/*
 * Builds game XML as a tree of XmlElement values and writes it as text indented two spaces per
 * level. Attribute values are escaped, and doubles are formatted by FormatDecimal.
 */
#include "tools/datakit/core/XmlWriter.h"

#include <cstdio>

namespace Datakit {

namespace {

// Apostrophes pass through unchanged; every value is written between double quotes, which are
// escaped.
std::string Escaped(const std::string& value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatDecimal(double value) {
  char buffer[64];
  // Three decimals, then trimmed: 0.25 gives "0.25", 3.0 gives "3", and -0.0004 prints "-0.000",
  // trims to "-0" and is returned as "0".
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

XmlElement& XmlElement::Set(const std::string& attribute, std::string value) {
  // A linear search, so a replaced attribute keeps its original position in the written order.
  for (auto& [existing, existingValue] : attributes) {
    if (existing == attribute) {
      existingValue = std::move(value);
      return *this;
    }
  }
  attributes.emplace_back(attribute, std::move(value));
  return *this;
}

XmlElement& XmlElement::Set(const std::string& attribute, double value) {
  return Set(attribute, FormatDecimal(value));
}

XmlElement& XmlElement::Add(XmlElement child) {
  children.push_back(std::move(child));
  return *this;
}

XmlElement& XmlElement::AddChild(std::string childName) {
  children.emplace_back(std::move(childName));
  // The reference points into the children vector, so adding another child can invalidate it.
  return children.back();
}

std::string XmlElement::Document() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\"?>\n";
  Write(out, 0);
  return out;
}

void XmlElement::Write(std::string& out, int depth) const {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += "<" + name;
  for (const auto& [attribute, value] : attributes) out += " " + attribute + "=\"" + Escaped(value) + "\"";
  // An element without children closes itself, even when it has attributes.
  if (children.empty()) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  for (const XmlElement& child : children) child.Write(out, depth + 1);
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += "</" + name + ">\n";
}

}  // namespace Datakit
