#pragma once

#include <array>
#include <deque>
#include <memory>

#include "framework/widgets/ButtonWidget.h"
#include "game/screens/BaseBoard.h"
#include "render/animation/SpriteAnimation.h"

// The first screen: the makers' logos one after another, then the loading picture whose bar fills
// while the loading thread preloads the pictures, a flash when it is full, and a button that leads
// on to the main menu. It never leaves without that button press.
class CLoadScreen : public CBaseBoard {
 public:
  static constexpr int32_t kContinueButtonId = 1;
  static constexpr int32_t kButtonFrameCount = 30;
  // Pictures the loading thread was once expected to preload, for when it has not said how many.
  static constexpr int32_t kExpectedPictures = 4446;

  CLoadScreen(CBoardServices& boardServices, std::string path);
  ~CLoadScreen() override;

  void OnActivated() override {}
  const char* GetKindName() const override { return "loadscreen"; }
  void DumpState(Quor::JsonValue& board) const override;

  // The loading work is over; the screen finishes its own animation before it moves on.
  void OnLoadingFinished() { loadingDone = true; }

  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void PaintOverlay(Quor::Graphics& g) override;
  void ButtonReleased(int32_t id) override;
  void ButtonHoverStart(int32_t id) override;

 private:
  void TickLogos();
  void TickCompletion();
  void TickFlash();
  bool FlashFinished() const { return completeStarted && !flashRising && !flashFalling; }
  Quor::Image* Picture(const std::string& path) const;
  double BarShare() const;
  void DrawBarProgress(Quor::Graphics& g) const;

  bool loadingDone = false;
  float blackAlpha = 255;
  int32_t logoDirection = -1;
  // Ticks the current logo has stood uncovered.
  int32_t logoHoldTicks = 0;
  Quor::Image* background = nullptr;
  Quor::Image* bar = nullptr;
  Quor::Image* barProgress = nullptr;
  Quor::Image* barTop = nullptr;
  Quor::Image* barText = nullptr;
  Quor::Image* currentLogo = nullptr;
  std::deque<Quor::Image*> logoQueue;
  bool logosDone = false;
  bool completeStarted = false;
  float flashAlpha = 0;
  bool flashRising = false;
  bool flashFalling = false;
  // Ticks the flash still holds at full brightness before it falls.
  int32_t flashHoldTicks = 0;
  Quor::CSpriteAnimation titleAnim;
  Quor::Image* titleSheet = nullptr;
  std::unique_ptr<Quor::ButtonWidget> continueButton;
  bool continuePressed = false;
  std::array<Quor::Image*, kButtonFrameCount> buttonFrames{};
  // Ticks into the button's animation; below 0 until it starts.
  int32_t buttonTicks = -1;
  float textAlpha = 1.0f;
  bool switching = false;
};
