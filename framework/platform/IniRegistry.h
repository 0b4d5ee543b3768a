#pragma once

#include <mutex>
#include <string>

#include "framework/platform/Paths.h"
#include "framework/platform/Registry.h"
#include "framework/platform/detail/RegistryTable.h"

namespace Quor::Platform {

// The settings store as a typed INI file (format in detail/IniText.h). The file is read once, here;
// every Write and Erase rewrites it atomically before returning. A damaged file gives what can be
// read of it. When the file cannot be written the calls return false but the values stay in memory,
// so the game goes on with them and a later successful write saves them all.
class IniRegistry final : public Registry {
 public:
  explicit IniRegistry(std::string filePath);

  // ConfigHome/product/registry.ini; empty when there is no config folder.
  static std::string DefaultPath(const std::string& product, const Environment& env);

  bool Write(const std::string& key, const std::string& name, const RegistryValue& value) override;
  std::optional<RegistryValue> Read(const std::string& key, const std::string& name) const override;
  // Erasing a value that is not there succeeds.
  bool Erase(const std::string& key, const std::string& name) override;

  // True while the file holds every value in memory.
  bool IsPersistent() const;
  // The last problem met (unreadable or damaged file, failed write), for a message to the player;
  // empty when there was none.
  std::string LastError() const;
  const std::string& FilePath() const { return filePath; }

 private:
  bool SaveIfChanged();

  const std::string filePath;
  mutable std::mutex mutex;
  detail::RegistryTable table;
  bool unsaved = false;
  std::string lastError;
};

}  // namespace Quor::Platform
