/*
 * Declares the board services of the running game. The object holds a reference to the CGameApp,
 * so the application must outlive it, and it owns the pair of screen names and the screen memory
 * that boards read back through it.
 */
#pragma once

#include "game/screens/BoardServices.h"
#include "game/screens/ScreenMemory.h"

class CGameApp;

// The board services of the running game: the application's caches, fonts, texts, sounds, music,
// players' store and dialogs, the shared random generator and the trace.
class CAppBoardServices final : public CBoardServices {
 public:
  // The constructor only binds the reference; nothing is loaded, copied or registered here.
  explicit CAppBoardServices(CGameApp& gameApp) : app(gameApp) {}

  Quor::DDImage* GetImage(const std::string& path) override;
  Quor::DDImage* GetGrayImage(const std::string& path) override;
  CGameFonts Fonts() const override;
  const std::u16string& GetText(int32_t id) const override;
  const CEffectFrames& GetEffectFrames() const override;
  const CBanners& GetBanners() const override;
  const std::vector<CBookEntry>& GetBookSpells() const override;
  const std::vector<CBookEntry>& GetBookAwards() const override;
  const CGameSettings& GetSettings() const override;
  CCarriedLevelValues& GetCarriedValues() override;
  void PlaySound(int32_t id) override;
  void PlaySoundFile(const std::string& path) override;
  void PlayNextIceDamage() override;
  void PlayRandomIceDamage() override;
  void StartSalute() override;
  void StopSalute() override;
  void StartPenSound() override;
  void StopPenSound() override;
  void PlayMusic(const std::string& path) override;
  void PlayMusic2(const std::string& path) override;
  void StopMusic2() override;
  CProfileManager* GetProfiles() override;
  int32_t Rand(int32_t n) override;
  float RandFloat(float limit) override;
  bool IsActive() const override;
  void SwitchBoard(const std::string& path, bool allowStartStory) override;
  int32_t CountDialogs() const override;
  bool IsDialogOpen(int32_t dialogId) const override;
  void AddDialog(int32_t dialogId, std::unique_ptr<Quor::Dialog> dialog) override;
  bool CloseDialog(int32_t dialogId) override;
  CPlayerSettings GetPlayerSettings() const override;
  void SetSoundLevel(double level) override;
  void SetMusicLevel(double level) override;
  void SetWindowed(bool windowed) override;
  void SetCustomCursors(bool on) override;
  void SaveSettings() override;
  void SetCursorKind(int32_t kind) override;
  CLoadingProgress GetLoadingProgress() const override;
  void NoteScreenBuilt(const std::string& kind) override;
  void TraceEvent(const std::string& name, const Quor::JsonValue& fields) override;
  void StartScoreCountA() override;
  void StopScoreCountA() override;
  void StartScoreCountB() override;
  void StopScoreCountB() override;
  void ShowUserManagerDialog() override;
  void ShowCreateUserDialog() override;
  void ShowDeleteUserDialog(const std::u16string& name) override;
  void RequestQuit() override;
  // This stays empty until NoteScreenBuilt has been called at least twice.
  const std::string& GetPreviousScreenName() const override { return previousScreenName; }
  // The screen memory is owned by this object, so what boards store there lasts exactly as long as
  // this services object.
  CScreenMemory& GetScreenMemory() override { return screenMemory; }
  bool OpenLinkFile(const std::string& file) override;

  // The kind of the last screen built; empty before the first.
  const std::string& GetScreenName() const { return screenName; }

 private:
  // Because this is a reference member, the class cannot be copy-assigned, and every forward
  // depends on the application still being alive.
  CGameApp& app;
  // NoteScreenBuilt updates this together with previousScreenName in a single exchange.
  std::string screenName;
  std::string previousScreenName;
  CScreenMemory screenMemory;
};
