#pragma once

#include <vector>

namespace Datakit {

struct MapPoint {
  int x = 0;
  int y = 0;
};

// The centres of the 35 level points on the 800 x 600 world map, level 1 first: a trail winding over
// five rows of islands, clear of the frame's score plate at the bottom. The settings file and the
// painted map both use it, so points always sit on land.
const std::vector<MapPoint>& MapMarkers();

}  // namespace Datakit
