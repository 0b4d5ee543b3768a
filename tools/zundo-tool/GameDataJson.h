#pragma once

#include <cstdint>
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
Quor::JsonValue JsonOptional(const std::optional<float>& value);
Quor::JsonValue JsonOptional(const std::optional<int32_t>& value);
Quor::JsonValue JsonOptional(const std::optional<bool>& value);
Quor::JsonValue JsonOptional(const std::optional<std::string>& value);
// Texts from data files (warnings quote them) as a list of UTF-8 strings.
Quor::JsonValue JsonTextList(const std::vector<std::string>& texts);

Quor::JsonValue SettingsToJson(const CGameSettings& settings);

}  // namespace ZundoTool
