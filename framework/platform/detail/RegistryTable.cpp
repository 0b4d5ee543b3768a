/*
 * Holds settings as a vector of sections, each holding a vector of named entries, and finds both
 * by linear search with ASCII case folding. FindNamed is the single search used by Find, Set and
 * Remove, given a lambda that picks the key or name out of an element. Set appends new sections
 * and entries at the end, so insertion order is kept. Remove drops a section once its last entry
 * is gone.
 */
#include "framework/platform/detail/RegistryTable.h"

#include <algorithm>

namespace Quor::Platform::detail {

namespace {

// Folds only A-Z; every other byte, including those above 127, must match exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

template <typename Items, typename Name>
auto FindNamed(Items& items, std::string_view wanted, Name name) {
  return std::find_if(items.begin(), items.end(),
                      [&](const auto& item) { return EqualsIgnoringCase(name(item), wanted); });
}

// Both return references, so find_if compares the stored strings without copying them.
auto SectionKey = [](const RegistryTable::Section& section) -> const std::string& { return section.key; };
auto EntryName = [](const RegistryTable::Entry& entry) -> const std::string& { return entry.name; };

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

const RegistryValue* RegistryTable::Find(std::string_view key, std::string_view name) const {
  const auto section = FindNamed(sections, key, SectionKey);
  if (section == sections.end()) return nullptr;
  const auto entry = FindNamed(section->entries, name, EntryName);
  return entry == section->entries.end() ? nullptr : &entry->value;
}

bool RegistryTable::Set(std::string_view key, std::string_view name, const RegistryValue& value) {
  auto section = FindNamed(sections, key, SectionKey);
  // The new section is empty, so the name search below fails and the entry is appended.
  if (section == sections.end()) section = sections.insert(sections.end(), Section{std::string(key), {}});
  const auto entry = FindNamed(section->entries, name, EntryName);
  if (entry == section->entries.end()) {
    section->entries.push_back(Entry{std::string(name), value});
    return true;
  }
  // Needs RegistryValue's operator==; an equal value leaves the table untouched and returns false.
  if (entry->value == value) return false;
  entry->value = value;
  return true;
}

bool RegistryTable::Remove(std::string_view key, std::string_view name) {
  const auto section = FindNamed(sections, key, SectionKey);
  if (section == sections.end()) return false;
  const auto entry = FindNamed(section->entries, name, EntryName);
  if (entry == section->entries.end()) return false;
  // The section iterator stays valid here, because only that section's inner vector changed.
  section->entries.erase(entry);
  if (section->entries.empty()) sections.erase(section);
  return true;
}

}  // namespace Quor::Platform::detail
