/*
 * Runs the opening sequence as a per-tick state machine. Logos fade in and out under a black
 * cover, then the cover lifts off the loading picture, whose bar follows BarShare. Once
 * OnLoadingFinished is called, the bar flashes, the continue button plays its frames and appears,
 * and a press fades to black and switches to the main menu board. Tick runs TickLogos, the reveal,
 * TickCompletion and TickFlash in turn. They share blackAlpha as the cover's opacity, 0 clear to
 * 255 black, which PaintOverlay draws above everything else.
 */
#include "game/screens/LoadScreen.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/FrameTime.h"
#include "game/app/ScreenFader.h"

namespace {

// Steps are added to an alpha on the 0 to 255 scale once per tick; at 1.5 a full fade takes 170
// ticks.
constexpr float kLogoFadeStep = 1.5f;
constexpr int32_t kLogoHoldTicks = TicksFromSeconds(1.5f);
constexpr float kRevealStep = 1.5f;
// 255 / 2.5 gives 102 ticks from uncovered to black once the button is pressed.
constexpr float kLeaveStep = 2.5f;
// A flash rises or falls in 37 ticks, since 255 / 7 is a little over 36.
constexpr float kFlashStep = 7.0f;
// The button's frames run a fifth faster than the usual 25 a second.
constexpr int32_t kButtonFramesPerSecond = 30;
// 30 frames at 30 a second last exactly one second of ticks; PaintOverlay maps a tick back to a
// frame by the inverse sum.
constexpr int32_t kButtonTicks = CLoadScreen::kButtonFrameCount * kTicksPerSecond / kButtonFramesPerSecond;
constexpr float kOpaque = 255.0f;
constexpr int32_t kTitleX = 400;
constexpr int32_t kTitleY = 170;
constexpr int32_t kButtonX = 192;
constexpr int32_t kButtonY = 476;
constexpr int32_t kBarTop = 473;
constexpr const char* kFolder = "images/mainmenu/loading_screen/";

}  // namespace

CLoadScreen::CLoadScreen(CBoardServices& boardServices, std::string path)
    : CBaseBoard(boardServices, std::move(path)), titleAnim(std::string(kFolder) + "game_name.anm") {
  background = Picture("images/mainmenu/menuparts/background_04");
  const std::string folder = kFolder;
  bar = Picture(folder + "loading_bar");
  barProgress = Picture(folder + "loading_bar_progress");
  barTop = Picture(folder + "loading_bar_top");
  barText = Picture(folder + "loading_bar_text");
  titleSheet = Picture(folder + "game_name");
  titleAnim.SetPosition(kTitleX, kTitleY);
  // Logos whose picture cannot be had are skipped, so the queue holds only those that will show.
  for (const char* logo : {"images/logo/logo_1", "images/logo/logo_2", "images/logo/logo_3"}) {
    if (Quor::Image* picture = Picture(logo)) logoQueue.push_back(picture);
  }
  // With no logos the logo phase is skipped and the loading picture is revealed from full black at
  // once.
  if (logoQueue.empty()) {
    logosDone = true;
  } else {
    currentLogo = logoQueue.front();
    logoQueue.pop_front();
  }
  char frame[128];
  for (int32_t i = 0; i < kButtonFrameCount; ++i) {
    // Frame names count from 1 and are padded to four digits, so i of 0 loads
    // loading_bar_button_0001.
    std::snprintf(frame, sizeof frame, "%sloading_bar_button_anim/loading_bar_button_%.4i", kFolder,
                  static_cast<int>(i + 1));
    buttonFrames[static_cast<size_t>(i)] = Picture(frame);
  }

  continueButton = std::make_unique<Quor::ButtonWidget>(kContinueButtonId, this);
  continueButton->normalImage = Picture(folder + "loading_bar_button");
  continueButton->overImage = Picture(folder + "loading_bar_button_over");
  continueButton->downImage = Picture(folder + "loading_bar_button_down");
  const Quor::Image* look = continueButton->normalImage;
  // A missing normal picture still leaves the button a 1 by 1 area.
  continueButton->SetBounds(kButtonX, kButtonY, look != nullptr ? look->GetWidth() : 1,
                            look != nullptr ? look->GetHeight() : 1);
  // Hidden until TickCompletion has run the whole frame animation.
  continueButton->SetShown(false);
  AttachChild(continueButton.get());
}

CLoadScreen::~CLoadScreen() { DetachChild(continueButton.get()); }

Quor::Image* CLoadScreen::Picture(const std::string& path) const { return services.GetImage(path); }

void CLoadScreen::Tick() {
  CBaseBoard::Tick();
  if (!services.IsActive()) return;
  titleAnim.Advance();
  // The phases run strictly in turn: completion is not looked at until every logo has gone, even
  // if loading ended during them.
  if (!logosDone) {
    TickLogos();
  } else if (!loadingDone) {
    blackAlpha = std::max(0.0f, blackAlpha - kRevealStep);
  } else {
    TickCompletion();
  }
  TickFlash();
  RequestRedraw();
}

void CLoadScreen::TickLogos() {
  // logoDirection -1 lifts the cover off the logo and +1 lowers it; the clamp keeps alpha within
  // 0..255 so the tests below can meet the ends.
  blackAlpha = std::clamp(blackAlpha + kLogoFadeStep * static_cast<float>(logoDirection), 0.0f, kOpaque);
  // Fully uncovered, the logo holds until the count passes kLogoHoldTicks, then the cover comes
  // back down.
  if (logoDirection < 0 && blackAlpha <= 0) {
    if (++logoHoldTicks > kLogoHoldTicks) logoDirection = 1;
  } else if (logoDirection > 0 && blackAlpha >= kOpaque) {
    logoHoldTicks = 0;
    logoDirection = -1;
    if (logoQueue.empty()) {
      currentLogo = nullptr;
      logosDone = true;
    } else {
      currentLogo = logoQueue.front();
      logoQueue.pop_front();
    }
  }
}

void CLoadScreen::TickCompletion() {
  // The first completion tick only starts the flash; TickFlash carries it on once the cover is
  // fully lifted.
  if (!completeStarted) {
    completeStarted = true;
    flashRising = true;
    return;
  }
  if (FlashFinished()) {
    // After the flash, buttonTicks goes from -1 to 0, hiding the bar text and starting the frames;
    // when it reaches kButtonTicks the frames stop drawing and the real button shows.
    if (buttonTicks < 0) {
      buttonTicks = 0;
      textAlpha = 0;
    } else if (buttonTicks < kButtonTicks) {
      if (++buttonTicks >= kButtonTicks) {
        continueButton->SetShown(true);
        services.PlayMusic("music/menu_theme.ogg");
      }
    }
  }
  if (!continuePressed) {
    blackAlpha = std::max(0.0f, blackAlpha - kRevealStep);
    return;
  }
  blackAlpha = std::min(kOpaque, blackAlpha + kLeaveStep);
  // switching keeps the board switch to a single call, though black stays full on later ticks.
  if (blackAlpha >= kOpaque && !switching) {
    switching = true;
    services.SwitchBoard("data/levels/mainmenu.xml", false);
  }
}

void CLoadScreen::TickFlash() {
  // The flash waits while any black remains, so it never plays under the cover.
  if (blackAlpha > 0) return;
  if (flashRising) {
    // The sound plays on the flash's first step only, while its alpha is still 0.
    if (flashAlpha <= 0) services.PlaySoundFile("sounds/interface/048_loading_bar_complete");
    flashAlpha = std::min(kOpaque, flashAlpha + kFlashStep);
    if (flashAlpha >= kOpaque) {
      flashRising = false;
      flashFalling = true;
    }
  } else if (flashFalling) {
    if (flashHoldTicks > 0) {
      --flashHoldTicks;
      return;
    }
    flashAlpha = std::max(0.0f, flashAlpha - kFlashStep);
    if (flashAlpha <= 0) flashFalling = false;
  }
}

double CLoadScreen::BarShare() const {
  if (loadingDone) return 1.0;
  // The loading work counts what it is going to load; before it knows, the cache's size against
  // the usual number of pictures keeps the bar moving.
  const CLoadingProgress progress = services.GetLoadingProgress();
  if (progress.total > 0) return std::clamp(static_cast<double>(progress.done) / progress.total, 0.0, 1.0);
  // Before a total is known: 2223 cached pictures give 0.5, and from 4446 on the bar stays full.
  return std::min(1.0, static_cast<double>(progress.cached) / kExpectedPictures);
}

void CLoadScreen::DrawBarProgress(Quor::Graphics& g) const {
  if (barProgress == nullptr) return;
  // Centred on x 400; the bar grows by cropping the source from its left edge, so a 300 wide
  // picture at share 0.5 shows its left 150 pixels.
  const int32_t left = 400 - barProgress->GetWidth() / 2;
  const auto filled = static_cast<int32_t>(barProgress->GetWidth() * BarShare());
  if (filled <= 0) return;
  const Quor::Rect part{0, 0, filled, barProgress->GetHeight()};
  g.DrawImage(barProgress, left, kBarTop, part);
  if (flashAlpha > 0) {
    // A copy of the graphics takes the additive, colourised state so g is left unchanged; the
    // flash brightens only the filled part.
    Quor::Graphics flash(g);
    flash.SetDrawMode(Quor::Graphics::kDrawModeAdditive);
    flash.SetColourizeImages(true);
    flash.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(flashAlpha)});
    flash.DrawImage(barProgress, left, kBarTop, part);
  }
}

void CLoadScreen::Paint(Quor::Graphics& g) {
  if (background != nullptr) g.DrawImage(background, 0, 0);
  titleAnim.Draw(g, titleSheet);
  if (bar != nullptr) g.DrawImage(bar, 0, 0);
  DrawBarProgress(g);
}

void CLoadScreen::PaintOverlay(Quor::Graphics& g) {
  // buttonTicks stays below kButtonTicks, so the frame index stays below 30; -1 and the finished
  // count draw nothing.
  if (buttonTicks >= 0 && buttonTicks < kButtonTicks) {
    const int32_t frame = buttonTicks * kButtonFramesPerSecond / kTicksPerSecond;
    if (Quor::Image* picture = buttonFrames[static_cast<size_t>(frame)]) g.DrawImage(picture, kButtonX, kButtonY);
  }
  if (barTop != nullptr) g.DrawImage(barTop, 0, 0);
  if (textAlpha > 0 && barText != nullptr) {
    Quor::Graphics text(g);
    text.SetColourizeImages(true);
    // textAlpha is 1 or 0, scaled here to full or no opacity.
    text.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(textAlpha * kOpaque)});
    text.DrawImage(barText, 0, 0);
  }
  // The logo and then the black cover go over all the board's drawing, so fades hide the bar and
  // button too.
  if (currentLogo != nullptr) g.DrawImage(currentLogo, 0, 0);
  CScreenFader::Get().DrawBlack(g, blackAlpha);
  CBaseBoard::PaintOverlay(g);
}

void CLoadScreen::ButtonReleased(int32_t id) {
  // Releases after the first are ignored, so the sound and the fade to black start only once.
  if (id != kContinueButtonId || continuePressed) return;
  services.PlaySoundFile("sounds/interface/011_stone_button_click");
  continuePressed = true;
}

void CLoadScreen::ButtonHoverStart(int32_t id) {
  if (id == kContinueButtonId) services.PlaySoundFile("sounds/interface/010_stone_button_over");
}

void CLoadScreen::DumpState(Quor::JsonValue& board) const {
  CBaseBoard::DumpState(board);
  board["logosDone"] = logosDone;
  board["loadingDone"] = loadingDone;
  board["blackAlpha"] = static_cast<double>(blackAlpha);
  board["flashAlpha"] = static_cast<double>(flashAlpha);
  board["buttonShown"] = continueButton->shown;
  board["continuePressed"] = continuePressed;
  board["barShare"] = BarShare();
}
