#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/dialogs/BaseDialog.h"
#include "game/dialogs/DialogArrow.h"
#include "game/dialogs/DialogFile.h"

namespace Quor {
class CParticleSystem;
class DDImage;
class ParticleManager;
}  // namespace Quor

class CBoardServices;

// One page of a story dialog, written out at 30 characters a second after a second's pause.
struct CDialogPage {
  static constexpr int32_t kCharactersPerSecond = 30;
  static constexpr int32_t kPauseTicks = kTicksPerSecond;
  // A finished page waits this long for its click: in practice for ever.
  static constexpr int32_t kHoldTicks = TicksFromSeconds(6000.0f);

  explicit CDialogPage(std::u16string pageText);

  bool IsTyping() const { return revealed > 0 && revealed < duration; }
  bool IsFinished() const { return duration <= revealed; }
  bool IsOver() const { return revealed >= duration + kHoldTicks; }

  std::u16string text;
  // Ticks since the writing started; negative during the pause before it.
  int32_t revealed = -kPauseTicks;
  // Ticks the whole text takes to write.
  int32_t duration = 0;
  // The page-turn sound has played.
  bool advanced = false;
};

// A story dialog: pages of a dialog file written out letter by letter, with the enchantress portrait
// on the big layout, a picture, a pointing arrow and a bottle as the file asks. A click finishes the
// page being written or turns a finished one; after the last page everything fades out.
class CDialog final : public CBaseDialog {
 public:
  static constexpr float kFadeInStep = 2.5f;
  static constexpr float kFadeOutStep = 5.0f;
  static constexpr float kHintStep = 4.5f;
  static constexpr float kBottleStep = 1.5f;
  static constexpr float kPortraitInPerTick = 1.1f / kTicksPerSecond;
  static constexpr float kPortraitOutPerTick = 1.5f / kTicksPerSecond;
  // The portrait starts to go once the page is this faint.
  static constexpr float kPortraitOutBelow = 125.0f;
  static constexpr int32_t kArrowFrames = 20;
  static constexpr int32_t kEyeFrames = 4;
  static constexpr int32_t kEyeFramesPerSecond = 9;
  static constexpr float kFirstBlinkSeconds = 2.0f;
  static constexpr float kBlinkSeconds = 4.0f;
  static constexpr float kBlinkSpreadSeconds = 6.0f;

  // Reads the file at once; what cannot be read is left out. The bottle's sparkle is started in
  // `particles` when the file asks for a bottle (none without a manager).
  CDialog(const std::string& dialogPath, CBoardServices& boardServices, Quor::ParticleManager* particles);
  ~CDialog() override;

  // Only the four known arrows exist; another name shows none.
  void SetArrow(const std::string& name, float atX, float atY);

  void Draw(Quor::Graphics& g) const override;
  bool Tick() override;
  void MousePress(int32_t pressX, int32_t pressY) override;
  int32_t GetPageIndex() const override { return pageIndex; }
  void DumpState(Quor::JsonValue& out) const override;

  int32_t GetPageCount() const { return static_cast<int32_t>(pages.size()); }
  const CDialogPage* GetPage() const;
  bool IsClosing() const { return closing; }
  float GetHintAlpha() const { return hintAlpha; }
  float GetBottleAlpha() const { return bottleAlpha; }
  float GetPortraitIn() const { return portraitIn; }
  const CDialogArrow& GetArrow() const { return arrow; }
  bool IsBlinking() const;

 private:
  bool HasBottle() const;
  void TickEyes();
  // False while the portrait is still coming in, when nothing else moves.
  bool TickFades();
  void TickPen(const CDialogPage& page);
  void KeepBottleSparkle();
  float BottleCentreY() const;
  void DrawPage(Quor::Graphics& g, const CDialogPage& page) const;
  void DrawBottle(Quor::Graphics& g) const;

  CBoardServices& services;
  Quor::ParticleManager* particleManager;
  std::string path;
  std::vector<CDialogPage> pages;
  int32_t pageIndex = 0;
  CDialogFile file;
  Quor::CParticleSystem* bottleParticles = nullptr;
  float bottleAlpha = 0;
  // Ticks shown; the bottle bobs with it.
  int32_t time = 0;
  bool closing = false;
  CDialogArrow arrow;
  float hintAlpha = 0;
  float portraitIn = 0;
  std::array<Quor::DDImage*, kEyeFrames> eyeFrames{};
  // Ticks into a blink; a blink is over once its frames have passed.
  int32_t eyeClock;
  // Ticks to the next blink, counted once the last one is over.
  int32_t blinkDelay;
};
