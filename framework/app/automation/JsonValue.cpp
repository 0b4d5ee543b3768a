/*
 * Builds, queries and writes the JSON values used by the state dump and the trace. A null value
 * becomes an object or an array the first time it is accessed by key or appended to. Objects are
 * searched linearly, so keys keep their insertion order and each key appears once. FindPath walks
 * dotted paths through nested values, and SerializeTo writes compact JSON recursively using
 * helpers for escaping and number formatting.
 */
#include "framework/app/automation/JsonValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Quor {

JsonValue JsonValue::MakeArray() {
  JsonValue value;
  value.kind = Kind::Array;
  return value;
}

JsonValue JsonValue::MakeObject() {
  JsonValue value;
  value.kind = Kind::Object;
  return value;
}

JsonValue& JsonValue::operator[](const std::string& key) {
  // Only a null value is turned into an object. Because the lookup is linear, a repeated key
  // returns the existing member instead of adding a second one.
  if (kind == Kind::Null) kind = Kind::Object;
  for (auto& member : members) {
    if (member.first == key) return member.second;
  }
  members.emplace_back(key, JsonValue{});
  return members.back().second;
}

JsonValue& JsonValue::Push(JsonValue value) {
  if (kind == Kind::Null) kind = Kind::Array;
  items.push_back(std::move(value));
  return items.back();
}

const JsonValue* JsonValue::Find(const std::string& key) const {
  for (const auto& member : members) {
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

const JsonValue* JsonValue::FindPath(const std::string& path, JsonValue& scratch) const {
  const JsonValue* current = this;
  size_t start = 0;
  // Each pass takes the text up to the next dot. Example: "widgets.0.x" reads "widgets" as a
  // member, "0" as an array index and "x" as a member, then breaks after the last part.
  while (current != nullptr && start <= path.size()) {
    const size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // A "#" counts only as the last part. Its count is stored in `scratch`, so the returned
    // pointer is only valid while the caller's scratch value lives.
    if (part == "#" && dot == std::string::npos) {
      if (current->kind != Kind::Array && current->kind != Kind::Object) return nullptr;
      scratch = JsonValue(static_cast<uint64_t>(current->Size()));
      return &scratch;
    }
    if (current->kind == Kind::Array) {
      char* end = nullptr;
      const unsigned long index = std::strtoul(part.c_str(), &end, 10);
      // An array part must be all digits; an empty part or trailing text gives null. An index past
      // the end also gives null, through At.
      current = (!part.empty() && *end == '\0') ? current->At(index) : nullptr;
    } else if (current->kind == Kind::Object) {
      current = current->Find(part);
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return current;
}

namespace {

void AppendEscaped(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string FormatNumber(double number) {
  // JSON has no NaN or infinity, so those print as null. Whole numbers under 1e15 print without a
  // fraction (3.0 as "3"), and all others use nine significant digits (0.1 as "0.1").
  if (!std::isfinite(number)) return "null";
  char buffer[32];
  if (number == std::floor(number) && std::fabs(number) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.9g", number);
  }
  return buffer;
}

}  // namespace

void JsonValue::SerializeTo(std::string& out) const {
  switch (kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += boolean ? "true" : "false"; break;
    case Kind::Number: out += FormatNumber(number); break;
    case Kind::String: AppendEscaped(out, string); break;
    case Kind::Array:
      out += '[';
      for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        items[i].SerializeTo(out);
      }
      out += ']';
      break;
    case Kind::Object:
      out += '{';
      for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        AppendEscaped(out, members[i].first);
        out += ':';
        members[i].second.SerializeTo(out);
      }
      out += '}';
      break;
  }
}

std::string JsonValue::Serialize() const {
  std::string out;
  SerializeTo(out);
  return out;
}

std::string JsonValue::ToPlainText() const {
  switch (kind) {
    case Kind::String: return string;
    case Kind::Number: return FormatNumber(number);
    default: return Serialize();
  }
}

}  // namespace Quor
