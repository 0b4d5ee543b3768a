#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/screens/StoryScreen.h"
#include "render/animation/SpriteAnimation.h"

// The opening story, shown once to a player who has not yet passed the first level: the jungle with
// its waterfall while the view pans along it, then two more pictures fading in with the second and
// third captions, the last with a swaying curtain. It leads to the world map.
class CStoryBoard : public CStoryScreen {
 public:
  static constexpr int32_t kWaterfallFrames = 21;
  static constexpr int32_t kWaterfallFramesPerSecond = 25;
  // The front layer pans up to this far; the pan slows down from kPanSlowFrom on.
  static constexpr float kPanEnd = 180.0f;
  static constexpr float kPanSlowFrom = 160.0f;
  // Pixels a second, changing by kPanAcceleration every second.
  static constexpr float kPanSlowest = 0.5f;
  static constexpr float kPanFastest = 10.0f;
  static constexpr float kPanAcceleration = 3.0f;

  CStoryBoard(CBoardServices& boardServices, std::string path);

  const char* GetKindName() const override { return "start_story"; }

  float GetPanX() const { return panX; }
  float GetSecondFade() const { return secondFade.GetOpacity(); }
  float GetThirdFade() const { return thirdFade.GetOpacity(); }
  int32_t GetWaterfallFrame() const;

 protected:
  void TickPictures() override;
  void PaintPictures(Quor::Graphics& g) override;
  void DumpPictures(Quor::JsonValue& board) const override;

 private:
  void TickPan();
  // The pan in whole pixels, where the front layer and its waterfall stand.
  int32_t FrontShift() const;

  std::array<CStoryPicture, 3> pictures;
  CPictureFade secondFade;
  CPictureFade thirdFade;
  float panX = 0;
  float panSpeed = kPanSlowest;
  std::array<Quor::Image*, kWaterfallFrames> waterfallFrames{};
  int32_t waterfallTicks = 0;
  Quor::CSpriteAnimation curtainAnim;
  Quor::Image* curtainSheet = nullptr;
};
