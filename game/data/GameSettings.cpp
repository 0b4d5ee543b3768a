/*
 * Turns a settings document into a CGameSettings by starting from the struct's defaults and
 * overwriting each root attribute it finds, clamped to a range with a warning where needed. The
 * children of an optional <map_setting> element become map markers, and each marker's level number
 * is parsed from its file name. LoadGameSettings adds file loading and falls back to all defaults
 * when the file cannot be read. FindMapMarker then searches the filled marker list.
 */
#include "game/data/GameSettings.h"

#include "game/data/AttributeReader.h"
#include "game/data/TextNumber.h"
#include "game/data/XmlDocument.h"

CGameSettings gGameSettings;

namespace {

// Chipmunk keeps this fraction of a body's velocity per second; beyond 1 bodies would speed up.
constexpr CValueRange<float> kFraction = {0.0f, 1.0f};
// Friction, bee speed multipliers and shield times only have to be non-negative; the upper bound
// is kAnyFloat's own maximum.
constexpr CValueRange<float> kNotNegative = {0.0f, kAnyFloat.max};
// A turning or flying speed of 0 would leave a brick or a spell icon on its way for ever.
constexpr CValueRange<float> kMovingSpeed = {0.01f, kAnyFloat.max};
// The hall of fame text shifts are kept within -800..800.
constexpr CValueRange<int> kTextShift = {-800, 800};

void ReadMapMarkers(const CXmlElement& mapSetting, const std::string& source, CGameSettings& settings,
                    std::vector<std::string>& warnings) {
  for (const CXmlElement& child : mapSetting.GetChildren()) {
    CAttributeReader reader(child, source + " <" + child.GetName() + ">", warnings);
    CMapMarker marker;
    reader.ReadText("xml", marker.xml);
    // Coordinates are read as whole numbers and stored as floats; a missing one leaves the
    // marker's default of 0.
    int position = 0;
    if (reader.ReadInt("x", position)) marker.x = static_cast<float>(position);
    position = 0;
    if (reader.ReadInt("y", position)) marker.y = static_cast<float>(position);
    // Called before the level check, so stray attributes are reported even for a marker that is
    // then skipped.
    reader.WarnUnread();
    const std::optional<int32_t> level = MapMarkerLevel(marker.xml);
    if (!level) {
      reader.Warn(reader.Quote("xml") + " names no level file; marker skipped");
      continue;
    }
    marker.level = *level;
    settings.map_markers.push_back(marker);
  }
}

}  // namespace

CGameSettings ReadGameSettings(const CXmlElement& root, const std::string& source,
                               std::vector<std::string>& warnings) {
  CGameSettings settings;
  CAttributeReader reader(root, source, warnings);
  reader.ReadFloat("damping", settings.damping, kFraction);
  reader.ReadFloat("friction", settings.friction, kNotNegative);
  reader.ReadFloat("elasticity", settings.elasticity, kFraction);
  reader.ReadFloat("brick_rot_speed", settings.brick_rot_speed, kMovingSpeed);
  reader.ReadFloat("fly_bee_min_speed_mult", settings.fly_bee_min_speed_mult, kNotNegative);
  reader.ReadFloat("fly_bee_max_speed_mult", settings.fly_bee_max_speed_mult, kNotNegative);
  reader.ReadFloat("fog_change_spell_fly_speed", settings.fog_change_spell_fly_speed, kMovingSpeed);
  reader.ReadFloat("skeleton_shield_time_min", settings.skeleton_shield_time_min, kNotNegative);
  reader.ReadFloat("skeleton_shield_time_max", settings.skeleton_shield_time_max, kNotNegative);
  reader.ReadInt("hall_of_fame_text_shift_gold", settings.hall_of_fame_text_shift_gold, kTextShift);
  reader.ReadInt("hall_of_fame_text_shift_silver", settings.hall_of_fame_text_shift_silver, kTextShift);
  reader.ReadInt("hall_of_fame_text_shift_bronze", settings.hall_of_fame_text_shift_bronze, kTextShift);
  // Covers only the root's attributes; the marker elements each get their own reader.
  reader.WarnUnread();
  if (const CXmlElement* mapSetting = root.FindChild("map_setting")) {
    ReadMapMarkers(*mapSetting, source, settings, warnings);
  }
  return settings;
}

CGameSettings LoadGameSettings(const std::string& path, std::vector<std::string>& warnings) {
  const std::optional<CXmlElement> root = LoadXmlFile(path);
  if (!root) {
    warnings.push_back(path + ": missing or not well-formed; every setting keeps its default");
    return {};
  }
  return ReadGameSettings(*root, path, warnings);
}

// Worked trace for "maps/level_07.xml": the first ".xml" is erased to give "maps/level_07", then
// everything through the last '_' goes, leaving "07", which TextToInt reads as 7. The value is
// returned whether or not the text was a whole number.
std::optional<int32_t> MapMarkerLevel(std::string_view xml) {
  std::string name(xml);
  const size_t extension = name.find(".xml");
  if (extension == std::string::npos) return std::nullopt;
  name.erase(extension, 4);
  const size_t underscore = name.rfind('_');
  if (underscore != std::string::npos) name.erase(0, underscore + 1);
  return TextToInt(name).value;
}

// Linear scan in file order, so when two markers share a level only the earlier one is ever
// returned.
const CMapMarker* FindMapMarker(const CGameSettings& settings, int32_t level) {
  for (const CMapMarker& marker : settings.map_markers) {
    if (marker.level == level) return &marker;
  }
  return nullptr;
}
