#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/app/ImageGetter.h"
#include "game/screens/MapPoints.h"

namespace Quor {
class DDImage;
class Graphics;
}  // namespace Quor

// The pictures of a numbered sequence, one slot per number; a missing picture keeps its slot, empty,
// so that the sequence keeps its timing.
std::vector<Quor::DDImage*> LoadFrameSlots(const ImageGetter& getImage, const char* pattern, int32_t first,
                                           int32_t last);

// The wooden arrow over the level to play next. It bobs through its frames all the time; after a win
// that opened a new level it travels there in a straight line at a steady speed.
class CMapArrow {
 public:
  static constexpr int32_t kFrames = 20;
  static constexpr int32_t kFramesPerSecond = 25;
  // Its picture's corner stands this far up and left of the point it marks.
  static constexpr float kOffset = -45.0f;
  // 150 pixels a second.
  static constexpr float kStep = 1.5f;

  void Load(const ImageGetter& getImage);
  // On the point at once, with nowhere to travel.
  void PlaceOn(float pointX, float pointY);
  void TravelTo(float pointX, float pointY);
  void TickFrames();
  // One step towards the target, onto it when closer than a step.
  void Travel();
  bool HasArrived() const { return x == targetX && y == targetY; }
  void Draw(Quor::Graphics& g) const;

  float GetX() const { return x; }
  float GetY() const { return y; }
  float GetTargetX() const { return targetX; }
  float GetTargetY() const { return targetY; }
  int32_t GetFrame() const { return frameTicks * kFramesPerSecond / kTicksPerSecond; }

 private:
  static constexpr int32_t kLoopTicks = kFrames * kTicksPerSecond / kFramesPerSecond;

  std::vector<Quor::DDImage*> frames;
  int32_t frameTicks = 0;
  float x = 0;
  float y = 0;
  float targetX = 0;
  float targetY = 0;
};

// The burst of a level's medal over its point after the level was won: a star of the medal's metal that
// plays once. Only one plays at a time.
class CMapStar {
 public:
  static constexpr int32_t kFrames = 50;
  // 37.5 frames a second: 3 frames every 8 ticks.
  static constexpr int32_t kFramesPerEightTicks = 3;
  static constexpr const char* kSound = "sounds/interface/047_map_star";

  void Load(const ImageGetter& getImage);
  // A medal of None starts nothing.
  void Start(MapMedal starMedal, float centreX, float centreY);
  // No star, and no place for one.
  void Stop() { Start(MapMedal::None, 0, 0); }
  bool IsRunning() const { return medal != MapMedal::None && frameTicks * kFramesPerEightTicks < kFrames * 8; }
  // One tick of a running star; true on the tick it begins, when its sound is due.
  bool Advance();
  void Draw(Quor::Graphics& g) const;

  MapMedal GetMedal() const { return medal; }
  int32_t GetFrame() const { return frameTicks * kFramesPerEightTicks / 8; }
  float GetX() const { return x; }
  float GetY() const { return y; }

 private:
  // Gold, silver, bronze.
  std::array<std::vector<Quor::DDImage*>, 3> frames;
  MapMedal medal = MapMedal::None;
  int32_t frameTicks = 0;
  float x = 0;
  float y = 0;
};
