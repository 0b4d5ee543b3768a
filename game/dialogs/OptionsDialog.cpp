/*
 * Builds the options dialog for the main menu, the map or a game, on top of CFadingDialog. The
 * constructor picks the background by variant and adds two volume sliders and two checkboxes, set
 * from the saved player settings, followed by the variant's buttons. Slider and box changes reach
 * the services at once. The board hears commands, and that the dialog is closing, as soon as a
 * button or escape is used. The settings are saved only in OnClosed, after the fade-out. A sound
 * change plays a test sound after a gap, and a refused window change is undone on the box.
 */
#include "game/dialogs/OptionsDialog.h"

#include <memory>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/DialogIds.h"
#include "game/screens/BaseBoard.h"
#include "game/screens/BoardServices.h"

namespace {

const std::string kParts = "images/mainmenu/options_menuparts/";
constexpr int32_t kMusicSliderX = 127;
constexpr int32_t kMusicSliderY = 82;
constexpr int32_t kSoundSliderX = 127;
constexpr int32_t kSoundSliderY = 121;
// The track runs to the plate's right margin.
constexpr int32_t kSliderWidth = 160;
constexpr int32_t kWindowedBoxX = 222;
constexpr int32_t kWindowedBoxY = 163;
constexpr int32_t kCursorsBoxX = 222;
constexpr int32_t kCursorsBoxY = 200;
// Without pictures the controls keep a size a pointer can still hit.
constexpr int32_t kMissingControlSize = 24;
constexpr float kTitleTop = 65.0f;

// Where each button's top stands above the dialog's bottom edge.
constexpr int32_t kGameBackAbove = 67;
constexpr int32_t kGameMenuAbove = 107;
constexpr int32_t kGameRestartAbove = 147;
constexpr int32_t kGameMapAbove = 187;
constexpr int32_t kMenuOkAbove = 110;
constexpr int32_t kMapBackAbove = 80;
constexpr int32_t kMapMenuAbove = 120;

int32_t WidthOr(const Quor::Image* image, int32_t fallback) {
  return image != nullptr ? image->GetWidth() : fallback;
}

int32_t HeightOr(const Quor::Image* image, int32_t fallback) {
  return image != nullptr ? image->GetHeight() : fallback;
}

}  // namespace

COptionsDialog::COptionsDialog(CBoardServices& boardServices, CBaseBoard& creator, OptionsVariant shownFor,
                               bool inSurvival)
    : CFadingDialog(boardServices, kOptionsDialogId, BackgroundOf(shownFor)), board(creator), variant(shownFor) {
  // Options buttons hover with the stone sound instead of the paper one.
  overSound = kStoneOverSound;
  const CPlayerSettings settings = services.GetPlayerSettings();

  Quor::Image* track = services.GetImage(kParts + "slider");
  Quor::Image* soundThumb = services.GetImage(kParts + "sound_tick");
  Quor::Image* musicThumb = services.GetImage(kParts + "music_tick");
  // Both sliders share the track picture and differ only in their thumb.
  musicSlider = &AddControl(std::make_unique<Quor::Slider>(track, musicThumb, kMusicSliderId, this));
  // A slider's height follows its thumb, while its width is fixed to reach the plate's margin.
  musicSlider->SetBounds(kMusicSliderX, kMusicSliderY, kSliderWidth, HeightOr(musicThumb, kMissingControlSize));
  musicSlider->SetValue(settings.musicLevel);
  soundSlider = &AddControl(std::make_unique<Quor::Slider>(track, soundThumb, kSoundSliderId, this));
  soundSlider->SetBounds(kSoundSliderX, kSoundSliderY, kSliderWidth, HeightOr(soundThumb, kMissingControlSize));
  soundSlider->SetValue(settings.soundLevel);

  Quor::Image* boxOff = services.GetImage(kParts + "checkbox_off");
  Quor::Image* boxOn = services.GetImage(kParts + "checkbox_on");
  // Both boxes take the off picture's size.
  const int32_t boxWidth = WidthOr(boxOff, kMissingControlSize);
  const int32_t boxHeight = HeightOr(boxOff, kMissingControlSize);
  windowedBox = &AddControl(std::make_unique<Quor::Checkbox>(boxOff, boxOn, kWindowedBoxId, this));
  windowedBox->SetBounds(kWindowedBoxX, kWindowedBoxY, boxWidth, boxHeight);
  windowedBox->SetChecked(settings.windowed, false);
  cursorsBox = &AddControl(std::make_unique<Quor::Checkbox>(boxOff, boxOn, kCursorsBoxId, this));
  cursorsBox->SetBounds(kCursorsBoxX, kCursorsBoxY, boxWidth, boxHeight);
  cursorsBox->SetChecked(settings.customCursors, false);

  AddCommandButtons(inSurvival);
}

COptionsDialog::~COptionsDialog() = default;

// Menu, and any value not listed, gets the main menu background.
std::string COptionsDialog::BackgroundOf(OptionsVariant shownFor) {
  switch (shownFor) {
    case OptionsVariant::Map:
      return kParts + "options_map_menu";
    case OptionsVariant::Game:
      return kParts + "options_game_menu";
    case OptionsVariant::Menu:
      break;
  }
  return kParts + "options_menu";
}

void COptionsDialog::AddCommandButtons(bool inSurvival) {
  switch (variant) {
    case OptionsVariant::Menu:
      AddButton(kOkButtonId, kParts + "button_ok", kMenuOkAbove);
      return;
    case OptionsVariant::Map:
      AddButton(kOkButtonId, kParts + "button_back", kMapBackAbove);
      AddButton(kMenuButtonId, kParts + "button_inmenu", kMapMenuAbove);
      return;
    case OptionsVariant::Game:
      AddButton(kOkButtonId, kParts + "button_back", kGameBackAbove);
      AddButton(kMenuButtonId, kParts + "button_inmenu", kGameMenuAbove);
      AddButton(kRestartButtonId, kParts + "button_restart", kGameRestartAbove);
      // A survival run has no map to return to: it ends, and its result is counted.
      AddButton(kMapButtonId, kParts + (inSurvival ? "button_stop" : "button_inmap"), kGameMapAbove);
      // Only the Game variant has a map button, so only it needs the command.
      mapCommand = inSurvival ? "end_survive" : "to_map";
      return;
  }
}

void COptionsDialog::SliderValueChanged(int32_t sliderId, double value) {
  if (sliderId == kMusicSliderId) {
    services.SetMusicLevel(value);
  } else if (sliderId == kSoundSliderId) {
    services.SetSoundLevel(value);
    // The test sound waits for UpdateLive, which plays it at most once per kTestSoundGap however
    // often a drag changes the level.
    testSoundPending = true;
  }
}

void COptionsDialog::CheckboxChecked(int32_t boxId, bool checked) {
  if (boxId == kWindowedBoxId) {
    services.SetWindowed(checked);
    // The mouse-up of the press that changed the window may never come from the new one.
    windowedBox->isPressed = false;
    // Clears the manager's pressed state, so no widget stays pressed waiting for that mouse-up.
    if (manager != nullptr) {
      manager->pressedWidget = nullptr;
      manager->pressedButtons = 0;
    }
  } else if (boxId == kCursorsBoxId) {
    services.SetCustomCursors(checked);
  }
}

void COptionsDialog::UpdateLive() {
  testSoundTicks = CountTick(testSoundTicks, kTestSoundGap);
  if (testSoundPending && testSoundTicks >= kTestSoundGap) {
    services.PlaySound(kTestSound);
    testSoundPending = false;
    // Counting restarts after each test sound, so the next one waits a full gap.
    testSoundTicks = 0;
  }
  // A refused change leaves the mode as it was, and the box says so.
  const bool windowed = services.GetPlayerSettings().windowed;
  // This check runs every tick, the fade-out included, so the box always matches the actual mode.
  if (windowedBox->checked != windowed) windowedBox->SetChecked(windowed, false);
}

void COptionsDialog::OnButton(int32_t buttonId) {
  // After Leave, buttons and escape do nothing, so the board hears at most one command and one
  // OnOptionsClosed.
  if (closing) return;
  services.PlaySoundFile(kStoneClickSound);
  switch (buttonId) {
    case kMenuButtonId:
      // The command goes to the board before Leave, so it arrives ahead of OnOptionsClosed.
      board.OnOptionsCommand("to_main_menu");
      break;
    case kRestartButtonId:
      board.OnOptionsCommand("restart_game");
      break;
    case kMapButtonId:
      board.OnOptionsCommand(mapCommand);
      break;
    // OK and back send no command but still close the dialog.
    default:
      break;
  }
  Leave();
}

void COptionsDialog::OnEscape() {
  if (!closing) Leave();
}

void COptionsDialog::Leave() {
  closing = true;
  // The board hears of the close as the fade-out starts, not when it ends.
  board.OnOptionsClosed();
  StartClosing();
}

// Settings are saved once, after the dialog has gone, covering every change made while it was
// open.
void COptionsDialog::OnClosed() { services.SaveSettings(); }

void COptionsDialog::PaintContent(Quor::Graphics& g) {
  if (backgroundImage != nullptr) g.DrawImage(backgroundImage, 0, 0);
  // Only the in-game variant draws a title, and it uses the simple font.
  if (variant != OptionsVariant::Game) return;
  g.SetColour(Quor::Color::White());
  DrawCentred(g, services.Fonts().simple, services.GetText(kTitleText), static_cast<float>(width) / 2.0f,
              kTitleTop);
}
