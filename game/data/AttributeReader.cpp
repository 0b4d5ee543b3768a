/*
 * Reads one XML element's attributes into fields and tracks which were read. Every read goes
 * through Consult, which marks that attribute's index in `consulted`, a list sized to the
 * element's attributes at construction. WarnUnread, called after the reads, reports every index
 * still unmarked. The element and the warnings list are held by reference, so both must outlive
 * the reader.
 */
#include "game/data/AttributeReader.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "game/data/DataPath.h"
#include "game/data/TextNumber.h"

namespace {

std::string FormatNumber(double value) {
  char text[32];
  // %g gives the short form, for example 2.5 as "2.5".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

CAttributeReader::CAttributeReader(const CXmlElement& readElement, std::string readSource,
                                   std::vector<std::string>& readWarnings)
    : element(readElement),
      source(std::move(readSource)),
      warnings(readWarnings),
      consulted(readElement.GetAttributes().size(), false) {}

const std::string* CAttributeReader::Consult(std::string_view name) {
  const std::vector<CXmlAttribute>& attributes = element.GetAttributes();
  for (size_t i = 0; i < attributes.size(); ++i) {
    // The first attribute of a name wins; a duplicate of it is never marked, so WarnUnread reports
    // it.
    if (attributes[i].name == name) {
      consulted[i] = true;
      return &attributes[i].value;
    }
  }
  return nullptr;
}

bool CAttributeReader::Has(std::string_view name) { return Consult(name) != nullptr; }

void CAttributeReader::WarnUnread() {
  const std::vector<CXmlAttribute>& attributes = element.GetAttributes();
  for (size_t i = 0; i < attributes.size(); ++i) {
    if (!consulted[i]) {
      Warn(attributes[i].name + "=\"" + attributes[i].value + "\" is not read here; ignored");
    }
  }
}

void CAttributeReader::Warn(const std::string& message) { warnings.push_back(source + ": " + message); }

std::string CAttributeReader::Quote(std::string_view name) const {
  return std::string(name) + "=\"" + element.GetText(name, "") + "\"";
}

bool CAttributeReader::ReadInt(std::string_view name, int& field, CValueRange<int> range) {
  const std::string* text = Consult(name);
  if (text == nullptr) return false;
  const CTextNumber<int> number = TextToInt(*text);
  // A number that is not whole is still used, with a warning.
  if (!number.whole) Warn(Quote(name) + " is not a whole number; read as " + std::to_string(number.value));
  field = number.value;
  // For example, with range 0..10, "15" becomes 10 and gives a warning.
  if (field < range.min || field > range.max) {
    field = field < range.min ? range.min : range.max;
    Warn(Quote(name) + " is out of range; clamped to " + std::to_string(field));
  }
  return true;
}

bool CAttributeReader::ReadFloat(std::string_view name, float& field, CValueRange<float> range) {
  const std::string* text = Consult(name);
  if (text == nullptr) return false;
  const CTextNumber<double> number = TextToDouble(*text);
  // This check comes before clamping: NaN would pass both range comparisons, and a value beyond
  // FLT_MAX could not be converted to float.
  if (!std::isfinite(number.value) || std::fabs(number.value) > FLT_MAX) {
    Warn(Quote(name) + " is not a finite number; ignored");
    return false;
  }
  if (!number.whole) Warn(Quote(name) + " is not a number; read as " + FormatNumber(number.value));
  double value = number.value;
  if (value < range.min || value > range.max) {
    value = value < range.min ? range.min : range.max;
    Warn(Quote(name) + " is out of range; clamped to " + FormatNumber(value));
  }
  field = static_cast<float>(value);
  return true;
}

bool CAttributeReader::ReadFlag(std::string_view name, bool& field) {
  int value = 0;
  // This uses the full int range, so "2" reads as true and text that gives 0 reads as false.
  if (!ReadInt(name, value)) return false;
  field = value != 0;
  return true;
}

bool CAttributeReader::ReadText(std::string_view name, std::string& field) {
  const std::string* text = Consult(name);
  if (text == nullptr) return false;
  field = *text;
  return true;
}

bool CAttributeReader::ReadDataPath(std::string_view name, std::string& field) {
  const std::string* text = Consult(name);
  if (text == nullptr) return false;
  if (!IsPathInsideDataRoot(*text)) {
    Warn(Quote(name) + " leads outside the data folder; ignored");
    return false;
  }
  field = *text;
  return true;
}
