#pragma once

#include "framework/platform/Registry.h"
#include "framework/platform/detail/RegistryTable.h"

namespace Quor::Platform {

// Settings kept in memory only, for tests and for headless runs that name no settings file. Lookups ignore
// case like the real store. With failWrites set it behaves like a store on an unwritable disk: values are
// kept but writes report failure.
class MemoryRegistry final : public Registry {
 public:
  bool Write(const std::string& key, const std::string& name, const RegistryValue& value) override {
    ++writeCount;
    table.Set(key, name, value);
    return !failWrites;
  }
  std::optional<RegistryValue> Read(const std::string& key, const std::string& name) const override {
    const RegistryValue* value = table.Find(key, name);
    return value ? std::optional<RegistryValue>(*value) : std::nullopt;
  }
  bool Erase(const std::string& key, const std::string& name) override {
    ++writeCount;
    table.Remove(key, name);
    return !failWrites;
  }

  bool failWrites = false;
  int writeCount = 0;  // Writes and erases, whether they failed or not.

 private:
  detail::RegistryTable table;
};

}  // namespace Quor::Platform
