/*
 * Loads the numbered frame sequences for the world-map arrow and the medal star, then moves and
 * draws them tick by tick. The arrow is set with PlaceOn or sent with TravelTo; each tick Travel
 * walks it a fixed step towards its target while TickFrames loops its frame counter, which
 * GetFrame turns into a frame index. The star is armed by Start with a medal and a centre, and
 * counts ticks in Advance until IsRunning turns false. Both look their frames up through FrameAt,
 * so until Load has run, or where a picture is missing, nothing is drawn.
 */
#include "game/screens/MapMotion.h"

#include <cmath>
#include <cstdio>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"

namespace {

constexpr const char* kArrowPattern = "images/mainmenu/worldmap_menuparts/arrow/map_arrow_%.4i";
// Rows in gold, silver, bronze order, matching the frames array that StarIndex indexes (Gold maps
// to 0).
constexpr std::array<const char*, 3> kStarPatterns = {
    "images/mainmenu/worldmap_menuparts/gold_star_animation/gold_star_%.4i",
    "images/mainmenu/worldmap_menuparts/silver_star_animation/silver_star_%.4i",
    "images/mainmenu/worldmap_menuparts/bronze_star_animation/bronze_star_%.4i",
};

// Gold, silver and bronze by their place in the star table.
size_t StarIndex(MapMedal medal) { return static_cast<size_t>(medal) - static_cast<size_t>(MapMedal::Gold); }

// An index below zero or past the loaded slots gives null instead of reading out of range, and
// every caller draws nothing on null.
Quor::DDImage* FrameAt(const std::vector<Quor::DDImage*>& frames, int32_t frame) {
  return frame >= 0 && static_cast<size_t>(frame) < frames.size() ? frames[static_cast<size_t>(frame)] : nullptr;
}

}  // namespace

// Frames first..last inclusive, so 1..20 gives 20 slots with slot i holding number first+i; with
// last below first the vector is empty. With a "%.4i" pattern, frame 7 fills in "0007".
std::vector<Quor::DDImage*> LoadFrameSlots(const ImageGetter& getImage, const char* pattern, int32_t first,
                                           int32_t last) {
  std::vector<Quor::DDImage*> frames;
  char path[256];
  for (int32_t frame = first; frame <= last; ++frame) {
    // A path longer than the buffer is cut short by snprintf rather than overflowing.
    std::snprintf(path, sizeof path, pattern, static_cast<int>(frame));
    frames.push_back(getImage(path));
  }
  return frames;
}

void CMapArrow::Load(const ImageGetter& getImage) { frames = LoadFrameSlots(getImage, kArrowPattern, 1, kFrames); }

void CMapArrow::PlaceOn(float pointX, float pointY) {
  x = targetX = pointX + kOffset;
  y = targetY = pointY + kOffset;
}

void CMapArrow::TravelTo(float pointX, float pointY) {
  targetX = pointX + kOffset;
  targetY = pointY + kOffset;
}

// Wraps at kLoopTicks, the ticks that kFrames frames take at kFramesPerSecond, so GetFrame stays
// below kFrames.
void CMapArrow::TickFrames() { frameTicks = (frameTicks + 1) % kLoopTicks; }

// Moves kStep along the unit direction: from (0,0) towards (3,4) the distance is 5, so one step
// lands on (0.9,1.2).
void CMapArrow::Travel() {
  const float dx = targetX - x;
  const float dy = targetY - y;
  const float distance = std::hypot(dx, dy);
  // Snapping onto the target makes HasArrived's exact comparison come true, and keeps a zero
  // distance from being divided by.
  if (distance < kStep) {
    x = targetX;
    y = targetY;
    return;
  }
  x += dx / distance * kStep;
  y += dy / distance * kStep;
}

void CMapArrow::Draw(Quor::Graphics& g) const {
  if (Quor::DDImage* frame = FrameAt(frames, GetFrame())) g.DrawImageF(frame, x, y);
}

void CMapStar::Load(const ImageGetter& getImage) {
  for (size_t star = 0; star < kStarPatterns.size(); ++star) {
    frames[star] = LoadFrameSlots(getImage, kStarPatterns[star], 1, kFrames);
  }
}

// Resetting frameTicks lets Advance report the start again; a medal of None leaves IsRunning
// false.
void CMapStar::Start(MapMedal starMedal, float centreX, float centreY) {
  medal = starMedal;
  frameTicks = 0;
  x = centreX;
  y = centreY;
}

// Runs while frameTicks*3 < 400: ticks 0..133, the last giving frame 133*3/8 = 49, the final slot.
bool CMapStar::Advance() {
  if (!IsRunning()) return false;
  const bool starting = frameTicks == 0;
  ++frameTicks;
  return starting;
}

void CMapStar::Draw(Quor::Graphics& g) const {
  if (!IsRunning()) return;
  // The centre comes from the frame's own size, so each frame is drawn centred on the point.
  Quor::DDImage* frame = FrameAt(frames[StarIndex(medal)], GetFrame());
  if (frame == nullptr) return;
  g.DrawImageF(frame, x - static_cast<float>(frame->GetWidth()) / 2.0f,
               y - static_cast<float>(frame->GetHeight()) / 2.0f);
}
