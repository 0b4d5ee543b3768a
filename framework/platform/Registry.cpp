#include "framework/platform/Registry.h"

namespace Quor::Platform {

RegistryValue RegistryValue::FromDWord(uint32_t value) {
  RegistryValue result;
  result.type = Type::DWord;
  result.bytes = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return result;
}

RegistryValue RegistryValue::FromString(const std::string& text) {
  RegistryValue result;
  result.type = Type::String;
  result.bytes.assign(text.begin(), text.end());
  return result;
}

// Numbers are read as raw bytes, so a 4-byte binary value is a number too; text never is, or a
// hand-edited "loud" would become a volume of sixteen million.
std::optional<uint32_t> RegistryValue::AsDWord() const {
  if (type == Type::String || bytes.size() != 4) return std::nullopt;
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

std::string RegistryValue::AsString() const { return std::string(bytes.begin(), bytes.end()); }

}  // namespace Quor::Platform
