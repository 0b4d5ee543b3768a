// The user's settings, kept in the per-user store under "SOFTWARE\" + the registry key.

#include <algorithm>
#include <cmath>

#include "framework/app/QuorAppBase.h"
#include "framework/app/automation/Trace.h"

namespace Quor {

using Platform::RegistryValue;

namespace {

constexpr int32_t kMaxVolumePercent = 100;
// Only "muted or not" is ever stored; a larger count would take as many unmutes to hear anything again.
constexpr int32_t kMaxStoredMuteCount = 1;
// Desktop coordinates fit in 16 bits on every window system the game runs on; a position beyond came from
// a damaged file.
constexpr int32_t kMaxWindowCoordinate = 32767;

// A value name with backslashes names a subkey path; the value is the part after the last one.
void SplitValueName(const std::string& registryKey, const std::string& valueName, std::string& key,
                    std::string& name) {
  key = "SOFTWARE\\" + registryKey;
  const size_t slash = valueName.rfind('\\');
  if (slash == std::string::npos) {
    name = valueName;
    return;
  }
  key += "\\" + valueName.substr(0, slash);
  name = valueName.substr(slash + 1);
}

}  // namespace

bool QuorAppBase::RegistryWriteValue(const std::string& valueName, const RegistryValue& value) {
  if (registryKey.empty() || !platform.registry) return false;
  std::string key;
  std::string name;
  SplitValueName(registryKey, valueName, key, name);
  return platform.registry->Write(key, name, value);
}

bool QuorAppBase::RegistryWriteInt(const std::string& valueName, int32_t value) {
  return RegistryWriteValue(valueName, RegistryValue::FromDWord(static_cast<uint32_t>(value)));
}

bool QuorAppBase::RegistryWriteBool(const std::string& valueName, bool value) {
  return RegistryWriteValue(valueName, RegistryValue::FromDWord(value ? 1 : 0));
}

bool QuorAppBase::RegistryWriteString(const std::string& valueName, const std::string& value) {
  return RegistryWriteValue(valueName, RegistryValue::FromString(value));
}

bool QuorAppBase::RegistryRead(const std::string& valueName, RegistryValue& out) const {
  if (registryKey.empty() || !platform.registry) return false;
  std::string key;
  std::string name;
  SplitValueName(registryKey, valueName, key, name);
  const std::optional<RegistryValue> value = platform.registry->Read(key, name);
  if (!value) return false;
  out = *value;
  return true;
}

bool QuorAppBase::RegistryReadInt(const std::string& valueName, int32_t& out) const {
  RegistryValue value;
  if (!RegistryRead(valueName, value)) return false;
  const std::optional<uint32_t> number = value.AsDWord();
  if (!number) return false;
  out = static_cast<int32_t>(*number);
  return true;
}

bool QuorAppBase::RegistryReadBool(const std::string& valueName, bool& out) const {
  int32_t number = 0;
  if (!RegistryReadInt(valueName, number)) return false;
  out = number != 0;
  return true;
}

bool QuorAppBase::RegistryEraseValue(const std::string& valueName) {
  if (registryKey.empty() || !platform.registry) return false;
  std::string key;
  std::string name;
  SplitValueName(registryKey, valueName, key, name);
  return platform.registry->Erase(key, name);
}

void QuorAppBase::LoadSettings() {
  settingsLoaded = true;
  const auto overriddenKey = strings.find("RegistryKey");
  if (overriddenKey != strings.end()) {
    registryKey.clear();
    for (const char16_t unit : overriddenKey->second) registryKey += static_cast<char>(unit < 0x80 ? unit : '_');
  }
  // The file may have been damaged or edited by hand: numbers are brought into the range the code works
  // with, and a flag other than 0 or 1 keeps the default.
  const auto readInRange = [this](const char* name, int32_t low, int32_t high, int32_t& out) {
    int32_t number = 0;
    if (!RegistryReadInt(name, number)) return false;
    out = std::clamp(number, low, high);
    return true;
  };
  const auto readFlag = [this](const char* name, bool& out) {
    int32_t number = 0;
    if (!RegistryReadInt(name, number) || (number != 0 && number != 1)) return false;
    out = number == 1;
    return true;
  };
  int32_t number = 0;
  bool flag = false;
  if (readInRange("MusicVolume", 0, kMaxVolumePercent, number)) musicLevel = number / 100.0;
  if (readInRange("SfxVolume", 0, kMaxVolumePercent, number)) soundLevel = number / 100.0;
  readInRange("Muted", 0, kMaxStoredMuteCount, muteCount);
  if (readFlag("ScreenMode", flag)) windowed = !flag;
  readInRange("PreferredX", -kMaxWindowCoordinate - 1, kMaxWindowCoordinate, preferredX);
  readInRange("PreferredY", -kMaxWindowCoordinate - 1, kMaxWindowCoordinate, preferredY);
  if (readFlag("CustomCursors", flag)) SetCustomCursors(flag);
  readFlag("WaitForVSync", waitForVSync);
  if (readFlag("InProgress", flag)) lastRunClean = !flag;
  if (!screensaverMode) RegistryWriteInt("InProgress", 1);
}

void QuorAppBase::SaveSettings() {
  // Every value is written even when an earlier one failed.
  bool saved = true;
  saved &= RegistryWriteInt("MusicVolume", static_cast<int32_t>(std::lround(musicLevel * 100)));
  saved &= RegistryWriteInt("SfxVolume", static_cast<int32_t>(std::lround(soundLevel * 100)));
  saved &= RegistryWriteInt("Muted", muteCount - autoMuteCount > 0 ? 1 : 0);
  saved &= RegistryWriteInt("ScreenMode", windowed ? 0 : 1);
  saved &= RegistryWriteInt("PreferredX", preferredX);
  saved &= RegistryWriteInt("PreferredY", preferredY);
  saved &= RegistryWriteBool("CustomCursors", customCursors);
  saved &= RegistryWriteInt("InProgress", 0);
  saved &= RegistryWriteBool("WaitForVSync", waitForVSync);
  JsonValue fields = JsonValue::MakeObject();
  fields["what"] = JsonValue("settings");
  fields["ok"] = JsonValue(saved);
  Trace::Event("save", fields);
}

}  // namespace Quor
