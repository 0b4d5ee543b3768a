/*
 * Runs a story dialog tick by tick. The constructor reads the dialog file, fetches each page's
 * text and the eye frames, and sets the arrow. Tick moves the arrow, eyes, bottle sparkle and
 * fades. Only when TickFades lets it through does the current page's reveal counter grow, turning
 * to the next page or starting to close once the page is over. Tick reports true when the closing
 * fade is done or there is no page. MousePress jumps the counter ahead, and Draw layers the
 * portrait, page, picture, arrow, bottle and hint.
 */
#include "game/dialogs/Dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/dialogs/DialogDrawing.h"
#include "game/dialogs/DialogText.h"
#include "game/screens/BoardServices.h"
#include "render/particles/ParticleManager.h"

namespace {

constexpr const char* kBottleMarker = "need_draw_bottle";
constexpr const char* kHealthBottleMarker = "need_draw_bottle_2";
constexpr const char* kGlassSound = "sounds/interface/050_glass";
constexpr const char* kPageTurnSound = "sounds/interface/023_spell_book_list";
constexpr const char* kPortraitPicture = "images/mainmenu/story_menuparts/enchantress_01";
constexpr const char* kBottleEffect = "boss_particles/bottle_green";
// The click hint under a finished page.
constexpr int32_t kHintTextId = 83;

constexpr float kScreenCentreX = 400.0f;
constexpr float kBottleY = 280.0f;
constexpr float kBottleBob = 3.5f;
constexpr float kHintBelowPosY = 144.0f;
constexpr int32_t kLineHeight = 20;
constexpr float kTextShiftDown = 12.0f;
// Left of the normal layout's text lies the portrait.
constexpr float kNormalTextLeft = 150.0f;
constexpr int32_t kNormalTextWidth = 448;
constexpr float kBigTextLeft = 40.0f;
constexpr int32_t kBigTextMargins = 80;

// Ticks a blink lasts: its frames at the eyes' pace, the last one shown whole.
constexpr int32_t kBlinkTicks =
    (CDialog::kEyeFrames * kTicksPerSecond + CDialog::kEyeFramesPerSecond - 1) / CDialog::kEyeFramesPerSecond;

// Any other name gets zero frames, so SetArrow loads no pictures for it.
bool IsKnownArrow(const std::string& name) {
  return name == "arrow_1" || name == "arrow_3" || name == "arrow_7" || name == "arrow_9";
}

// Clamping before the narrowing cast keeps negative or oversized opacities inside a byte.
Quor::Color Faded(float opacity) {
  return Quor::Color{255, 255, 255, static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f))};
}

}  // namespace

// The cap keeps duration + kHoldTicks, as used by IsOver, from overflowing int32_t.
CDialogPage::CDialogPage(std::u16string pageText)
    : text(std::move(pageText)),
      duration(WritingTicks(text.size(), kCharactersPerSecond, INT32_MAX - kHoldTicks)) {}

// eyeClock starts at kBlinkTicks, which counts as not blinking, so no blink shows until blinkDelay
// runs down.
CDialog::CDialog(const std::string& dialogPath, CBoardServices& boardServices,
                 Quor::ParticleManager* particles)
    : services(boardServices),
      particleManager(particles),
      path(dialogPath),
      file(ReadDialogFile(dialogPath)),
      eyeClock(kBlinkTicks),
      blinkDelay(TicksFromSeconds(kFirstBlinkSeconds + services.RandFloat(kBlinkSpreadSeconds))) {
  pages.reserve(file.pageTextIds.size());
  // Pages follow the file's text ids in order, one page per id.
  for (const int32_t textId : file.pageTextIds) pages.emplace_back(services.GetText(textId));
  for (int32_t frame = 0; frame < kEyeFrames; ++frame) {
    char eyes[96];
    // Frames are numbered from 1 with two digits, "_01" to "_04".
    std::snprintf(eyes, sizeof eyes, "images/mainmenu/story_menuparts/enchantress_eyes/enchantress_eyes_%.2i",
                  static_cast<int>(frame + 1));
    eyeFrames[static_cast<size_t>(frame)] = services.GetImage(eyes);
  }
  // A file without an arrow name leaves the arrow empty.
  if (!file.arrow.name.empty()) {
    SetArrow(file.arrow.name, static_cast<float>(file.arrow.x), static_cast<float>(file.arrow.y));
  }
}

CDialog::~CDialog() {
  // The pen sound is stopped if a page was still being written. The sparkle is destroyed only
  // while the manager still holds it.
  if (typing) services.StopPenSound();
  if (particleManager != nullptr && particleManager->Contains(bottleParticles)) {
    particleManager->Destroy(bottleParticles);
  }
}

void CDialog::SetArrow(const std::string& name, float atX, float atY) {
  arrow.Set(name, IsKnownArrow(name) ? kArrowFrames : 0, atX, atY,
            [this](const std::string& picture) { return services.GetImage(picture); });
}

const CDialogPage* CDialog::GetPage() const {
  // This is null when there are no pages.
  return pageIndex >= 0 && pageIndex < GetPageCount() ? &pages[static_cast<size_t>(pageIndex)] : nullptr;
}

bool CDialog::HasBottle() const {
  return file.specialMarker == kBottleMarker || file.specialMarker == kHealthBottleMarker;
}

bool CDialog::IsBlinking() const { return eyeClock < kBlinkTicks; }

bool CDialog::Tick() {
  KeepBottleSparkle();
  arrow.Tick();
  TickEyes();
  ++time;
  // While the big layout's portrait is still coming in, pages do not advance.
  if (!TickFades()) return false;
  // The dialog is done only when page, arrow and portrait have all faded. Outside the big layout
  // portraitIn stays 0.
  if (closing) return alpha <= 0.0f && arrowAlpha <= 0.0f && portraitIn <= 0.0f;
  // A dialog with no pages is done at once.
  if (pageIndex >= GetPageCount()) return true;

  CDialogPage& page = pages[static_cast<size_t>(pageIndex)];
  // The pen sound follows the page's state before this tick's step.
  TickPen(page);
  // The counter starts at -kPauseTicks, so the first kPauseTicks ticks are the pause before
  // writing.
  ++page.revealed;
  if (page.IsOver()) {
    if (pageIndex + 1 < GetPageCount()) {
      ++pageIndex;
    } else {
      closing = true;
    }
  }
  return false;
}

// During a blink the clock advances. Otherwise blinkDelay counts down, and at zero a blink starts
// and the next delay is drawn.
void CDialog::TickEyes() {
  if (eyeClock < kBlinkTicks) {
    ++eyeClock;
    return;
  }
  if (--blinkDelay > 0) return;
  eyeClock = 0;
  blinkDelay = TicksFromSeconds(kBlinkSeconds + services.RandFloat(kBlinkSpreadSeconds));
}

bool CDialog::TickFades() {
  if (closing) {
    bottleAlpha = StepAlpha(bottleAlpha, -kFadeOutStep);
    arrowAlpha = arrow.IsShown() ? StepAlpha(arrowAlpha, -kFadeOutStep) : 0.0f;
    alpha = StepAlpha(alpha, -kFadeOutStep);
    hintAlpha = StepAlpha(hintAlpha, -kFadeOutStep);
    // In the big layout the portrait leaves only once the page's alpha has dropped below 125.
    if (file.bigDialog && alpha < kPortraitOutBelow)
      portraitIn = std::max(portraitIn - kPortraitOutPerTick, 0.0f);
    return true;
  }
  if (file.bigDialog && portraitIn < 1.0f) {
    // At 1.1 a second the portrait takes about 0.91 s to come in, and nothing else fades
    // meanwhile.
    portraitIn = std::min(portraitIn + kPortraitInPerTick, 1.0f);
    return false;
  }
  // The paper sound plays once, on the tick the page starts from zero alpha.
  if (alpha <= 0.0f) services.PlaySoundFile(kPaperSound);
  alpha = StepAlpha(alpha, kFadeInStep);
  arrowAlpha = StepAlpha(arrowAlpha, kFadeInStep);
  // The bottle appears from the second page on, with the glass sound as it starts.
  if (pageIndex >= 1 && HasBottle()) {
    if (bottleAlpha <= 0.0f) services.PlaySoundFile(kGlassSound);
    bottleAlpha = StepAlpha(bottleAlpha, kBottleStep);
  }
  const CDialogPage* page = GetPage();
  // The hint fades in under a finished page and fades out while writing or pausing.
  hintAlpha = StepAlpha(hintAlpha, page != nullptr && page->IsFinished() ? kHintStep : -kHintStep);
  return true;
}

// The typing flag makes each start and stop of the pen sound happen once per change.
void CDialog::TickPen(const CDialogPage& page) {
  if (page.IsTyping() && !typing) {
    services.StartPenSound();
    typing = true;
    typingStopped = false;
  } else if (!page.IsTyping() && typing) {
    services.StopPenSound();
    typing = false;
    typingStopped = true;
  }
}

// The bottle bobs 3.5 px around y 280, following the sine of the seconds shown.
float CDialog::BottleCentreY() const { return kBottleY + kBottleBob * std::sin(SecondsFromTicks(time)); }

// The sparkle is created on the first tick the file asks for a bottle. Its strength then follows
// bottleAlpha, and Contains guards against the manager having dropped it.
void CDialog::KeepBottleSparkle() {
  if (!HasBottle() || particleManager == nullptr) return;
  if (bottleParticles == nullptr) {
    bottleParticles = particleManager->CreateParticles(kBottleEffect, kScreenCentreX, BottleCentreY());
  }
  if (bottleParticles == nullptr || !particleManager->Contains(bottleParticles)) return;
  bottleParticles->SetPosition(kScreenCentreX, BottleCentreY(), false);
  bottleParticles->strength = bottleAlpha / kOpaque;
}

void CDialog::MousePress(int32_t /*pressX*/, int32_t /*pressY*/) {
  if (pageIndex >= GetPageCount()) return;
  CDialogPage& page = pages[static_cast<size_t>(pageIndex)];
  if (!page.IsFinished()) {
    // A click during the pause or the writing shows the whole text. With duration 90 and revealed
    // 40, revealed becomes 90.
    page.revealed = page.duration;
    return;
  }
  // A click on a finished page sets revealed to duration + kHoldTicks, so the next Tick finds the
  // page over and turns it.
  page.revealed = page.duration + CDialogPage::kHoldTicks;
  if (!page.advanced) {
    page.advanced = true;
    services.PlaySoundFile(kPageTurnSound);
  }
}

void CDialog::Draw(Quor::Graphics& g) const {
  if (portraitIn > 0.0f) {
    const float portraitOpacity = portraitIn * kOpaque;
    DrawFaded(g, services.GetImage(kPortraitPicture), 0.0f, 0.0f, portraitOpacity);
    if (portraitIn >= 1.0f && IsBlinking()) {
      // eyeClock stays below kBlinkTicks, the ceiling of 4 * tps / 9, so the frame index stays
      // below 4.
      const int32_t frame = eyeClock * kEyeFramesPerSecond / kTicksPerSecond;
      DrawFaded(g, eyeFrames[static_cast<size_t>(frame)], 0.0f, 0.0f, portraitOpacity);
    }
  }
  // The draw order is page, picture, arrow, bottle and then hint on top.
  if (const CDialogPage* page = GetPage()) DrawPage(g, *page);
  if (!file.image.name.empty()) {
    DrawFaded(g, services.GetImage(file.image.name), static_cast<float>(file.image.x),
              static_cast<float>(file.image.y), alpha);
  }
  arrow.Draw(g, arrowAlpha);
  if (HasBottle()) DrawBottle(g);
  Quor::Font* tips = services.Fonts().tips;
  if (hintAlpha > 0.0f && tips != nullptr) {
    const std::u16string& hint = services.GetText(kHintTextId);
    g.PushState();
    g.SetFont(tips);
    g.SetColour(Faded(hintAlpha));
    // The hint is centred on x 400, 144 px below the dialog's posY.
    g.DrawStringF(hint, kScreenCentreX - static_cast<float>(tips->StringWidth(hint)) / 2.0f,
                  static_cast<float>(file.posY) + kHintBelowPosY);
    g.PopState();
  }
}

void CDialog::DrawPage(Quor::Graphics& g, const CDialogPage& page) const {
  Quor::DDImage* frame = services.GetImage(file.bigDialog ? "images/hud/dialogs/dialog_frame_02"
                                                          : "images/hud/dialogs/dialog_frame");
  if (frame == nullptr) return;
  const float frameX = kScreenCentreX - static_cast<float>(frame->GetWidth()) / 2.0f;
  const float posY = static_cast<float>(file.posY);
  DrawFaded(g, frame, frameX, posY, alpha);
  Quor::Font* font = services.Fonts().dialogs;
  // The frame still draws, but no text shows while the page is invisible or no font is loaded.
  if (font == nullptr || !(alpha > 0.0f)) return;
  const float textX = frameX + (file.bigDialog ? kBigTextLeft : kNormalTextLeft);
  const int32_t textWidth = file.bigDialog ? frame->GetWidth() - kBigTextMargins : kNormalTextWidth;
  const std::vector<CTextLine> lines = WrapByWords(*font, page.text, textWidth);
  const int32_t textHeight = kLineHeight * static_cast<int32_t>(lines.size());
  // For a 200 px frame and 3 lines of 20 px, the text starts (200 - 60) / 2 + 12 = 82 px below
  // posY. The halving is integer.
  const float top = posY + static_cast<float>((frame->GetHeight() - textHeight) / 2) + kTextShiftDown;
  g.PushState();
  g.SetFont(font);
  g.SetColour(Faded(alpha));
  DrawShownText(g, page.text, lines, ShownCharacters(page.text.size(), page.revealed, page.duration), textX,
                top, kLineHeight);
  g.PopState();
}

void CDialog::DrawBottle(Quor::Graphics& g) const {
  if (!(bottleAlpha > 0.0f)) return;
  const float centreY = BottleCentreY();
  // The bonus frame is drawn first, then the sparkle, then the bottle above both.
  DrawFadedCentred(g, services.GetImage("images/hud/dialogs/bonus_frame"), kScreenCentreX, centreY,
                   bottleAlpha);
  if (particleManager != nullptr && particleManager->Contains(bottleParticles)) bottleParticles->Draw(g);
  // The plain marker shows the green bottle, and the health marker shows the health one.
  const char* bottle = file.specialMarker == kBottleMarker ? "images/hud/bottles/hud_bottle_green"
                                                           : "images/hud/bottles/hud_bottle_health";
  DrawFadedCentred(g, services.GetImage(bottle), kScreenCentreX, centreY, bottleAlpha);
}

void CDialog::DumpState(Quor::JsonValue& out) const {
  out["kind"] = "story";
  out["path"] = path;
  out["pageCount"] = GetPageCount();
  out["closing"] = closing;
  out["hintAlpha"] = static_cast<double>(hintAlpha);
  out["bottleAlpha"] = static_cast<double>(bottleAlpha);
  out["portraitIn"] = static_cast<double>(portraitIn);
  // Reveal ticks are written only while there is a page.
  if (const CDialogPage* page = GetPage()) {
    out["revealedTicks"] = page->revealed;
    out["durationTicks"] = page->duration;
  }
  arrow.Dump(out);
  CBaseDialog::DumpState(out);
}
