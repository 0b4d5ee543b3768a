#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quor {
class DDImage;
class Dialog;
class Font;
class JsonValue;
}  // namespace Quor

struct CBanners;
struct CBookEntry;
struct CCarriedLevelValues;
class CEffectFrames;
struct CGameSettings;
struct CScreenMemory;
class CProfileManager;

// The fonts the game loads once at start-up, named for what they write.
struct CGameFonts {
  Quor::Font* simple = nullptr;
  Quor::Font* simpleGreen = nullptr;
  Quor::Font* simpleSmall = nullptr;
  Quor::Font* simpleBig = nullptr;
  Quor::Font* simpleMed = nullptr;
  Quor::Font* dialogs = nullptr;
  Quor::Font* tips = nullptr;
  Quor::Font* snow = nullptr;
  Quor::Font* fog = nullptr;
  Quor::Font* scores = nullptr;
  Quor::Font* headline = nullptr;
};

// The player's sound and screen settings, which the options dialog shows and changes.
struct CPlayerSettings {
  // 0 .. 1.
  double soundLevel = 0;
  double musicLevel = 0;
  bool windowed = true;
  bool customCursors = false;
};

// How far the start-up loading work has come, for the loading screen's bar.
struct CLoadingProgress {
  // Pictures the work is going to load (0 until it knows), and those it has loaded so far.
  int32_t total = 0;
  int32_t done = 0;
  // Pictures cached by now, whoever asked for them.
  int32_t cached = 0;
};

// Everything a board asks of the game around it. The game application serves the real run; a test
// serves a fake, so that a board runs without an application or a window. Boards never outlive
// their services.
class CBoardServices {
 public:
  virtual ~CBoardServices() = default;

  // Pictures by path without extension, kept for the whole run; null when missing or unusable.
  virtual Quor::DDImage* GetImage(const std::string& path) = 0;
  // The grey copy of a picture, for what cannot be used at the moment.
  virtual Quor::DDImage* GetGrayImage(const std::string& path) = 0;
  virtual CGameFonts Fonts() const = 0;
  // The game text of an id; empty for an id the table lacks.
  virtual const std::u16string& GetText(int32_t id) const = 0;
  // The effect frame sequences and the banners' letters, loaded once at start-up.
  virtual const CEffectFrames& GetEffectFrames() const = 0;
  virtual const CBanners& GetBanners() const = 0;
  // The spell book's two tabs (spells, and the elements and awards), read once at start-up.
  virtual const std::vector<CBookEntry>& GetBookSpells() const = 0;
  virtual const std::vector<CBookEntry>& GetBookAwards() const = 0;

  // The game's tuning values.
  virtual const CGameSettings& GetSettings() const = 0;
  // The values the run carries from level to level: each level and survival step a board reads may
  // change them for the boards that follow.
  virtual CCarriedLevelValues& GetCarriedValues() = 0;

  // Sound effects by number or by file name.
  virtual void PlaySound(int32_t id) = 0;
  virtual void PlaySoundFile(const std::string& path) = 0;
  // Cracking ice: the next sound of the rotation, or any of the random ones.
  virtual void PlayNextIceDamage() = 0;
  virtual void PlayRandomIceDamage() = 0;
  // The looping salute of a won level.
  virtual void StartSalute() = 0;
  virtual void StopSalute() = 0;
  // The looping scratch of a pen while a dialog page is being written.
  virtual void StartPenSound() = 0;
  virtual void StopPenSound() = 0;
  // Music on the main channel and on the second one.
  virtual void PlayMusic(const std::string& path) = 0;
  virtual void PlayMusic2(const std::string& path) = 0;
  virtual void StopMusic2() = 0;

  // The players' store; null when there is none.
  virtual CProfileManager* GetProfiles() = 0;
  // Draws from the game's one shared generator, so that a seed replays a run: an integer in
  // 0 .. n-1, a float in 0 .. limit.
  virtual int32_t Rand(int32_t n) = 0;
  virtual float RandFloat(float limit) = 0;

  // False while the game is in the background; boards then stand still.
  virtual bool IsActive() const = 0;
  // Builds the board the path names and shows it instead of the caller, which is deleted only once
  // its own tick is over.
  virtual void SwitchBoard(const std::string& path, bool allowStartStory) = 0;
  // The dialogs open over the board: how many, and whether the one registered under an id is.
  virtual int32_t CountDialogs() const = 0;
  virtual bool IsDialogOpen(int32_t dialogId) const = 0;
  // Registers a dialog under its id (closing one open under the same id), centres it on the screen
  // and gives it the focus.
  virtual void AddDialog(int32_t dialogId, std::unique_ptr<Quor::Dialog> dialog) = 0;
  // Takes the dialog off the screen; it is deleted once the current tick is over, so a dialog may
  // close itself. False when none is open under the id.
  virtual bool CloseDialog(int32_t dialogId) = 0;
  virtual CPlayerSettings GetPlayerSettings() const = 0;
  // Each applies at once; SaveSettings writes them all for the next run.
  virtual void SetSoundLevel(double level) = 0;
  virtual void SetMusicLevel(double level) = 0;
  // The mode may stay as it was when the change fails; GetPlayerSettings tells the actual one.
  virtual void SetWindowed(bool windowed) = 0;
  virtual void SetCustomCursors(bool on) = 0;
  virtual void SaveSettings() = 0;
  virtual void SetCursorKind(int32_t kind) = 0;
  virtual CLoadingProgress GetLoadingProgress() const = 0;
  // Tells the game the kind of screen just built ("menu" or "game"), for the state dump.
  virtual void NoteScreenBuilt(const std::string& kind) = 0;
  // Records an event in the run's trace, for scripts and tests to follow.
  virtual void TraceEvent(const std::string& name, const Quor::JsonValue& fields) = 0;
  // The two looping ticks of a score counting up in a result dialog.
  virtual void StartScoreCountA() = 0;
  virtual void StopScoreCountA() = 0;
  virtual void StartScoreCountB() = 0;
  virtual void StopScoreCountB() = 0;
  // The players' dialogs over the current screen: the list of players, a new player, and the
  // confirmation before one is deleted.
  virtual void ShowUserManagerDialog() = 0;
  virtual void ShowCreateUserDialog() = 0;
  virtual void ShowDeleteUserDialog(const std::u16string& name) = 0;
  // Ends the run the normal way: settings and players are saved on the way out.
  virtual void RequestQuit() = 0;
  // The kind of the screen built before the current one ("menu", "game", ...); empty at first.
  virtual const std::string& GetPreviousScreenName() const = 0;
  // What the screens keep across their visits: the survival board chosen, the last run's result, the
  // level just won.
  virtual CScreenMemory& GetScreenMemory() = 0;
  // Opens a link file of the game's folder ("website.url") with the desktop's opener; false when the
  // file is not there or nothing could open it.
  virtual bool OpenLinkFile(const std::string& file) = 0;
};
