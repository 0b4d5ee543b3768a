#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/XmlElement.h"

// The closed range a value is clamped into.
template <typename T>
struct CValueRange {
  T min;
  T max;
};

inline constexpr CValueRange<int> kAnyInt = {INT_MIN, INT_MAX};
inline constexpr CValueRange<float> kAnyFloat = {-3.0e38f, 3.0e38f};

// Reads the attributes of one element into fields, as every game file is read: an absent attribute
// leaves its field as it was; text that is not a clean number still gives what the C library reads
// from it (0 when nothing), so the game behaves as the data says. Anything the data author would want
// to know about (a number that was not one, a value clamped or ignored, an attribute nothing reads) is
// added to `warnings`, prefixed with `source`.
class CAttributeReader {
 public:
  CAttributeReader(const CXmlElement& element, std::string source, std::vector<std::string>& warnings);

  bool Has(std::string_view name);

  // Each returns whether the attribute was present and taken into the field.
  bool ReadInt(std::string_view name, int& field, CValueRange<int> range = kAnyInt);
  // A value that is not finite (or beyond a 32-bit float) is ignored.
  bool ReadFloat(std::string_view name, float& field, CValueRange<float> range = kAnyFloat);
  // Non-zero is true.
  bool ReadFlag(std::string_view name, bool& field);
  bool ReadText(std::string_view name, std::string& field);
  // A path that would leave the data root is ignored.
  bool ReadDataPath(std::string_view name, std::string& field);

  // Counts an attribute as read: another reader of the same element takes care of it.
  void Ignore(std::string_view name) { Consult(name); }
  // Warns about every attribute that none of the calls above looked at: the game ignores it, and it
  // is most likely a misspelt key.
  void WarnUnread();

  // Adds a warning about this element.
  void Warn(const std::string& message);
  // name="value", as warnings quote an attribute.
  std::string Quote(std::string_view name) const;

 private:
  // The value of the first attribute of that name, now counted as read; null when there is none.
  const std::string* Consult(std::string_view name);

  const CXmlElement& element;
  const std::string source;
  std::vector<std::string>& warnings;
  std::vector<bool> consulted;
};
