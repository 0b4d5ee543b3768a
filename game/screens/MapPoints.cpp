/*
 * Turns the settings' map markers and the player's profile into world-map points, decides how each
 * point looks against the frontier level, and loads the pictures for every look. ReadMapPoints
 * pairs each marker with its boss flag and best medal, ReadFrontierLevel reads the frontier from
 * the current level file, and LookOf combines the two; CMapPointImages then maps a look plus hover
 * and press state to a picture. kLookTable is indexed by MapPointLook values, so its rows must
 * stay in the enum's order. Without a profile store there are no medals and the frontier is 1.
 */
#include "game/screens/MapPoints.h"

#include <algorithm>
#include <limits>

#include "game/app/BossLevels.h"
#include "game/data/GameSettings.h"
#include "game/players/ProfileManager.h"

namespace {

constexpr const char* kFolder = "images/mainmenu/worldmap_menuparts/";

// A look's name for the state dump and the base file name of its picture under kFolder.
struct LookEntry {
  const char* name;
  const char* image;
};

// By MapPointLook.
constexpr std::array<LookEntry, 8> kLookTable = {{
    {"closed", "point_closed"},
    {"frontier", "point_active"},
    {"frontier_boss", "point_red"},
    {"gold", "point_gold"},
    {"silver", "point_silver"},
    {"bronze", "point_bronze"},
    {"empty", "point_empty"},
    {"boss", "point_red"},
}};

// Relies on the enum's values 0..7 being the table's row numbers.
size_t IndexOf(MapPointLook look) { return static_cast<size_t>(look); }

}  // namespace

// Checked best first, so a level holding gold and bronze reports gold.
MapMedal BestLevelMedal(const CProfileManager* profiles, int32_t level) {
  if (profiles == nullptr) return MapMedal::None;
  const std::set<std::string> marks = profiles->GetLevelMedals(level);
  if (marks.contains(kLevelMedalIds[0])) return MapMedal::Gold;
  if (marks.contains(kLevelMedalIds[1])) return MapMedal::Silver;
  if (marks.contains(kLevelMedalIds[2])) return MapMedal::Bronze;
  return MapMedal::None;
}

// gBossLevels decides the boss flag; the medal is read once per marker.
std::vector<CMapPoint> ReadMapPoints(const CGameSettings& settings, const CProfileManager* profiles) {
  std::vector<CMapPoint> points;
  points.reserve(settings.map_markers.size());
  for (const CMapMarker& marker : settings.map_markers) {
    points.push_back({marker.level, marker.x, marker.y, gBossLevels.contains(marker.level),
                      BestLevelMedal(profiles, marker.level)});
  }
  return points;
}

// value_or(1) covers a file name that yields no number.
int32_t ReadFrontierLevel(const CProfileManager* profiles) {
  if (profiles == nullptr) return 1;
  const int32_t level = MapMarkerLevel(profiles->GetCurrentLevelFile()).value_or(1);
  // A value of -3 becomes 0, and the top is held one below the maximum so frontier + 1 cannot
  // overflow.
  return std::clamp(level, 0, std::numeric_limits<int32_t>::max() - 1);
}

MapPointLook CompletedLook(const CMapPoint& point) {
  // Checked before the medal, so a won boss level always shows the boss look.
  if (point.boss) return MapPointLook::Boss;
  switch (point.medal) {
    case MapMedal::Gold: return MapPointLook::Gold;
    case MapMedal::Silver: return MapPointLook::Silver;
    case MapMedal::Bronze: return MapPointLook::Bronze;
    case MapMedal::None: break;
  }
  return MapPointLook::Empty;
}

MapPointLook FrontierLook(const CMapPoint& point) {
  return point.boss ? MapPointLook::FrontierBoss : MapPointLook::Frontier;
}

// With frontier 5, level 3 is completed, level 5 is the frontier and level 7 is closed.
MapPointLook LookOf(const CMapPoint& point, int32_t frontier) {
  if (point.level < frontier) return CompletedLook(point);
  if (point.level == frontier) return FrontierLook(point);
  return MapPointLook::Closed;
}

const char* LookName(MapPointLook look) { return kLookTable[IndexOf(look)].name; }

const char* MedalName(MapMedal medal) {
  switch (medal) {
    case MapMedal::Gold: return "gold";
    case MapMedal::Silver: return "silver";
    case MapMedal::Bronze: return "bronze";
    case MapMedal::None: break;
  }
  return "none";
}

// Each look loads base, base + "_over" and base + "_down"; FrontierBoss and Boss both use
// "point_red", so those names are fetched twice.
void CMapPointImages::Load(const ImageGetter& getImage) {
  for (size_t look = 0; look < kLookTable.size(); ++look) {
    const std::string base = std::string(kFolder) + kLookTable[look].image;
    Quor::DDImage* normal = getImage(base);
    // A closed point does not answer the mouse, so it has no other forms.
    if (static_cast<MapPointLook>(look) == MapPointLook::Closed) {
      images[look] = {normal, normal, normal};
    } else {
      images[look] = {normal, getImage(base + "_over"), getImage(base + "_down")};
    }
  }
}

// Without hover the normal form is returned even while pressed; pressed counts only together with
// hover.
Quor::DDImage* CMapPointImages::Get(MapPointLook look, bool hovered, bool pressed) const {
  const std::array<Quor::DDImage*, 3>& forms = images[IndexOf(look)];
  if (!hovered) return forms[0];
  return pressed ? forms[2] : forms[1];
}
