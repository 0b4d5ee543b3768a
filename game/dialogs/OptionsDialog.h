#pragma once

#include <cstdint>
#include <string>

#include "framework/widgets/Listeners.h"
#include "game/app/FrameTime.h"
#include "game/dialogs/FadingDialog.h"

namespace Quor {
class Checkbox;
class Slider;
}  // namespace Quor

class CBaseBoard;

// Who opened the options: the menu screens offer only OK, the map also the way back to the menu,
// a level also a restart and the way out to the map (or the end of a survival run).
enum class OptionsVariant { Menu, Map, Game };

// The volumes, the window mode and the cursors, with the way out of a level or the map. Every change
// applies at once; the settings are written when the dialog has gone.
class COptionsDialog : public CFadingDialog, public Quor::SliderListener, public Quor::CheckboxListener {
 public:
  static constexpr int32_t kOkButtonId = 1;
  static constexpr int32_t kMenuButtonId = 2;
  static constexpr int32_t kRestartButtonId = 3;
  static constexpr int32_t kMapButtonId = 4;
  static constexpr int32_t kSoundSliderId = 1;
  static constexpr int32_t kMusicSliderId = 2;
  static constexpr int32_t kWindowedBoxId = 1;
  static constexpr int32_t kCursorsBoxId = 2;
  static constexpr int32_t kTestSound = 3;
  // However fast the sound slider moves, its sample plays no more often than this.
  static constexpr int32_t kTestSoundGap = TicksFromSeconds(1.0f);
  static constexpr int32_t kTitleText = 46;

  // The creator hears when the dialog closes and which way out the player chose; it outlives the dialog.
  COptionsDialog(CBoardServices& boardServices, CBaseBoard& creator, OptionsVariant variant, bool inSurvival);
  ~COptionsDialog() override;

  static std::string BackgroundOf(OptionsVariant variant);

  void SliderValueChanged(int32_t sliderId, double value) override;
  void CheckboxChecked(int32_t boxId, bool checked) override;

  OptionsVariant GetVariant() const { return variant; }

 protected:
  void PaintContent(Quor::Graphics& g) override;
  void UpdateLive() override;
  void OnButton(int32_t buttonId) override;
  void OnEscape() override;
  void OnClosed() override;

 private:
  void Leave();
  void AddCommandButtons(bool inSurvival);

  CBaseBoard& board;
  const OptionsVariant variant;
  bool closing = false;
  Quor::Slider* soundSlider = nullptr;
  Quor::Slider* musicSlider = nullptr;
  bool testSoundPending = false;
  // Ticks since the sample last played; it starts ready, so the first move is heard at once.
  int32_t testSoundTicks = kTestSoundGap;
  Quor::Checkbox* windowedBox = nullptr;
  Quor::Checkbox* cursorsBox = nullptr;
  // The way out each command button names, by button id.
  std::string mapCommand;
};
