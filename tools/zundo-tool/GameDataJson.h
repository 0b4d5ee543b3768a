#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/data/GameSettings.h"

namespace ZundoTool {

// A 32-bit float as its shortest exact decimal, so 0.4f prints as 0.4.
Quor::JsonValue JsonFloat(float value);
// Text from a data file (Windows-1251) as UTF-8.
Quor::JsonValue JsonText(const std::string& windows1251);
// The value, or null when absent.
template <typename T, typename Convert>
Quor::JsonValue JsonOptional(const std::optional<T>& value, Convert convert) {
  return value ? Quor::JsonValue(convert(*value)) : Quor::JsonValue();
}
Quor::JsonValue JsonWarnings(const std::vector<std::string>& warnings);

Quor::JsonValue SettingsToJson(const CGameSettings& settings);

}  // namespace ZundoTool
