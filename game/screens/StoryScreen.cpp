#include "game/screens/StoryScreen.h"

#include <utility>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/app/FrameTime.h"

CStoryScreen::CStoryScreen(CBoardServices& boardServices, std::string path, std::string next,
                           bool allowsStory)
    : CBaseBoard(boardServices, std::move(path)),
      nextPath(std::move(next)),
      nextAllowsStory(allowsStory),
      frame(services.GetImage("images/mainmenu/story_menuparts/story_dialog")),
      captions(boardServices, boardPath) {}

void CStoryScreen::Tick() {
  CBaseBoard::Tick();
  if (!services.IsActive()) return;
  RequestRedraw();
  dimmer.Tick(services.IsDialogOpen(kOptionsDialogId) || services.IsDialogOpen(kUserManagerDialogId) ||
              services.IsDialogOpen(kCreateUserDialogId) || services.IsDialogOpen(kDeleteUserDialogId) ||
              services.IsDialogOpen(kCreditsDialogId));
  drift.Tick();
  TickPictures();
  particles->Advance(kFrameTime);
  if (handedOver) return;
  TickCommand();
  // The caption waits while the options are open and while the screen goes.
  captions.Tick(!pendingCommand.empty());
}

void CStoryScreen::TickCommand() {
  if (pendingCommand == kLeaveCommand) {
    if (!IsReadyToLeave()) return;
    TakePendingCommand();
    handedOver = true;
    services.SwitchBoard(nextPath, nextAllowsStory);
  } else if ((pendingCommand == kStartOptions || pendingCommand == kCloseOptions) &&
             !services.IsDialogOpen(kOptionsDialogId)) {
    // However the options went, the story goes on once they are gone (the keys come back to the
    // board as the dialog closes).
    pendingCommand.clear();
  }
}

void CStoryScreen::OnOptionsClosed() { pendingCommand = kCloseOptions; }

void CStoryScreen::OnMouseDown(int32_t /*localX*/, int32_t /*localY*/, int32_t /*clickCount*/) {
  if (handedOver || !pendingCommand.empty()) return;
  if (captions.OnClick() == CStoryCaptions::Click::Finished) RequestLeave(kLeaveCommand);
}

void CStoryScreen::OnKeyDown(int32_t key) {
  if (key != kEscapeKey) {
    CBaseBoard::OnKeyDown(key);
    return;
  }
  // Once the screen is on its way out, nothing may take the place of the way out.
  if (handedOver || !pendingCommand.empty() || services.IsDialogOpen(kOptionsDialogId)) return;
  pendingCommand = kStartOptions;
  ShowOptionsDialog();
}

void CStoryScreen::Paint(Quor::Graphics& g) {
  g.PushState();
  ClipToStoryWindow(g);
  PaintPictures(g);
  g.PopState();
  if (frame != nullptr) g.DrawImage(frame, 0, 0);
  captions.Draw(g);
  dimmer.Draw(g);
}

void CStoryScreen::DumpState(Quor::JsonValue& board) const {
  CBaseBoard::DumpState(board);
  captions.DumpState(board);
  board["dimAlpha"] = static_cast<double>(dimmer.GetAlpha());
  DumpPictures(board);
}
