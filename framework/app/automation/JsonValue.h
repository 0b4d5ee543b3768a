#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quor {

// A small JSON document model for the state dump and the trace: objects keep their keys in
// insertion order so dumps read like the structures they describe.
class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;
  JsonValue(bool flag) : kind(Kind::Bool), boolean(flag) {}
  JsonValue(int value) : kind(Kind::Number), number(value) {}
  JsonValue(int64_t value) : kind(Kind::Number), number(static_cast<double>(value)) {}
  JsonValue(uint32_t value) : kind(Kind::Number), number(value) {}
  JsonValue(uint64_t value) : kind(Kind::Number), number(static_cast<double>(value)) {}
  JsonValue(double value) : kind(Kind::Number), number(value) {}
  JsonValue(const char* text) : kind(Kind::String), string(text) {}
  JsonValue(std::string text) : kind(Kind::String), string(std::move(text)) {}

  static JsonValue MakeArray();
  static JsonValue MakeObject();

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::Null; }
  double AsNumber() const { return number; }
  bool AsBool() const { return boolean; }
  const std::string& AsString() const { return string; }
  size_t Size() const { return kind == Kind::Array ? items.size() : members.size(); }

  // Object access; inserts a null member when the key is new (turning a null value into an object).
  JsonValue& operator[](const std::string& key);
  // Array append (turning a null value into an array).
  JsonValue& Push(JsonValue value);
  const JsonValue* Find(const std::string& key) const;
  const JsonValue* At(size_t index) const { return index < items.size() ? &items[index] : nullptr; }
  const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members; }

  // Follows a dotted path ("app.title", "widgets.0.x"); a final "#" gives the length of an array or
  // object. Returns null when the path leads nowhere; `scratch` holds computed values.
  const JsonValue* FindPath(const std::string& path, JsonValue& scratch) const;

  std::string Serialize() const;

  // Text form used when comparing with a script value: strings raw, numbers without trailing zeros.
  std::string ToPlainText() const;

 private:
  void SerializeTo(std::string& out) const;

  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;
};

}  // namespace Quor
