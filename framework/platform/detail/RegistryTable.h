#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/Registry.h"

namespace Quor::Platform::detail {

// ASCII letters only: the stored names are ASCII, and other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The settings held in memory. Keys and value names compare without regard to case, as the original
// store did, and keep the spelling they were first written with; keys and values stay in the order
// they were added, so a rewritten file reads like the one before.
class RegistryTable {
 public:
  struct Entry {
    std::string name;
    RegistryValue value;
  };
  struct Section {
    std::string key;
    std::vector<Entry> entries;
  };

  const RegistryValue* Find(std::string_view key, std::string_view name) const;
  // False when the value was already stored exactly so.
  bool Set(std::string_view key, std::string_view name, const RegistryValue& value);
  // False when there was nothing to remove. A key left without values disappears.
  bool Remove(std::string_view key, std::string_view name);
  const std::vector<Section>& Sections() const { return sections; }

 private:
  std::vector<Section> sections;
};

}  // namespace Quor::Platform::detail
