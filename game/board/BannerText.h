#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/board/BannerPiece.h"
#include "game/board/RandomFloatDraw.h"

namespace Quor {
class Graphics;
class Image;
class JsonValue;
class ParticleManager;
}  // namespace Quor

struct CBanners;
class CBoardServices;

// What a banner asks of the game around it.
struct CBannerHooks {
  // Where scattering letters leave their trails; null: no trails. Must outlive the banner.
  Quor::ParticleManager* trails = nullptr;
  // Plays a sound effect by file name.
  std::function<void(const std::string& file)> playSound;
  // Whether the win dialog of a level or of a boss is open.
  std::function<bool()> isWinDialogOpen;
  // The letters of both banners and the height of their line; null: an empty banner. Must outlive
  // the banner.
  const CBanners* banners = nullptr;
  // The letters' random draws; must be set.
  RandomFloatDraw randFloat;

  // The game's sounds, dialogs, banners and generator, and the trails on the given board's particles.
  static CBannerHooks ForGame(CBoardServices& services, Quor::ParticleManager& boardParticles);
};

// The big picture text of a level's start or win: its letters, each a picture of the start or win
// list, rise one after another into a line centred on the screen at the banner height, settle, flash and
// hover, and 4.5 s after the last one came they all fly off the screen. A fade of 0.2 s can end it
// early. Idle until started; one Update is one game update of 0.01 s.
class CBannerText {
 public:
  static constexpr const char* kStartSound = "sounds/interface/019_start_text";
  static constexpr const char* kWinSound = "sounds/interface/020_win_text";
  static constexpr int32_t kTicksPerLetter = 20;
  // How long the whole banner stays after its last letter came.
  static constexpr int32_t kHoldTicks = 450;
  static constexpr int32_t kFadeTicks = TicksFromSeconds(0.2f);
  static constexpr float kScreenCentreX = 400.0f;
  // No letter takes more room than the screen is wide.
  static constexpr float kWidestLetter = 800.0f;

  // Takes its letters from the win list (isWin) or the start list of the hooks' banners as they are now.
  CBannerText(bool isWin, CBannerHooks hooks);

  // Plays the banner's sound and sets it going; later calls do nothing.
  void Start();
  bool IsStarted() const { return started; }
  // Fades the whole banner away; only a started banner fades.
  void StartFadeOut();
  void Update();
  // Faded away, or every letter has come and flown off the screen. An empty banner is finished
  // from the start.
  bool IsFinished() const;
  void Draw(Quor::Graphics& g) const;
  void DumpState(Quor::JsonValue& banner) const;

  // The room a listed width gives a letter: none for a width below zero or not a finite number.
  static float RoomOf(float width);

  const std::vector<CBannerPiece>& GetPieces() const { return pieces; }
  size_t CountPending() const { return pending.size(); }
  float GetStartX() const { return startX; }
  // 0..1, the opacity of the whole banner.
  float GetAlpha() const { return 1.0f - static_cast<float>(fadeTicks) / kFadeTicks; }
  bool IsFadingOut() const { return fadingOut; }

 private:
  struct Letter {
    Quor::Image* picture = nullptr;
    float room = 0;
  };

  void FadeIfDue();
  void BringNextLetter();

  bool started = false;
  std::deque<Letter> pending;
  std::vector<CBannerPiece> pieces;
  bool isWin;
  // Updates since the last letter came; it stops counting once the hold is over.
  int32_t clockTicks = 0;
  // The room taken by the letters placed so far.
  float nextX = 0;
  // Left edge of the whole banner.
  float startX = kScreenCentreX;
  // Ticks into the fade-out, up to kFadeTicks.
  int32_t fadeTicks = 0;
  bool fadingOut = false;
  CBannerHooks hooks;
};
