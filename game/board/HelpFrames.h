#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/FrameTime.h"
#include "game/app/ImageGetter.h"

namespace Quor {
class Font;
class Graphics;
}  // namespace Quor

// The paper tip of the play picture: one text that shows for a few seconds, fading in and out.
// Its clocks count ticks of real time.
class CTipPanel {
 public:
  static constexpr int32_t kShowTicks = TicksFromSeconds(4.0f);
  // A fade in or out takes half a second.
  static constexpr int32_t kFadeTicks = TicksFromSeconds(0.5f);

  // A held tip stays until another one takes its place.
  void Show(std::u16string text, int32_t atX, int32_t atY, bool held = false);
  // One tick; true when the tip starts to show (the moment for its paper sound).
  bool Update();

  // 0 (hidden) .. 1 (fully shown).
  float GetAlpha() const { return static_cast<float>(fadeTicks) / kFadeTicks; }
  const std::u16string& GetText() const { return text; }
  int32_t GetX() const { return x; }
  int32_t GetY() const { return y; }

 private:
  std::u16string text;
  int32_t x = 0;
  int32_t y = 0;
  // Ticks since the tip was asked for; the panel is idle past its showing time.
  int32_t shownFor = kShowTicks;
  // How far the fade has come, 0 (hidden) .. kFadeTicks (fully shown).
  int32_t fadeTicks = 0;
  bool held = false;
};

// Which lesson hint stands over the field in the overlay, and where its arrow points.
struct CLessonHint {
  int32_t textId = 0;
  int32_t frameX = 0;
  int32_t frameY = 0;
  int32_t arrowX = 0;
  int32_t arrowY = 0;
};

// The hint of a lesson step of the first level; none (text 0) for steps without one.
CLessonHint LessonHintFor(const std::string& tutorialStep);

// What the help frames need from the game.
struct CHelpLook {
  Quor::Font* font = nullptr;
  std::function<std::u16string(int32_t id)> text;
  std::function<void(const std::string& path)> playSoundFile;
};

// The board's help: the paper tip during play and the lesson hints with their pointing arrow in the
// overlay, both drawn in the paper help frame.
class CHelpFrames {
 public:
  static constexpr int32_t kArrowFrames = 20;
  static constexpr int32_t kArrowFramesPerSecond = 25;
  // The arrow's frames take this many ticks round.
  static constexpr int32_t kArrowCycleTicks = kArrowFrames * kTicksPerSecond / kArrowFramesPerSecond;

  CHelpFrames(CHelpLook look, const ImageGetter& getImage);

  void ShowTip(int32_t textId, int32_t atX, int32_t atY, bool held = false);
  // One tick, with the lesson step the board is in.
  void Update(const std::string& tutorialStep);

  void DrawTip(Quor::Graphics& g) const;
  void DrawOverlay(Quor::Graphics& g) const;
  void Dump(Quor::JsonValue& out) const;

 private:
  void DrawFramed(Quor::Graphics& g, const std::u16string& words, int32_t atX, int32_t atY,
                  float opacity) const;

  CHelpLook look;
  Quor::DDImage* frame = nullptr;
  std::vector<Quor::DDImage*> arrowFrames;
  CTipPanel tip;
  CLessonHint hint;
  // The hint fades in when its step begins, like the tip: 0 .. CTipPanel::kFadeTicks.
  int32_t hintFadeTicks = 0;
  // 0 .. kArrowCycleTicks - 1.
  int32_t arrowTicks = 0;
};

// The tips a newcomer gets during play on the first levels, each at most once a level: how to
// steer the balls when the first one falls, what coins are for when the first one appears, and
// where the lives are when the first one goes.
class CPlayTips {
 public:
  enum class Moment { FirstBall, FirstCoin, FirstLifeLost };
  static constexpr int32_t kLastLevelWithTips = 5;

  // On for an adventure level up to the fifth that the player has not completed yet.
  CPlayTips(int32_t levelNumber, bool completedBefore);

  // The text id of the tip for that moment, or 0 when it has been shown or tips are off.
  int32_t TipFor(Moment moment);

 private:
  bool enabled;
  std::array<bool, 3> shown{};
};
