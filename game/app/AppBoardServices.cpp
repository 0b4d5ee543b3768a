/*
 * Implements the board services by forwarding each call to the game application, its sound set,
 * the shared random generator, the trace, or process-wide tables such as the banners, effect
 * frames, book entries, settings and carried level values. Most methods are one-line forwards.
 * AddDialog and CloseDialog carry the real logic: the first centres a dialog on the application's
 * area, hands it over and focuses it; the second passes the keyboard focus on when nobody holds it
 * after a close. NoteScreenBuilt keeps the current and the previous screen kind, which the header
 * exposes.
 */
#include "game/app/AppBoardServices.h"

#include <utility>

#include "framework/app/Random.h"
#include "framework/app/automation/Trace.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Banners.h"
#include "game/app/EffectFrames.h"
#include "game/app/GameApp.h"
#include "game/app/SpellBook.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelDefinition.h"
#include "game/screens/BaseBoard.h"

Quor::DDImage* CAppBoardServices::GetImage(const std::string& path) { return app.GetImage(path); }

Quor::DDImage* CAppBoardServices::GetGrayImage(const std::string& path) { return app.GetGrayImage(path); }

// The braced list fills CGameFonts in its member order, so reordering either the list or the
// struct silently swaps fonts; each entry is the raw pointer from get(), so the application keeps
// ownership.
CGameFonts CAppBoardServices::Fonts() const {
  return {app.fontSimple.get(),    app.fontSimpleGreen.get(), app.fontSimpleSmall.get(),
          app.fontSimpleBig.get(), app.fontSimpleMed.get(),   app.fontDialogs.get(),
          app.fontTips.get(),      app.fontSnow.get(),        app.fontFog.get(),
          app.fontScores.get(),    app.fontHeadline.get()};
}

const std::u16string& CAppBoardServices::GetText(int32_t id) const { return app.GetText(id); }

const CEffectFrames& CAppBoardServices::GetEffectFrames() const { return gEffectFrames; }

const CBanners& CAppBoardServices::GetBanners() const { return gBanners; }

const std::vector<CBookEntry>& CAppBoardServices::GetBookSpells() const { return gBookSpells; }

const std::vector<CBookEntry>& CAppBoardServices::GetBookAwards() const { return gBookAwards; }

const CGameSettings& CAppBoardServices::GetSettings() const { return gGameSettings; }

CCarriedLevelValues& CAppBoardServices::GetCarriedValues() { return gCarriedLevelValues; }

void CAppBoardServices::PlaySound(int32_t id) { app.Sounds().Play(id); }

void CAppBoardServices::PlaySoundFile(const std::string& path) { app.PlaySoundFile(path); }

void CAppBoardServices::PlayNextIceDamage() { app.Sounds().PlayNextIceDamage(); }

void CAppBoardServices::PlayRandomIceDamage() { app.Sounds().PlayRandomIceDamage(); }

void CAppBoardServices::StartSalute() { app.Sounds().StartSalute(); }

void CAppBoardServices::StopSalute() { app.Sounds().StopSalute(); }

void CAppBoardServices::StartPenSound() { app.Sounds().StartPen(); }

void CAppBoardServices::StopPenSound() { app.Sounds().StopPen(); }

void CAppBoardServices::PlayMusic(const std::string& path) { app.PlayMusic(path); }

void CAppBoardServices::PlayMusic2(const std::string& path) { app.PlayMusic2(path); }

void CAppBoardServices::StopMusic2() { app.StopMusic2(); }

CProfileManager* CAppBoardServices::GetProfiles() { return app.GetProfiles(); }

// Boards draw from the framework's shared generator, not from a sequence of their own.
int32_t CAppBoardServices::Rand(int32_t n) { return Quor::Rand(n); }

float CAppBoardServices::RandFloat(float limit) { return Quor::RandFloat(limit); }

bool CAppBoardServices::IsActive() const { return app.active; }

void CAppBoardServices::SwitchBoard(const std::string& path, bool allowStartStory) {
  app.SwitchBoard(path, allowStartStory);
}

int32_t CAppBoardServices::CountDialogs() const { return app.CountDialogs(); }

bool CAppBoardServices::IsDialogOpen(int32_t dialogId) const { return app.FindDialog(dialogId) != nullptr; }

void CAppBoardServices::AddDialog(int32_t dialogId, std::unique_ptr<Quor::Dialog> dialog) {
  // The raw pointer is kept because the unique_ptr is moved into the application below, after
  // which dialog no longer points to anything.
  Quor::Dialog* const shown = dialog.get();
  // Integer division centres the dialog: an 800 by 600 application and a 300 by 200 dialog give
  // the position (250, 200); a dialog larger than the application gets a negative offset.
  shown->MoveTo((app.width - shown->width) / 2, (app.height - shown->height) / 2);
  app.AddDialog(dialogId, std::move(dialog));
  // Focus goes through the saved pointer after the hand-over, since dialog is empty by then.
  app.widgetManager->SetFocus(shown);
}

bool CAppBoardServices::CloseDialog(int32_t dialogId) {
  // A false return means nothing was closed, and the focus is left exactly as it was.
  if (!app.CloseDialog(dialogId)) return false;
  // Every dialog takes the keys as it opens; a modal one has them handed back by the widget manager,
  // the others leave nobody holding them. They go to what is now on top: the newest dialog still open,
  // or else the board. A board on its way out is no longer the current one and gets nothing.
  Quor::WidgetManager& manager = *app.widgetManager;
  // If the widget manager has already given the focus back, as it does when a modal dialog goes,
  // that choice stands.
  if (manager.focusWidget != nullptr) return true;
  if (!app.dialogList.empty()) {
    manager.SetFocus(app.dialogList.back());
  } else if (CBaseBoard* board = app.GetCurrentBoard()) {
    manager.SetFocus(board);
  }
  return true;
}

CPlayerSettings CAppBoardServices::GetPlayerSettings() const {
  // The values must follow the member order of CPlayerSettings: sound level, music level, windowed
  // flag, custom cursors.
  return {app.GetSoundLevel(), app.GetMusicLevel(), app.windowed, app.customCursors};
}

void CAppBoardServices::SetSoundLevel(double level) { app.SetSoundLevel(level); }

void CAppBoardServices::SetMusicLevel(double level) { app.SetMusicLevel(level); }

// Changing the windowed flag goes through ChangeScreenMode, so it switches the screen mode rather
// than only storing the flag.
void CAppBoardServices::SetWindowed(bool windowed) { app.ChangeScreenMode(windowed); }

void CAppBoardServices::SetCustomCursors(bool on) { app.SetCustomCursors(on); }

void CAppBoardServices::SaveSettings() { app.SaveSettings(); }

void CAppBoardServices::SetCursorKind(int32_t kind) { app.SetCursorKind(kind); }

CLoadingProgress CAppBoardServices::GetLoadingProgress() const {
  // The two loading counters are atomics read with load(); the three values are read one after
  // another, so together they are not a single consistent snapshot.
  return {app.loadingTotal.load(), app.loadingDoneCount.load(), app.GetImageCache().Count()};
}

void CAppBoardServices::NoteScreenBuilt(const std::string& kind) {
  // std::exchange stores the new kind and returns the old one: after building "menu" and then
  // "board", the previous name is "menu" and the current one is "board"; after only the first
  // call, the previous name is still empty.
  previousScreenName = std::exchange(screenName, kind);
}

void CAppBoardServices::TraceEvent(const std::string& name, const Quor::JsonValue& fields) {
  Quor::Trace::Event(name, fields);
}

void CAppBoardServices::StartScoreCountA() { app.Sounds().StartScoreCountA(); }

void CAppBoardServices::StopScoreCountA() { app.Sounds().StopScoreCountA(); }

void CAppBoardServices::StartScoreCountB() { app.Sounds().StartScoreCountB(); }

void CAppBoardServices::StopScoreCountB() { app.Sounds().StopScoreCountB(); }

void CAppBoardServices::ShowUserManagerDialog() { app.ShowUserManagerDialog(); }

void CAppBoardServices::ShowCreateUserDialog() { app.ShowCreateUserDialog(); }

void CAppBoardServices::ShowDeleteUserDialog(const std::u16string& name) { app.ShowDeleteUserDialog(name); }

// A quit request is passed to the application as a shutdown request.
void CAppBoardServices::RequestQuit() { app.RequestShutdown(); }

bool CAppBoardServices::OpenLinkFile(const std::string& file) { return app.OpenLinkFile(file); }
