#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quor::Platform {

// A typed value of the per-user settings store.
struct RegistryValue {
  enum class Type { DWord, String, Binary };
  Type type = Type::DWord;
  std::vector<uint8_t> bytes;  // DWord: 4 bytes little-endian; String: UTF-8 text without terminator

  static RegistryValue FromDWord(uint32_t value);
  static RegistryValue FromString(const std::string& text);
  std::optional<uint32_t> AsDWord() const;  // only a 4-byte value reads as a number
  std::string AsString() const;
  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// Per-user settings: keys are backslash-separated paths ("SOFTWARE\\Zundo\\Test3D"), each holding
// named values. Every write is persisted before it returns; failures are reported, never thrown.
class Registry {
 public:
  virtual ~Registry() = default;
  virtual bool Write(const std::string& key, const std::string& name, const RegistryValue& value) = 0;
  virtual std::optional<RegistryValue> Read(const std::string& key, const std::string& name) const = 0;
  virtual bool Erase(const std::string& key, const std::string& name) = 0;
};

}  // namespace Quor::Platform
