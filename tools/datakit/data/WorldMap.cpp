#include "tools/datakit/data/WorldMap.h"

#include "tools/datakit/core/Random.h"

namespace Datakit {

namespace {

std::vector<MapPoint> BuildMarkers() {
  constexpr int kRows = 5;
  constexpr int kPerRow = 7;
  constexpr int kRowY[kRows] = {455, 370, 285, 200, 115};
  Random wobble("world map trail");
  std::vector<MapPoint> markers;
  for (int row = 0; row < kRows; ++row) {
    for (int i = 0; i < kPerRow; ++i) {
      // Rows run left to right, then back, so the trail never jumps across the map.
      const int column = row % 2 == 0 ? i : kPerRow - 1 - i;
      const int x = 110 + column * 96 + wobble.Below(17) - 8;
      const int y = kRowY[row] + wobble.Below(23) - 11;
      markers.push_back({x, y});
    }
  }
  return markers;
}

}  // namespace

const std::vector<MapPoint>& MapMarkers() {
  static const std::vector<MapPoint> markers = BuildMarkers();
  return markers;
}

}  // namespace Datakit
