#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/app/ImageGetter.h"

namespace Quor {
class DDImage;
}

class CProfileManager;
struct CGameSettings;

// The best level medal a completed level holds.
enum class MapMedal { None, Gold, Silver, Bronze };

// How a point of the world map looks, by where its level stands against the player's frontier.
enum class MapPointLook { Closed, Frontier, FrontierBoss, Gold, Silver, Bronze, Empty, Boss };

// One level point of the map, with what the player's profile says about the level.
struct CMapPoint {
  int32_t level = 0;
  // The centre of the point.
  float x = 0;
  float y = 0;
  bool boss = false;
  MapMedal medal = MapMedal::None;
};

// The level medal ids, best first.
inline constexpr std::array<const char*, 3> kLevelMedalIds = {"award_level_gold", "award_level_silver",
                                                               "award_level_bronze"};

// The best level medal of a level (gold before silver before bronze); none without a players' store.
MapMedal BestLevelMedal(const CProfileManager* profiles, int32_t level);
// One point per marker of the settings, in table order, with the boss levels and the medals as they
// stand now.
std::vector<CMapPoint> ReadMapPoints(const CGameSettings& settings, const CProfileManager* profiles);
// The player's frontier: the number in the current level file (the text after its last '_', ".xml"
// removed); level 1 without a players' store. Never below 0, never so high that the level after it
// cannot be counted.
int32_t ReadFrontierLevel(const CProfileManager* profiles);

// Levels below the frontier are completed, the frontier waits to be played, the rest is closed.
MapPointLook LookOf(const CMapPoint& point, int32_t frontier);
// The look a completed point of that medal has; a boss level shows its own colour whatever it holds.
MapPointLook CompletedLook(const CMapPoint& point);
// The frontier's look for the point's level.
MapPointLook FrontierLook(const CMapPoint& point);
// The names the state dump gives.
const char* LookName(MapPointLook look);
const char* MedalName(MapMedal medal);

// The pictures of every look, in its normal, pointed-at and pressed forms; a closed point has one
// picture for all three. A missing picture is null and draws nothing.
class CMapPointImages {
 public:
  void Load(const ImageGetter& getImage);
  Quor::DDImage* Get(MapPointLook look, bool hovered, bool pressed) const;

 private:
  static constexpr size_t kLooks = 8;
  // Normal, over, down.
  std::array<std::array<Quor::DDImage*, 3>, kLooks> images{};
};
