/*
 * Runs the title screen: it builds fourteen buttons, then each tick advances the scenery,
 * particles and dimmer, slides the planks and the survival panel, and acts on one pendingCommand
 * string that says what the screen is busy doing. TickCommand dispatches on it: it leaves for the
 * map or the hall of fame once the base board allows, rolls the planks away before options,
 * credits or survival, rolls them back after the dialog closes, and otherwise pulls the survival
 * panel out and, once a board was chosen, fades and switches. PlaceButtons then moves every button
 * after the plank and panel offsets. ButtonReleased accepts only clicks that fit the current
 * command, and none without a player.
 */
#include "game/screens/MenuBoard.h"

#include <utility>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/app/FrameTime.h"
#include "game/app/ScreenFader.h"
#include "game/dialogs/CreditsDialog.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardCommands.h"

namespace {

constexpr const char* kParts = "images/mainmenu/main_menuparts/";
constexpr const char* kProfileParts = "images/mainmenu/profile_menuparts/";
constexpr const char* kSurvivalParts = "images/mainmenu/survival_menuparts/";
// Order must follow button ids 1..6, since the constructor adds kAdventureButton + plank for each
// entry.
constexpr std::array<const char*, CMenuBoard::kPlanks> kPlankImages = {
    "button_adventure", "button_survival", "button_hallfame", "button_options", "button_credits", "button_quit"};
constexpr size_t kAdventurePlank = 0;
constexpr size_t kQuitPlank = CMenuBoard::kPlanks - 1;
// Where the planks stand when rolled away, and how far one goes before the next follows.
constexpr std::array<float, CMenuBoard::kPlanks> kPlanksAway = {400, 500, 600, 700, 800, 900};
constexpr float kPlankGap = 100.0f;
constexpr int32_t kPlankX = 528;
constexpr int32_t kPlankTop = 161;
// The plank height when the picture is missing.
constexpr int32_t kFallbackPlankHeight = 56;
constexpr int32_t kPanelX = 518;

constexpr int32_t kOverSound = 41;
constexpr int32_t kClickSound = 42;
constexpr int32_t kPlayerOverSound = 43;
constexpr int32_t kPlayerClickSound = 44;
constexpr const char* kRollInSound = "sounds/interface/004_wood_button_roll_in";
constexpr const char* kRollOutSound = "sounds/interface/005_wood_button_roll_out";
constexpr float kPlankSeen = 400.0f;
constexpr float kPanelSeen = 399.0f;
// Text id of the version line drawn by Paint.
constexpr int32_t kVersionText = 9999;
constexpr float kVersionBaseline = 585.0f;

// Values of pendingCommand; empty means the screen is idle.
constexpr const char* kToMap = "to_map";
constexpr const char* kToHallOfFame = "show_hall_of_fame";
using BoardCommand::kCloseOptions;
using BoardCommand::kStartOptions;
constexpr const char* kStartCredits = "start_credits";
constexpr const char* kCloseCredits = "close_credits";
constexpr const char* kToSurvive = "to_survive";

// Ids 1..6 are the six planks.
bool IsPlank(int32_t id) { return id >= CMenuBoard::kAdventureButton && id <= CMenuBoard::kQuitButton; }
// Ids 8..11: back, next, previous and start; the difficulty buttons fall outside this range.
bool IsSurvivalButton(int32_t id) {
  return id >= CMenuBoard::kSurvivalBackButton && id <= CMenuBoard::kStartSurvivalButton;
}

// Truncates to whole pixels towards zero.
void Place(Quor::ButtonWidget& button, float x, float y) {
  button.MoveTo(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

}  // namespace

// All fourteen buttons must exist before PlaceButtons runs, since it reaches every one through
// GetButton.
CMenuBoard::CMenuBoard(CBoardServices& boardServices, std::string path)
    : CBaseBoard(boardServices, std::move(path)),
      background(boardServices),
      welcomePanel(boardServices),
      survivalPanel(boardServices) {
  services.NoteScreenBuilt("menu");
  services.PlayMusic("music/menu_theme.ogg");
  services.StopMusic2();
  // The hall of fame highlights its newest entry only when it follows the end of an adventure.
  if (CProfileManager* profiles = services.GetProfiles()) profiles->ForgetNewestHallEntry();

  for (size_t plank = 0; plank < kPlanks; ++plank) {
    AddButton(static_cast<ButtonId>(kAdventureButton + plank), std::string(kParts) + kPlankImages[plank]);
  }
  const std::string profile = kProfileParts;
  const std::string survival = kSurvivalParts;
  AddButton(kChangePlayerButton, profile + "welcome_player_button");
  AddButton(kSurvivalBackButton, survival + "button_back");
  AddButton(kNextDeskButton, survival + "button_next");
  AddButton(kPreviousDeskButton, survival + "button_prev");
  AddButton(kStartSurvivalButton, survival + "button_start");
  // Shown while PlaceButtons keeps the start button disabled on a closed desk.
  GetButton(kStartSurvivalButton).disabledImage = services.GetImage(survival + "button_start_disabled");
  AddButton(kDifficultyUpButton, profile + "dif_right_button");
  AddButton(kDifficultyDownButton, profile + "dif_left_button");

  // The logo leads to the game's page; without both of its looks it is not offered at all.
  AddButton(kWebsiteButton, "");
  Quor::ButtonWidget& website = GetButton(kWebsiteButton);
  website.normalImage = services.GetImage("images/logo/logo_na");
  website.overImage = services.GetImage("images/logo/logo_a");
  if (website.normalImage != nullptr && website.overImage != nullptr) {
    website.downImage = website.overImage;
    // Sits at the bottom-left corner of a 600-high screen.
    website.SetBounds(0, 600 - website.normalImage->GetHeight(), website.normalImage->GetWidth(),
                   website.normalImage->GetHeight());
  } else {
    website.SetBounds(0, 0, 100, 100);
    website.SetShown(false);
  }
  PlaceButtons();
}

// Each button is taken off the board before its unique_ptr frees it.
CMenuBoard::~CMenuBoard() {
  for (const std::unique_ptr<Quor::ButtonWidget>& button : buttons) {
    if (button) DetachChild(button.get());
  }
}

void CMenuBoard::AddButton(ButtonId id, const std::string& images) {
  auto button = std::make_unique<Quor::ButtonWidget>(id, this);
  if (!images.empty()) {
    button->normalImage = services.GetImage(images);
    button->overImage = services.GetImage(images + "_over");
    button->downImage = services.GetImage(images + "_down");
  }
  const Quor::Image* look = button->normalImage;
  button->SetBounds(0, 0, look != nullptr ? look->GetWidth() : 100, look != nullptr ? look->GetHeight() : 40);
  AttachChild(button.get());
  buttons[static_cast<size_t>(id - 1)] = std::move(button);
}

// The planks are put straight at their away offsets, with no roll, and kToSurvive keeps
// TickPlanksOut pulling the panel in.
void CMenuBoard::ShowSurvivalResult(const std::u16string& name, int32_t score, int32_t seconds) {
  pendingCommand = kToSurvive;
  planks.Place(kPlanksAway);
  survivalPanel.ShowResult(CSurvivalResult{name, score, seconds});
  PlaceButtons();
}

void CMenuBoard::OnOptionsClosed() { pendingCommand = kCloseOptions; }

void CMenuBoard::OnCreditsClosed() { pendingCommand = kCloseCredits; }

bool CMenuBoard::HasPlayers() const {
  const CProfileManager* profiles = services.GetProfiles();
  return profiles != nullptr && profiles->GetPlayerCount() > 0;
}

// Runs every tick, so the naming dialog reopens until a player exists.
void CMenuBoard::KeepNewPlayerDialogUp() {
  if (HasPlayers()) return;
  if (!services.IsDialogOpen(kCreateUserDialogId)) services.ShowCreateUserDialog();
  // The list of players would let the player cancel their way past naming the first one.
  if (services.IsDialogOpen(kUserManagerDialogId)) services.CloseDialog(kUserManagerDialogId);
}

// While the board is inactive nothing after the base tick runs. Commands move the rows before
// PlayRollSounds checks them, and PlaceButtons comes last so buttons follow this tick's offsets.
void CMenuBoard::Tick() {
  CBaseBoard::Tick();
  if (!services.IsActive()) return;
  RequestRedraw();
  background.Tick();
  particles->Advance(1.0f / kTicksPerSecond);
  // Darkens while any of the five dialogs is open.
  dimmer.Tick(services.IsDialogOpen(kOptionsDialogId) || services.IsDialogOpen(kUserManagerDialogId) ||
              services.IsDialogOpen(kCreateUserDialogId) || services.IsDialogOpen(kDeleteUserDialogId) ||
              services.IsDialogOpen(kCreditsDialogId));
  planks.StartTick();
  survivalPanel.StartTick();
  KeepNewPlayerDialogUp();
  // A reply from the credits dialog means it closed.
  if (!creditsReplies.Take().empty()) OnCreditsClosed();
  TickCommand();
  PlayRollSounds();
  PlaceButtons();
}

void CMenuBoard::TickCommand() {
  if (pendingCommand == kToMap || pendingCommand == kToHallOfFame) {
    // leaving stops a second SwitchBoard on later ticks.
    if (IsReadyToLeave() && !leaving) {
      leaving = true;
      const bool toMap = TakePendingCommand() == kToMap;
      services.SwitchBoard(toMap ? "data/map.xml" : "data/hall_of_fame.xml", true);
    }
  } else if (pendingCommand == kStartOptions || pendingCommand == kStartCredits || pendingCommand == kToSurvive) {
    TickPlanksOut();
  } else if (pendingCommand == kCloseOptions) {
    TickPlanksBack(kOptionsDialogId);
  } else if (pendingCommand == kCloseCredits) {
    TickPlanksBack(kCreditsDialogId);
  } else {
    TickNoCommand();
  }
}

// Runs each tick while the command lasts, so each dialog is opened only if not already open.
void CMenuBoard::TickPlanksOut() {
  planks.MoveOutFromLast(kPlanksAway, kPlankGap);
  // Nothing happens until the adventure plank has reached its away offset of 400.
  if (planks.Offset(kAdventurePlank) < kPlanksAway[kAdventurePlank]) return;
  if (pendingCommand == kStartOptions) {
    if (!services.IsDialogOpen(kOptionsDialogId)) ShowOptionsDialog();
  } else if (pendingCommand == kStartCredits) {
    if (!services.IsDialogOpen(kCreditsDialogId)) {
      // The dialog gets a sender, so its closing shows up through creditsReplies in Tick.
      services.AddDialog(kCreditsDialogId, std::make_unique<CCreditsDialog>(
                                               services, CCreditsDialog::ReadLines(CCreditsDialog::kCreditsFile),
                                               creditsReplies.Sender()));
    }
  } else {
    survivalPanel.TickIn();
  }
}

void CMenuBoard::TickPlanksBack(int32_t dialogId) {
  if (services.IsDialogOpen(dialogId)) return;
  planks.MoveAllIn();
  // The command clears once the quit plank's offset is back at 0, which leaves the screen idle.
  if (planks.Offset(kQuitPlank) <= 0) pendingCommand.clear();
}

void CMenuBoard::TickNoCommand() {
  // The panel slides out on every idle tick; the planks come back only after it is fully out.
  survivalPanel.TickOut();
  if (survivalPath.empty()) {
    if (survivalPanel.IsOut()) planks.MoveAllIn();
    return;
  }
  if (!survivalPanel.IsOut() || leaving) return;
  // The chosen board follows once the panel is away and the screen has gone black.
  if (!survivalFadeStarted) {
    survivalFadeStarted = true;
    CScreenFader::Get().StartFadeOut();
  } else if (CScreenFader::Get().IsIdle()) {
    leaving = true;
    services.SwitchBoard(survivalPath, false);
  }
}

void CMenuBoard::PlayRollSounds() {
  const CSlideRow<CSurvivalPanel::kParts>& parts = survivalPanel.Parts();
  // When both rows trigger on one tick, the sound plays only once.
  if (planks.CameIntoView(kPlankSeen) || parts.CameIntoView(kPanelSeen)) services.PlaySoundFile(kRollInSound);
  if (planks.LeftItsPlace() || parts.LeftItsPlace()) services.PlaySoundFile(kRollOutSound);
}

void CMenuBoard::PlaceButtons() {
  const Quor::Image* adventure = GetButton(kAdventureButton).normalImage;
  // With the fallback of 56, plank 3 stands at y = 161 + 3*56 = 329, at x 528 plus its offset.
  const int32_t plankHeight = adventure != nullptr ? adventure->GetHeight() : kFallbackPlankHeight;
  for (size_t plank = 0; plank < kPlanks; ++plank) {
    Place(GetButton(static_cast<ButtonId>(kAdventureButton + plank)), kPlankX + planks.Offset(plank),
           static_cast<float>(kPlankTop + static_cast<int32_t>(plank) * plankHeight));
  }
  // The welcome buttons shift left by the quit plank's offset, so they slide off as the planks go
  // away.
  const float welcome = planks.Offset(kQuitPlank);
  Place(GetButton(kChangePlayerButton), 20 - welcome, 212);
  Place(GetButton(kDifficultyUpButton), 260 - welcome, 149);
  Place(GetButton(kDifficultyDownButton), 38 - welcome, 149);
  Place(GetButton(kSurvivalBackButton), kPanelX + survivalPanel.PartOffset(CSurvivalPanel::kBackPart), 378);
  Place(GetButton(kNextDeskButton), 640 + survivalPanel.PartOffset(CSurvivalPanel::kArrowsPart), 284);
  Place(GetButton(kPreviousDeskButton), kPanelX + survivalPanel.PartOffset(CSurvivalPanel::kArrowsPart), 284);
  Place(GetButton(kStartSurvivalButton), kPanelX + survivalPanel.PartOffset(CSurvivalPanel::kStartPart), 333);
  GetButton(kStartSurvivalButton).SetDisabled(!survivalPanel.IsDeskOpen(survivalPanel.GetDesk()));
}

void CMenuBoard::ButtonReleased(int32_t id) {
  // Clicks are refused while there is no player, while leaving, and once the survival fade has
  // begun.
  if (!HasPlayers() || leaving || survivalFadeStarted) return;
  const bool survivalShown = pendingCommand == kToSurvive;
  // With kStartOptions pending every click is refused; with kToSurvive the planks are refused, and
  // when idle the survival buttons are.
  if (!pendingCommand.empty() && !survivalShown) return;
  if (IsPlank(id) && survivalShown) return;
  if (IsSurvivalButton(id) && !survivalShown) return;
  // The change-player and website buttons return before the common click sound.
  if (id == kChangePlayerButton) {
    services.PlaySound(kPlayerClickSound);
    services.ShowUserManagerDialog();
    return;
  }
  if (id == kWebsiteButton) {
    services.OpenLinkFile(kWebsiteLink);
    return;
  }
  // A start on a closed desk is ignored without the click sound.
  if (id == kStartSurvivalButton && !survivalPanel.IsDeskOpen(survivalPanel.GetDesk())) return;
  services.PlaySound(kClickSound);
  // Only the difficulty cases use it; HasPlayers above returned false when GetProfiles gave null.
  CProfileManager* profiles = services.GetProfiles();
  switch (id) {
    case kAdventureButton: RequestLeave(kToMap); break;
    case kSurvivalButton:
      // Open desks are read before the panel slides in.
      survivalPanel.ReadOpenDesks();
      pendingCommand = kToSurvive;
      break;
    case kHallOfFameButton: RequestLeave(kToHallOfFame); break;
    case kOptionsButton: pendingCommand = kStartOptions; break;
    case kCreditsButton: pendingCommand = kStartCredits; break;
    case kQuitButton: services.RequestQuit(); break;
    case kDifficultyUpButton: profiles->IncreaseDifficulty(); break;
    case kDifficultyDownButton: profiles->DecreaseDifficulty(); break;
    case kNextDeskButton: survivalPanel.ChangeDesk(1); break;
    case kPreviousDeskButton: survivalPanel.ChangeDesk(-1); break;
    case kStartSurvivalButton:
      // Clearing the command lets TickNoCommand slide the panel out and then, with survivalPath
      // set, fade and switch.
      pendingCommand.clear();
      survivalPath = survivalPanel.GetDeskPath();
      break;
    // The panel slides out and the planks return.
    case kSurvivalBackButton: pendingCommand.clear(); break;
    default: break;
  }
}

void CMenuBoard::ButtonHoverStart(int32_t id) {
  if (id == kChangePlayerButton) {
    services.PlaySound(kPlayerOverSound);
  } else if (id != kWebsiteButton) {
    services.PlaySound(kOverSound);
  }
}

void CMenuBoard::OnKeyDown(int32_t key) {
  // C toggles custom cursors; every other key goes to the base board.
  if (key == kCursorsKey) {
    services.SetCustomCursors(!services.GetPlayerSettings().customCursors);
    return;
  }
  CBaseBoard::OnKeyDown(key);
}

void CMenuBoard::Paint(Quor::Graphics& g) {
  background.Draw(g);
  // The welcome panel slides with the quit plank's offset, like its buttons.
  welcomePanel.Draw(g, planks.Offset(kQuitPlank));
  survivalPanel.Draw(g);
  if (Quor::Font* font = services.Fonts().simple) {
    const std::u16string& version = services.GetText(kVersionText);
    g.SetFont(font);
    g.SetColour(Quor::Color::White());
    // On its baseline: the line sits at the screen's bottom edge.
    g.DrawStringF(version, 400.0f - static_cast<float>(font->StringWidth(version)) / 2.0f, kVersionBaseline);
  }
}

void CMenuBoard::PaintTree(Quor::FlagsRecord& flags, Quor::Graphics& g) {
  CBaseBoard::PaintTree(flags, g);
  // Drawn after the base tree so the labels lie over the change-player button.
  welcomePanel.DrawButtonLabels(g, GetButton(kChangePlayerButton));
  // Over the board and its buttons, each time they are painted: drawn as an overlay, the darkening
  // would pile up on frames where the board itself is not repainted.
  dimmer.Draw(g);
}

void CMenuBoard::DumpState(Quor::JsonValue& board) const {
  CBaseBoard::DumpState(board);
  Quor::JsonValue offsets = Quor::JsonValue::MakeArray();
  for (const float offset : planks.Offsets()) offsets.Push(static_cast<double>(offset));
  board["plankOffsets"] = offsets;
  // Reports "survival" both while the panel is wanted and while it is still sliding out.
  board["panel"] = pendingCommand == kToSurvive || !survivalPanel.IsOut() ? "survival" : "planks";
  board["survivalPath"] = survivalPath;
  board["hasPlayers"] = HasPlayers();
  survivalPanel.DumpState(board);
}
