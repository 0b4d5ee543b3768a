/*
 * Base of the game's screens. Building one starts the global fade-in and a particle manager that
 * loads its pictures through the services. Leaving is a hand-off: RequestLeave stores a command
 * and fades out, IsReadyToLeave turns true once the fader is idle, and TakePendingCommand empties
 * the command. The fader is ticked only while the game is active and is painted as a deferred
 * overlay above the widgets.
 */
#include "game/screens/BaseBoard.h"

#include <algorithm>
#include <utility>

#include "framework/graphics/DDImage.h"
#include "game/app/DialogIds.h"
#include "game/app/ScreenFader.h"

CBaseBoard::CBaseBoard(CBoardServices& boardServices, std::string path)
    : boardPath(std::move(path)),
      services(boardServices),
      particles(std::make_unique<Quor::ParticleManager>(
          kParticleUpdatesPerSecond, [&boardServices](const std::string& image) -> Quor::Image* {
            return boardServices.GetImage(image);
          })) {
  CScreenFader::Get().StartFadeIn();
}

CBaseBoard::~CBaseBoard() = default;

void CBaseBoard::RequestLeave(std::string command) {
  pendingCommand = std::move(command);
  CScreenFader::Get().StartFadeOut();
}

// An empty command never counts, so after TakePendingCommand this is false again until the next
// RequestLeave.
bool CBaseBoard::IsReadyToLeave() const { return !pendingCommand.empty() && CScreenFader::Get().IsIdle(); }

std::string CBaseBoard::TakePendingCommand() { return std::exchange(pendingCommand, {}); }

COptionsDialog& CBaseBoard::ShowOptionsDialog() { return OpenOptionsDialog(OptionsVariant::Menu, false); }

COptionsDialog& CBaseBoard::OpenOptionsDialog(OptionsVariant variant, bool inSurvival) {
  auto dialog = std::make_unique<COptionsDialog>(services, *this, variant, inSurvival);
  // The reference is taken before ownership moves to the services. It stays usable until that
  // dialog is closed and deleted.
  COptionsDialog& opened = *dialog;
  services.AddDialog(kOptionsDialogId, std::move(dialog));
  return opened;
}

void CBaseBoard::DumpState(Quor::JsonValue& board) const {
  board["kind"] = GetKindName();
  board["path"] = boardPath;
  board["dialogShown"] = dialogShown;
  board["pendingCommand"] = pendingCommand;
  board["particleSystems"] = particles->GetCount();
}

void CBaseBoard::Tick() {
  // While the game is in the background a fade stops where it is.
  if (services.IsActive()) CScreenFader::Get().Tick();
}

void CBaseBoard::PaintTree(Quor::FlagsRecord& flags, Quor::Graphics& g) {
  Quor::Widget::PaintTree(flags, g);
  DeferOverlay(kOverlayPriority);
}

void CBaseBoard::PaintOverlay(Quor::Graphics& g) { CScreenFader::Get().Draw(g); }

void CBoardDimmer::Tick(bool dialogOpen) {
  // At 2.3 a tick, alpha climbs from 0 to the ceiling of 110 in 48 ticks and falls back just as
  // fast.
  alpha = std::clamp(alpha + (dialogOpen ? kStep : -kStep), 0.0f, kMaxAlpha);
}

void CBoardDimmer::Draw(Quor::Graphics& g) const {
  if (alpha > 0) CScreenFader::Get().DrawBlack(g, alpha);
}
