#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/app/QuorAppBase.h"
#include "framework/graphics/ImageFont.h"
#include "game/app/AppBoardServices.h"
#include "game/app/GameSounds.h"
#include "game/app/ImageCache.h"
#include "game/app/LoadingResult.h"
#include "game/app/SaveFailureNotice.h"
#include "game/dialogs/PlayerDialog.h"

class CAutoPlayer;
class CBaseBoard;
class CGameTexts;
class CProfileManager;

// The game application: the framework's application with the game's names, sizes and defaults, and
// everything that outlives one screen: fonts, image caches, texts, the players' store, music and
// sounds, cursors and the board on screen.
class CGameApp : public Quor::QuorAppBase {
 public:
  // The custom cursors of the game (0..8); kind 6 is the animated hammer of the hammer spell.
  static constexpr int32_t kHammerSpellCursor = 6;
  static constexpr int32_t kHammerCursorFrameCount = 30;
  // Levels the loading thread scans for bosses.
  static constexpr int32_t kAdventureLevels = 35;

  CGameApp();
  ~CGameApp() override;

  void Initialize() override;
  void TickFrame() override;
  void RunLoadingWork() override;
  void OnLoadingDone() override;
  void SetCursorKind(int32_t kind) override;
  // The game's own diagnostic options on top of the framework's: "-autoplay", "-autoplay-levels".
  bool HandleCommandLineOption(const std::string& name, const std::string& value) override;

  // Builds the board the path names (by the screen names it contains; any other path is a level),
  // hands the old board to deferred deletion and shows the new one.
  CBaseBoard* SwitchBoard(const std::string& path, bool allowStartStory);
  CBaseBoard* GetCurrentBoard() const { return currentBoard.get(); }
  CProfileManager* GetProfiles() const { return profiles.get(); }
  const std::u16string& GetText(int32_t id) const;

  // Pictures by path without extension, loaded once and kept for the run; null when missing or
  // unusable.
  Quor::DDImage* GetImage(const std::string& path);
  Quor::DDImage* GetGrayImage(const std::string& path);
  const CImageCache& GetImageCache() const { return imageCache; }

  // Sound effects by file name, music on the two channels, the game's looping sounds.
  void PlaySoundFile(const std::string& path);
  void PlayMusic(const std::string& path);
  void PlayMusic2(const std::string& path);
  void StopMusic2();
  // The players' dialogs, each registered under its id over the current screen with the focus.
  void ShowUserManagerDialog();
  void ShowCreateUserDialog();
  void ShowDeleteUserDialog(const std::u16string& name);
  // Opens a link file of the game's folder with the desktop's opener, only when it is there.
  bool OpenLinkFile(const std::string& file);
  CGameSounds& Sounds() { return *sounds; }

  // True when the level file's root says "boss_level"; then bossNumber receives "boss_number".
  static bool IsBossLevelFile(const std::string& path, int32_t& bossNumber);

  // Script commands and the state dump of the game's own parts.
  std::set<std::string> ExtraScriptCommands() const override;
  bool HandleScriptCommand(const Quor::ScriptCommand& command) override;
  void DumpState(Quor::JsonValue& root) override;

  std::unique_ptr<Quor::ImageFont> fontSimple;
  std::unique_ptr<Quor::ImageFont> fontSimpleGreen;
  std::unique_ptr<Quor::ImageFont> fontSimpleSmall;
  std::unique_ptr<Quor::ImageFont> fontSimpleBig;
  std::unique_ptr<Quor::ImageFont> fontSimpleMed;
  std::unique_ptr<Quor::ImageFont> fontDialogs;
  std::unique_ptr<Quor::ImageFont> fontTips;
  std::unique_ptr<Quor::ImageFont> fontSnow;
  std::unique_ptr<Quor::ImageFont> fontFog;
  std::unique_ptr<Quor::ImageFont> fontScores;
  std::unique_ptr<Quor::ImageFont> fontHeadline;

 protected:
  void OnShutdown() override;

 private:
  void LoadFonts();
  void LoadGameTables();
  void LoadCursorImages();
  // Traces a missing picture, or reports one that cannot be used; once per path.
  void ReportImageFailure(const std::string& path, const Quor::ImageLoadFailure& failure);
  void TellSaveFailed();
  void TickHammerCursor();
  std::set<std::string> FindPicturesToPreload() const;
  void ReleaseCurrentBoard();
  // Places a players' dialog on the middle of the screen, `drop` pixels lower, and shows it with the focus.
  void ShowPlayerDialog(std::unique_ptr<Quor::Dialog> dialog, int32_t drop);
  // What the new-player and delete dialogs call after they changed the players.
  CPlayerListRefresh PlayerListRefresh();
  // The players' dialogs in the state dump: the list's lines while it is open.
  void DumpPlayerDialogs(Quor::JsonValue& game);
  void OpenExitLinks();
  std::unique_ptr<CBaseBoard> CreateBoard(const std::string& path);
  // The loading work: the boss scan, then the preloading of every picture.
  CLoadingResult LoadForTheRun();
  std::map<int32_t, int32_t> FindBossLevels() const;
  void PreloadPictures();
  void TakeOverLoadingResult();

  CImageCache imageCache;
  // Pictures already reported missing or unusable: a picture asked for every frame is reported once.
  // The loading thread asks for pictures too.
  std::mutex failedImagesLock;
  std::set<std::string> failedImages;
  CImageCache grayImageCache;
  // A replaced board goes to the deferred deletion, since it may be the caller.
  std::unique_ptr<CBaseBoard> currentBoard;
  // Tells the loading thread to give up early when the game quits during loading.
  std::atomic<bool> stopLoading{false};
  // The loading thread's alone until the work is done; then OnLoadingDone takes it over.
  CLoadingResult loadingResult;
  // What boards reach of the game; they never outlive it.
  CAppBoardServices boardServices{*this};
  std::unique_ptr<CGameTexts> texts;
  // Before the store, which reports to it.
  CSaveFailureNotice saveFailureNotice;
  std::unique_ptr<CProfileManager> profiles;
  std::unique_ptr<CGameSounds> sounds;
  // Plays the levels by itself when the command line asks for it.
  std::unique_ptr<CAutoPlayer> autoPlayer;
  // The levels the automatic player wins through the map; 0 for one level played, whatever it is.
  int32_t autoPlayLevels = 0;
  std::vector<Quor::DDImage*> hammerCursorFrames;
  // Milliseconds into the hammer cursor's round of frames.
  int32_t hammerCursorMs = 0;
  int32_t hammerCursorFrame = -1;
};

// The one game application of the process.
extern CGameApp* gApp;
