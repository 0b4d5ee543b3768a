/*
 * Gives one basket its pictures and animation clocks. The constructor loads every image once, from
 * paths built out of the colour. StartCollect sets the catch clock to 0. Update, called once per
 * update with the colour's collected count, moves the catch clock forward and, once the need is
 * met, also the glow and the looping completion clock. Draw turns these tick clocks into frame
 * numbers at kFramesPerSecond and picks which pictures to draw.
 */
#include "game/board/Basket.h"

#include <algorithm>
#include <utility>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameSequence.h"
#include "game/app/FrameTime.h"

namespace {

// The frame an animation shows `ticks` after it began.
int32_t FrameAfter(int32_t ticks) { return ticks * CBasket::kFramesPerSecond / kTicksPerSecond; }

// The catch lasts as long as its 20 frames take at 25 a second, which is four fifths of a second
// in ticks. Integer division drops any remainder.
constexpr int32_t kCollectTicks = CBasket::kCollectFrameCount * kTicksPerSecond / CBasket::kFramesPerSecond;
// One round of the 50 completion frames lasts two seconds, and then the round starts over.
constexpr int32_t kCompleteTicks = CBasket::kCompleteFrameCount * kTicksPerSecond / CBasket::kFramesPerSecond;

// Frames past the end hold on the last picture, so frame 25 of 20 frames gives index 19. An empty
// sequence or a negative frame gives nullptr, which DrawIf skips.
Quor::DDImage* FrameAt(const std::vector<Quor::DDImage*>& frames, int32_t frame) {
  if (frames.empty() || frame < 0) return nullptr;
  return frames[std::min(static_cast<size_t>(frame), frames.size() - 1)];
}

void DrawIf(Quor::Graphics& g, Quor::DDImage* image, int32_t left, int32_t top) {
  if (image != nullptr) g.DrawImage(image, left, top);
}

}  // namespace

CBasket::CBasket(std::string basketColour, int32_t needed, const ImageGetter& getImage)
    : colour(std::move(basketColour)), need(needed) {
  // Without a getter, every image stays null and every sequence stays empty, so Draw draws
  // nothing.
  if (!getImage) return;
  const std::string base = "images/baskets/basket_" + colour;
  const std::string name = "basket_" + colour;
  overImage = getImage(base + "_over");
  levelOverImage = getImage(base + "_level_over");
  glassOverImage = getImage(base + "_glass_over");
  const auto sequence = [&](const std::string& suffix) {
    // For colour "red" and suffix "_collect" the pattern is
    // "images/baskets/basket_red_collect/basket_red_collect_%.4i".
    const std::string pattern = base + suffix + "/" + name + suffix + "_%.4i";
    return LoadFrameSequence(getImage, pattern.c_str(), 1, kCollectFrameCount);
  };
  // All three catch sequences have kCollectFrameCount frames, so Draw uses one frame number for
  // all of them.
  collectFrames = sequence("_collect");
  glassCollectFrames = sequence("_glass_collect");
  levelCollectFrames = sequence("_level_collect");
  bubbleFrames =
      LoadFrameSequence(getImage, "images/baskets/basket_bubbles/basket_bubbles_%.4i", 1, kBubbleFrameCount);
  completeFrames = LoadFrameSequence(getImage, "images/baskets/basket_complete/basket_complete_%.4i", 1,
                                     kCompleteFrameCount);
}

bool CBasket::Update(int32_t collected) {
  count = collected;
  // This runs before the need check, so a catch plays out in any basket. Once the clock reaches
  // kCollectTicks it drops back to -1 and Draw goes back to the still images.
  if (collectTicks >= 0 && ++collectTicks >= kCollectTicks) collectTicks = -1;
  // A colour the level does not ask for is never full: nothing to glow about.
  if (need <= 0 || count < need) return false;
  glowTicks = CountTick(glowTicks, kGlowTicks);
  // Wrapping to 0 makes the completion frames and the bubbles loop for as long as the basket stays
  // full.
  if (++completeTicks >= kCompleteTicks) completeTicks = 0;
  // std::exchange returns the old flag, so only the first full update returns true. Nothing here
  // clears isFull again, even if the count later falls below the need.
  return !std::exchange(isFull, true);
}

void CBasket::Draw(Quor::Graphics& g, int32_t left, int32_t top) const {
  // The level of collected balls behind the glass, the wicker in front; a catch swaps in its frames.
  const bool catching = collectTicks >= 0;
  const int32_t collectFrame = FrameAfter(collectTicks);
  // Layers are drawn back to front: the level, then the glass, then the wicker on top.
  DrawIf(g, catching ? FrameAt(levelCollectFrames, collectFrame) : levelOverImage, left, top);
  DrawIf(g, catching ? FrameAt(glassCollectFrames, collectFrame) : glassOverImage, left, top);
  DrawIf(g, catching ? FrameAt(collectFrames, collectFrame) : overImage, left, top);
  if (isFull) {
    // The bubbles run through their fewer frames in the time of the completion frames.
    const int32_t bubbleFrame =
        completeTicks * kFramesPerSecond * kBubbleFrameCount / (kTicksPerSecond * kCompleteFrameCount);
    DrawIf(g, FrameAt(bubbleFrames, bubbleFrame), left, top);
    DrawIf(g, FrameAt(completeFrames, FrameAfter(completeTicks)), left, top);
  }
}
