#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/XmlElement.h"

// One level marker of the world map.
struct CMapMarker {
  // The level file name as the settings file writes it, e.g. "level_12.xml".
  std::string xml;
  // The level number taken from `xml`.
  int32_t level = 0;
  // Position on the map picture, in pixels.
  float x = 0.0f;
  float y = 0.0f;
};

// The game's global tuning values from "data/gameSettings.xml", read once at start-up. Field names
// follow the file's attribute names.
struct CGameSettings {
  float damping = 0.4f;
  float friction = 10.0f;
  float elasticity = 0.0f;
  float brick_rot_speed = 1.0f;
  float fly_bee_min_speed_mult = 1.0f;
  float fly_bee_max_speed_mult = 1.3f;
  float fog_change_spell_fly_speed = 0.3f;
  float skeleton_shield_time_min = 8.0f;
  float skeleton_shield_time_max = 16.0f;
  int32_t hall_of_fame_text_shift_gold = 0;
  int32_t hall_of_fame_text_shift_silver = 0;
  int32_t hall_of_fame_text_shift_bronze = 0;
  // In file order.
  std::vector<CMapMarker> map_markers;
};

// The record every board reads; the game application fills it from "data/gameSettings.xml" at start-up.
extern CGameSettings gGameSettings;

// The settings a document gives: the defaults overwritten by every attribute present. Values the game
// cannot work with (a physics constant that would make the world blow up, a speed that never arrives)
// are clamped, markers without a level number skipped, each with a warning that names `source`.
CGameSettings ReadGameSettings(const CXmlElement& root, const std::string& source,
                               std::vector<std::string>& warnings);
// The settings from a file; the defaults (with a warning) when it is missing or not well-formed.
CGameSettings LoadGameSettings(const std::string& path, std::vector<std::string>& warnings);

// The level number a marker's file name gives ("level_12.xml" gives 12: the first ".xml" removed,
// then everything up to the last '_'); none when the name holds no ".xml".
std::optional<int32_t> MapMarkerLevel(std::string_view xml);
// The first marker of that level, or null.
const CMapMarker* FindMapMarker(const CGameSettings& settings, int32_t level);
