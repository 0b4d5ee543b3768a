#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/ButtonWidget.h"
#include "game/dialogs/DialogReplies.h"
#include "game/screens/BaseBoard.h"
#include "game/screens/MenuBackground.h"
#include "game/screens/ScreenMemory.h"
#include "game/screens/MenuSlides.h"
#include "game/screens/SurvivalPanel.h"
#include "game/screens/WelcomePanel.h"

// The title screen: six wooden planks (adventure, survival, hall of fame, options, credits, quit)
// slide in from the right, the welcome board greets the current player, and the survival plank swaps
// the planks for the survival panel. A plank that opens a dialog or the survival panel first rolls
// the planks away; they roll back when it closes. Nothing here can be used before a player exists.
class CMenuBoard : public CBaseBoard {
 public:
  enum ButtonId : int32_t {
    kAdventureButton = 1,
    kSurvivalButton = 2,
    kHallOfFameButton = 3,
    kOptionsButton = 4,
    kCreditsButton = 5,
    kQuitButton = 6,
    kChangePlayerButton = 7,
    kSurvivalBackButton = 8,
    kNextDeskButton = 9,
    kPreviousDeskButton = 10,
    kStartSurvivalButton = 11,
    kDifficultyUpButton = 12,
    kDifficultyDownButton = 13,
    kWebsiteButton = 14,
  };
  static constexpr size_t kPlanks = 6;
  static constexpr int32_t kCursorsKey = 67;  // "C"
  static constexpr const char* kWebsiteLink = "website.url";

  CMenuBoard(CBoardServices& boardServices, std::string path);
  ~CMenuBoard() override;

  void OnActivated() override {}
  const char* GetKindName() const override { return "menu"; }
  void DumpState(Quor::JsonValue& board) const override;

  // A survival run has just ended: the menu opens on that board's results with the run's row
  // highlighted.
  void ShowSurvivalResult(const std::u16string& name, int32_t score, int32_t seconds);
  void OnOptionsClosed() override;
  void OnCreditsClosed() override;

  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void PaintTree(Quor::FlagsRecord& flags, Quor::Graphics& g) override;
  void ButtonReleased(int32_t id) override;
  void ButtonHoverStart(int32_t id) override;
  void OnKeyDown(int32_t key) override;

  float GetPlankOffset(size_t plank) const { return planks.Offset(plank); }
  const CSurvivalPanel& GetSurvivalPanel() const { return survivalPanel; }
  Quor::ButtonWidget& GetButton(ButtonId id) const { return *buttons[static_cast<size_t>(id - 1)]; }

 private:
  bool HasPlayers() const;
  void KeepNewPlayerDialogUp();
  void TickCommand();
  void TickPlanksOut();
  void TickPlanksBack(int32_t dialogId);
  void TickNoCommand();
  void PlayRollSounds();
  void PlaceButtons();
  void AddButton(ButtonId id, const std::string& images);

  CMenuBackground background;
  CWelcomePanel welcomePanel;
  CSurvivalPanel survivalPanel;
  CSlideRow<kPlanks> planks{{500, 600, 700, 800, 900, 1000}};
  // The board file the start button chose; empty until then.
  std::string survivalPath;
  std::array<std::unique_ptr<Quor::ButtonWidget>, kWebsiteButton> buttons;
  CBoardDimmer dimmer;
  CDialogReplies creditsReplies;
  bool leaving = false;
  bool survivalFadeStarted = false;
};
