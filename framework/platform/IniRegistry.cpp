/*
 * Loads the settings file into an in-memory table once, at construction, then keeps file and table
 * in step. Each Write or Erase changes the table under the mutex, marks it unsaved only when the
 * table reports a change, and SaveIfChanged rewrites the whole file from the table. A failed save
 * leaves the flag set, so any later successful save also carries the values the failed one missed.
 */
#include "framework/platform/IniRegistry.h"

#include "framework/platform/AtomicFile.h"
#include "framework/platform/detail/IniText.h"

namespace Quor::Platform {

IniRegistry::IniRegistry(std::string path) : filePath(std::move(path)) {
  std::string text;
  // An unreadable or missing file leaves the table empty and the registry usable.
  if (ReadWholeFile(filePath, text, lastError) != ReadResult::Ok) return;
  const size_t skipped = detail::ParseIni(text, table);
  // For example, three unparsable lines give "<path>: skipped 3 damaged line(s)".
  if (skipped > 0) lastError = filePath + ": skipped " + std::to_string(skipped) + " damaged line(s)";
}

std::string IniRegistry::DefaultPath(const std::string& product, const Environment& env) {
  const std::string config = ConfigHome(env);
  return config.empty() ? config : JoinPath(JoinPath(config, product), "registry.ini");
}

bool IniRegistry::Write(const std::string& key, const std::string& name, const RegistryValue& value) {
  std::lock_guard lock(mutex);
  if (!detail::IsWritableKey(key) || !detail::IsWritableValue(value)) {
    lastError = "cannot store value \"" + name + "\": unusable key or a DWord that is not 4 bytes";
    return false;
  }
  // Set is called before the ||, so the value is always stored even when earlier changes are
  // already unsaved.
  unsaved = table.Set(key, name, value) || unsaved;
  return SaveIfChanged();
}

std::optional<RegistryValue> IniRegistry::Read(const std::string& key, const std::string& name) const {
  std::lock_guard lock(mutex);
  const RegistryValue* value = table.Find(key, name);
  return value ? std::optional<RegistryValue>(*value) : std::nullopt;
}

bool IniRegistry::Erase(const std::string& key, const std::string& name) {
  std::lock_guard lock(mutex);
  unsaved = table.Remove(key, name) || unsaved;
  return SaveIfChanged();
}

bool IniRegistry::IsPersistent() const {
  std::lock_guard lock(mutex);
  return !unsaved;
}

std::string IniRegistry::LastError() const {
  std::lock_guard lock(mutex);
  return lastError;
}

bool IniRegistry::SaveIfChanged() {
  // Nothing changed and nothing pending, e.g. erasing an absent value, succeeds without touching
  // the disk.
  if (!unsaved) return true;
  if (!WriteFileAtomically(filePath, detail::FormatIni(table), lastError)) return false;
  // Cleared only after a successful write, so a failure keeps IsPersistent false and the next
  // change retries.
  unsaved = false;
  return true;
}

}  // namespace Quor::Platform
