/*
 * Runs the opening story's three pictures on top of the shared story screen. Each tick fades the
 * second and third pictures in as the captions reach them, lets the curtain's opacity follow the
 * third picture's fade, eases the front layer's pan and steps the waterfall's frame clock.
 * Painting draws the first picture shifted by the pan, with the current waterfall frame added over
 * it, then the later pictures at their fade opacities. The curtain is drawn once the third picture
 * has begun. The dump reports the same tick state.
 */
#include "game/screens/StoryBoard.h"

#include <algorithm>
#include <cstdio>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameTime.h"

namespace {

constexpr const char* kFolder = "images/mainmenu/story_menuparts/";
constexpr int32_t kWaterfallTop = 181;
constexpr float kCurtainX = 381.0f;
constexpr float kCurtainY = 287.0f;
// The waterfall's frames come round again after this many ticks.
constexpr int32_t kWaterfallCycleTicks =
    CStoryBoard::kWaterfallFrames * kTicksPerSecond / CStoryBoard::kWaterfallFramesPerSecond;

}  // namespace

CStoryBoard::CStoryBoard(CBoardServices& boardServices, std::string path)
    : CStoryScreen(boardServices, std::move(path), "data/map.xml", false),
      pictures{CStoryPicture(boardServices, 1), CStoryPicture(boardServices, 2),
               CStoryPicture(boardServices, 3)},
      curtainAnim(std::string(kFolder) + "stoty_pic_03_curtain.anm"),
      curtainSheet(boardServices.GetImage(std::string(kFolder) + "stoty_pic_03_curtain")) {
  // Inside the constructor, the virtual call resolves to this class's GetKindName, since
  // CStoryBoard is the class being built.
  services.NoteScreenBuilt(GetKindName());
  char name[96];
  for (int32_t i = 0; i < kWaterfallFrames; ++i) {
    // `%.4i` pads the index to four digits, so frame 7 is named "…waterfall/waterfall_0007";
    // snprintf cuts the name short rather than overrun the 96 bytes.
    std::snprintf(name, sizeof name, "%swaterfall/waterfall_%.4i", kFolder, static_cast<int>(i));
    // A frame without an image stays null, and painting skips the waterfall on that frame.
    waterfallFrames[static_cast<size_t>(i)] = services.GetImage(name);
  }
  curtainAnim.SetPosition(kCurtainX, kCurtainY);
}

// panX never goes below 0, so the cast rounds down: a pan of 12.7 stands the front layer 12 pixels
// to the left.
int32_t CStoryBoard::FrontShift() const { return static_cast<int32_t>(panX); }

int32_t CStoryBoard::GetWaterfallFrame() const {
  // waterfallTicks stays below kWaterfallCycleTicks, so this integer result never reaches
  // kWaterfallFrames and always indexes waterfallFrames in range.
  return waterfallTicks * kWaterfallFramesPerSecond / kTicksPerSecond;
}

void CStoryBoard::TickPictures() {
  // The second picture starts fading in once the caption index passes 0, the third once it passes
  // 1; a fade that has not started does not count.
  const int32_t caption = GetCaptions().GetIndex();
  secondFade.Tick(caption > 0);
  thirdFade.Tick(caption > 1);
  curtainAnim.Advance();
  // The curtain hangs in the third picture and comes in with it.
  curtainAnim.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(thirdFade.GetOpacity() * 255.0f)});
  TickPan();
  waterfallTicks = (waterfallTicks + 1) % kWaterfallCycleTicks;
}

void CStoryBoard::TickPan() {
  // Below kPanSlowFrom the speed grows by kPanAcceleration pixels a second every second; from
  // there on it shrinks, clamped between kPanSlowest and kPanFastest.
  const float change = (panX < kPanSlowFrom ? kPanAcceleration : -kPanAcceleration) * kFrameTime;
  panSpeed = std::clamp(panSpeed + change, kPanSlowest, kPanFastest);
  // Once the pan reaches kPanEnd it stays there.
  panX = std::min(panX + panSpeed * kFrameTime, kPanEnd);
}

void CStoryBoard::PaintPictures(Quor::Graphics& g) {
  const float share = GetDrift();
  // The first picture is hidden for good once a later one is fully in.
  if (!secondFade.IsFull() && !thirdFade.IsFull()) {
    pictures[0].Draw(g, share, 1.0f, FrontShift());
    if (Quor::Image* water = waterfallFrames[static_cast<size_t>(GetWaterfallFrame())]) {
      // Additive drawing lets the waterfall brighten the picture under it; the normal mode is
      // restored so the later pictures blend as usual.
      g.SetDrawMode(Quor::Graphics::kDrawModeAdditive);
      // The waterfall is shifted by the same whole pixels as the front layer, so it moves with the
      // jungle.
      g.DrawImage(water, CStoryPicture::kLeft - FrontShift(), kWaterfallTop);
      g.SetDrawMode(Quor::Graphics::kDrawModeNormal);
    }
  }
  if (!thirdFade.IsFull()) pictures[1].Draw(g, share, secondFade.GetOpacity());
  pictures[2].Draw(g, share, thirdFade.GetOpacity());
  // The curtain's colour already carries the third picture's opacity, so it fades in with that
  // picture.
  if (thirdFade.IsStarted()) curtainAnim.Draw(g, curtainSheet);
}

void CStoryBoard::DumpPictures(Quor::JsonValue& board) const {
  board["secondPictureFade"] = static_cast<double>(secondFade.GetOpacity());
  board["thirdPictureFade"] = static_cast<double>(thirdFade.GetOpacity());
  board["panX"] = static_cast<double>(panX);
  board["waterfallFrame"] = GetWaterfallFrame();
}
