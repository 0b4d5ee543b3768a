/*
 * Turns game data values into JsonValue trees for the tool's output. Floats go through their
 * shortest round-trip text, Windows-1251 strings are converted to UTF-8, and empty optionals
 * become a default JsonValue. SettingsToJson uses these helpers to build one object with fixed
 * keys, including an array of map markers.
 */
#include "tools/zundo-tool/GameDataJson.h"

#include <charconv>
#include <cstdlib>

#include "framework/platform/Utf.h"
#include "game/data/Windows1251.h"

namespace ZundoTool {

Quor::JsonValue JsonFloat(float value) {
  char text[32];
  // For a float, to_chars writes the shortest text that reads back to the same float, and one byte
  // is kept free for the terminator. strtod then reads that text as a double, so 0.1f shows as 0.1
  // rather than 0.100000001490116.
  const std::to_chars_result written = std::to_chars(text, text + sizeof text - 1, value);
  *written.ptr = '\0';
  return Quor::JsonValue(std::strtod(text, nullptr));
}

Quor::JsonValue JsonText(const std::string& windows1251) {
  // The bytes are decoded as Windows-1251 into UTF-16, then re-encoded as UTF-8.
  return Quor::JsonValue(Quor::ToUtf8(Windows1251ToUtf16(windows1251)));
}

Quor::JsonValue JsonOptional(const std::optional<float>& value) {
  // An empty optional gives a default JsonValue, the same pattern as the other overloads.
  return value ? JsonFloat(*value) : Quor::JsonValue();
}

Quor::JsonValue JsonOptional(const std::optional<int32_t>& value) {
  return value ? Quor::JsonValue(*value) : Quor::JsonValue();
}

Quor::JsonValue JsonOptional(const std::optional<bool>& value) {
  return value ? Quor::JsonValue(*value) : Quor::JsonValue();
}

Quor::JsonValue JsonOptional(const std::optional<std::string>& value) {
  return value ? JsonText(*value) : Quor::JsonValue();
}

Quor::JsonValue JsonTextList(const std::vector<std::string>& texts) {
  Quor::JsonValue list = Quor::JsonValue::MakeArray();
  for (const std::string& text : texts) list.Push(JsonText(text));
  return list;
}

Quor::JsonValue SettingsToJson(const CGameSettings& settings) {
  Quor::JsonValue json = Quor::JsonValue::MakeObject();
  json["damping"] = JsonFloat(settings.damping);
  json["friction"] = JsonFloat(settings.friction);
  json["elasticity"] = JsonFloat(settings.elasticity);
  json["brick_rot_speed"] = JsonFloat(settings.brick_rot_speed);
  json["fly_bee_min_speed_mult"] = JsonFloat(settings.fly_bee_min_speed_mult);
  json["fly_bee_max_speed_mult"] = JsonFloat(settings.fly_bee_max_speed_mult);
  json["fog_change_spell_fly_speed"] = JsonFloat(settings.fog_change_spell_fly_speed);
  json["skeleton_shield_time_min"] = JsonFloat(settings.skeleton_shield_time_min);
  json["skeleton_shield_time_max"] = JsonFloat(settings.skeleton_shield_time_max);
  // These shifts are stored as JSON numbers directly, without the float conversion.
  json["hall_of_fame_text_shift_gold"] = settings.hall_of_fame_text_shift_gold;
  json["hall_of_fame_text_shift_silver"] = settings.hall_of_fame_text_shift_silver;
  json["hall_of_fame_text_shift_bronze"] = settings.hall_of_fame_text_shift_bronze;
  Quor::JsonValue& markers = json["map_markers"] = Quor::JsonValue::MakeArray();
  for (const CMapMarker& marker : settings.map_markers) {
    // Push returns a reference to the stored element, so each marker's fields are filled in place.
    Quor::JsonValue& entry = markers.Push(Quor::JsonValue::MakeObject());
    entry["xml"] = JsonText(marker.xml);
    entry["level"] = marker.level;
    entry["x"] = JsonFloat(marker.x);
    entry["y"] = JsonFloat(marker.y);
  }
  return json;
}

}  // namespace ZundoTool
