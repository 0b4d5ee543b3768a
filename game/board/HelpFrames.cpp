/*
 * Drives the board's help pictures each tick. Update advances the tip panel's fade, swaps the
 * lesson hint when the step's text changes, and turns the arrow clock. DrawTip belongs to the play
 * picture, and DrawOverlay draws the hint and its arrow. Both go through DrawFramed, which tints
 * frame and words by one opacity. CPlayTips hands out each moment's text id at most once per
 * board.
 */
#include "game/board/HelpFrames.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Utf.h"
#include "game/app/FrameSequence.h"
#include "game/board/Tutorial.h"

namespace {

constexpr const char* kHelpFrame = "images/hud/dialogs/help_frame";
constexpr const char* kArrowPattern = "images/mainmenu/arrows/arrow_1/arrow_1_%.4i";
constexpr const char* kPaperSound = "sounds/interface/012_paper_show";
// The words sit inside the paper's torn edge.
constexpr int32_t kTextInsetX = 25;
constexpr int32_t kTextInsetY = 31;
constexpr int32_t kNoArrow = -1;

// Clamps to 0..1, then rounds to a byte: 0.5 gives 127.5, which lround makes 128.
uint8_t Opacity(float alpha) {
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Moves one unit per call, so a fade gains or loses one tick each update.
int32_t StepTowards(int32_t value, int32_t target) {
  return value < target ? value + 1 : value > target ? value - 1 : value;
}

float FadeAlpha(int32_t fadeTicks) { return static_cast<float>(fadeTicks) / CTipPanel::kFadeTicks; }

}  // namespace

void CTipPanel::Show(std::u16string words, int32_t atX, int32_t atY, bool hold) {
  text = std::move(words);
  x = atX;
  y = atY;
  shownFor = 0;
  held = hold;
}

bool CTipPanel::Update() {
  // Show resets shownFor to 0, so the tip counts as showing again. The start is only reported on
  // the tick the fade leaves zero, so a tip replaced while still visible plays no second paper
  // sound.
  const bool showing = shownFor < kShowTicks;
  const bool starts = showing && fadeTicks == 0;
  // A held tip never counts on, so it stays shown until the next Show.
  if (showing && !held) ++shownFor;
  // The panel fades in over kFadeTicks, and once kShowTicks have passed it fades back out to 0.
  fadeTicks = StepTowards(fadeTicks, showing ? kFadeTicks : 0);
  return starts;
}

CLessonHint LessonHintFor(const std::string& tutorialStep) {
  // Each hint stands near what it talks about, its arrow pointing there.
  static const std::map<std::string, CLessonHint> kHints = {
      {TutorialStep::kStartHelpStarted, {73, 250, 250, 370, 380}},
      {TutorialStep::kBonusSlotsHelpStarted, {74, 250, 170, 370, 290}},
      {TutorialStep::kNeedCollectBonus, {74, 250, 170, 370, 290}},
      {TutorialStep::kNeedUseBonus, {75, 250, 330, 370, 450}},
      {TutorialStep::kNeedCollectCoins, {77, 130, 160, 70, 170}},
      {TutorialStep::kCoinsCollected, {84, 250, 200, kNoArrow, kNoArrow}},
  };
  // A step missing from the table gets text 0, which Update treats as no hint and DrawOverlay
  // draws nothing for.
  const auto found = kHints.find(tutorialStep);
  return found != kHints.end() ? found->second : CLessonHint{};
}

CHelpFrames::CHelpFrames(CHelpLook helpLook, const ImageGetter& getImage) : look(std::move(helpLook)) {
  // With no image getter the frame and arrow frames stay empty, so DrawFramed falls back to a 250
  // px text width and no arrow is drawn.
  if (!getImage) return;
  frame = getImage(kHelpFrame);
  arrowFrames = LoadFrameSequence(getImage, kArrowPattern, 1, kArrowFrames);
}

void CHelpFrames::ShowTip(int32_t textId, int32_t atX, int32_t atY, bool held) {
  tip.Show(look.text ? look.text(textId) : std::u16string(), atX, atY, held);
}

void CHelpFrames::Update(const std::string& tutorialStep) {
  if (tip.Update() && look.playSoundFile) look.playSoundFile(kPaperSound);
  const CLessonHint next = LessonHintFor(tutorialStep);
  // The hint is compared by text id. kBonusSlotsHelpStarted and kNeedCollectBonus share text 74,
  // so moving between them keeps the hint, its fade and its silence.
  if (next.textId != hint.textId) {
    // The old hint gives way at once; the new one fades in with its paper sound.
    hint = next;
    hintFadeTicks = 0;
    if (hint.textId != 0 && look.playSoundFile) look.playSoundFile(kPaperSound);
  }
  // Capped so that FadeAlpha tops out at 1.
  if (hint.textId != 0) hintFadeTicks = std::min(hintFadeTicks + 1, CTipPanel::kFadeTicks);
  // Wraps the clock, keeping it in 0..kArrowCycleTicks - 1.
  arrowTicks = (arrowTicks + 1) % kArrowCycleTicks;
}

void CHelpFrames::DrawFramed(Quor::Graphics& g, const std::u16string& words, int32_t atX, int32_t atY,
                             float opacity) const {
  const uint8_t alpha = Opacity(opacity);
  // An opacity that rounds to 0 draws nothing at all.
  if (alpha == 0) return;
  g.SetColourizeImages(true);
  g.SetColour({255, 255, 255, alpha});
  // With a frame, the words wrap inside the frame's width less the inset on each side.
  int32_t textWidth = 250;
  if (frame != nullptr) {
    g.DrawImage(frame, atX, atY);
    textWidth = frame->GetWidth() - 2 * kTextInsetX;
  }
  g.SetColourizeImages(false);
  if (look.font == nullptr || words.empty()) return;
  g.SetFont(look.font);
  g.SetColour({0, 0, 0, alpha});
  g.WriteWrappedText({atX + kTextInsetX, atY + kTextInsetY, textWidth, 0}, words);
}

void CHelpFrames::DrawTip(Quor::Graphics& g) const {
  DrawFramed(g, tip.GetText(), tip.GetX(), tip.GetY(), tip.GetAlpha());
}

void CHelpFrames::DrawOverlay(Quor::Graphics& g) const {
  if (hint.textId == 0) return;
  const float hintAlpha = FadeAlpha(hintFadeTicks);
  DrawFramed(g, look.text ? look.text(hint.textId) : std::u16string(), hint.frameX, hint.frameY, hintAlpha);
  if (hint.arrowX == kNoArrow || arrowFrames.empty()) return;
  // Over one cycle of arrowTicks this runs from 0 up to kArrowFrames - 1. The modulo keeps it
  // within however many frames were loaded.
  const int32_t arrowFrame = arrowTicks * kArrowFramesPerSecond / kTicksPerSecond;
  Quor::DDImage* arrow = arrowFrames[static_cast<size_t>(arrowFrame) % arrowFrames.size()];
  if (arrow == nullptr) return;
  g.SetColourizeImages(true);
  g.SetColour({255, 255, 255, Opacity(hintAlpha)});
  g.DrawImage(arrow, hint.arrowX, hint.arrowY);
  g.SetColourizeImages(false);
}

// Writes the tip's opacity and its text, converted to UTF-8, and the hint's text id into the given
// JSON object.
void CHelpFrames::Dump(Quor::JsonValue& out) const {
  Quor::JsonValue tipState = Quor::JsonValue::MakeObject();
  tipState["alpha"] = static_cast<double>(tip.GetAlpha());
  tipState["text"] = Quor::ToUtf8(tip.GetText());
  out["tip"] = std::move(tipState);
  out["hintText"] = hint.textId;
}

// Off for level numbers outside 1..kLastLevelWithTips, and for any level completed before.
CPlayTips::CPlayTips(int32_t levelNumber, bool completedBefore)
    : enabled(levelNumber >= 1 && levelNumber <= kLastLevelWithTips && !completedBefore) {}

int32_t CPlayTips::TipFor(Moment moment) {
  // Indexed in Moment's order, so FirstBall gives 71, FirstCoin 72 and FirstLifeLost 76. Once a
  // moment is marked shown, later calls for it return 0.
  static constexpr int32_t kTextOf[] = {71, 72, 76};
  const auto index = static_cast<size_t>(moment);
  if (!enabled || shown[index]) return 0;
  shown[index] = true;
  return kTextOf[index];
}
