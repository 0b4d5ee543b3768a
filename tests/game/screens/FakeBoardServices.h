#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/app/Random.h"
#include "framework/app/automation/JsonValue.h"
#include "framework/widgets/Dialog.h"
#include "game/app/Banners.h"
#include "game/app/EffectFrames.h"
#include "game/app/SpellBook.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelDefinition.h"
#include "game/screens/BoardServices.h"
#include "game/screens/ScreenMemory.h"

// The game around a board under test, without an application or a window: no pictures, fonts or
// texts, tables of its own (empty until a test fills them, settings and carried values at their
// defaults), its own seeded random generator, and a record of everything the board asked for.
class FakeBoardServices : public CBoardServices {
 public:
  Quor::DDImage* GetImage(const std::string& /*path*/) override { return nullptr; }
  Quor::DDImage* GetGrayImage(const std::string& /*path*/) override { return nullptr; }
  CGameFonts Fonts() const override { return {}; }
  const std::u16string& GetText(int32_t /*id*/) const override { return noText; }
  const CEffectFrames& GetEffectFrames() const override { return effectFrames; }
  const CBanners& GetBanners() const override { return banners; }
  const std::vector<CBookEntry>& GetBookSpells() const override { return bookSpells; }
  const std::vector<CBookEntry>& GetBookAwards() const override { return bookAwards; }
  const CGameSettings& GetSettings() const override { return settings; }
  CCarriedLevelValues& GetCarriedValues() override { return carried; }

  void PlaySound(int32_t id) override { sounds.push_back(id); }
  void PlaySoundFile(const std::string& path) override { soundFiles.push_back(path); }
  void PlayNextIceDamage() override { sounds.push_back(kNextIceDamage); }
  void PlayRandomIceDamage() override { sounds.push_back(kRandomIceDamage); }
  void StartSalute() override { saluting = true; }
  void StopSalute() override { saluting = false; }
  void StartPenSound() override { ++penStarts; }
  void StopPenSound() override { ++penStops; }
  void PlayMusic(const std::string& path) override { music.push_back(path); }
  void PlayMusic2(const std::string& path) override { music2.push_back(path); }
  void StopMusic2() override { music2.emplace_back(); }

  CProfileManager* GetProfiles() override { return profiles; }
  int32_t Rand(int32_t n) override {
    return n > 0 ? static_cast<int32_t>(random.Next() % static_cast<uint32_t>(n)) : 0;
  }
  float RandFloat(float limit) override { return limit * static_cast<float>(random.Next()) / 2147483647.0f; }

  bool IsActive() const override { return active; }
  void SwitchBoard(const std::string& path, bool /*allowStartStory*/) override { switches.push_back(path); }
  int32_t CountDialogs() const override { return static_cast<int32_t>(openDialogs.size()); }
  bool IsDialogOpen(int32_t dialogId) const override { return openDialogs.contains(dialogId); }
  void AddDialog(int32_t dialogId, std::unique_ptr<Quor::Dialog> dialog) override {
    CloseDialog(dialogId);
    openDialogs.insert(dialogId);
    dialogs[dialogId] = std::move(dialog);
  }
  bool CloseDialog(int32_t dialogId) override {
    if (openDialogs.erase(dialogId) == 0) return false;
    const auto found = dialogs.find(dialogId);
    if (found != dialogs.end()) {
      // As in the game, a closed dialog lives on until the tick that closed it is over.
      closedDialogs.push_back(std::move(found->second));
      dialogs.erase(found);
    }
    return true;
  }
  // The dialog open under an id, for a test to tick and press; null when none is.
  Quor::Dialog* FindDialog(int32_t dialogId) const {
    const auto found = dialogs.find(dialogId);
    return found == dialogs.end() ? nullptr : found->second.get();
  }
  CPlayerSettings GetPlayerSettings() const override { return playerSettings; }
  void SetSoundLevel(double level) override { playerSettings.soundLevel = level; }
  void SetMusicLevel(double level) override { playerSettings.musicLevel = level; }
  void SetWindowed(bool windowed) override {
    if (screenModeWorks) playerSettings.windowed = windowed;
  }
  void SetCustomCursors(bool on) override { playerSettings.customCursors = on; }
  void SaveSettings() override { ++settingsSaves; }
  void SetCursorKind(int32_t kind) override { cursorKind = kind; }
  CLoadingProgress GetLoadingProgress() const override { return loading; }
  void NoteScreenBuilt(const std::string& kind) override { screenName = kind; }
  void TraceEvent(const std::string& name, const Quor::JsonValue& fields) override {
    traceEvents.push_back(name + " " + fields.Serialize());
  }
  void StartScoreCountA() override { scoreCountSounds.emplace_back("start A"); }
  void StopScoreCountA() override { scoreCountSounds.emplace_back("stop A"); }
  void StartScoreCountB() override { scoreCountSounds.emplace_back("start B"); }
  void StopScoreCountB() override { scoreCountSounds.emplace_back("stop B"); }
  void ShowUserManagerDialog() override { playerDialogs.emplace_back(u"list"); }
  void ShowCreateUserDialog() override { playerDialogs.emplace_back(u"new"); }
  void ShowDeleteUserDialog(const std::u16string& name) override { playerDialogs.push_back(u"delete " + name); }
  void RequestQuit() override { quitRequested = true; }
  const std::string& GetPreviousScreenName() const override { return previousScreenName; }
  CScreenMemory& GetScreenMemory() override { return screenMemory; }
  bool OpenLinkFile(const std::string& file) override {
    if (!linkFilesPresent) return false;
    openedLinks.push_back(file);
    return true;
  }

  // Stand-ins in the record of numbered sounds for the two ice-damage calls.
  static constexpr int32_t kNextIceDamage = -1;
  static constexpr int32_t kRandomIceDamage = -2;

  bool active = true;
  // Ids of the dialogs open; those a board added also have their dialog here.
  std::set<int32_t> openDialogs;
  std::map<int32_t, std::unique_ptr<Quor::Dialog>> dialogs;
  std::vector<std::unique_ptr<Quor::Dialog>> closedDialogs;
  CPlayerSettings playerSettings{0.85, 0.85, true, false};
  // False: the screen mode never changes, as when the display refuses.
  bool screenModeWorks = true;
  int32_t settingsSaves = 0;
  CLoadingProgress loading;
  CProfileManager* profiles = nullptr;
  CEffectFrames effectFrames;
  CBanners banners;
  std::vector<CBookEntry> bookSpells;
  std::vector<CBookEntry> bookAwards;
  CGameSettings settings;
  CCarriedLevelValues carried;

  std::vector<int32_t> sounds;
  std::vector<std::string> soundFiles;
  bool saluting = false;
  int32_t penStarts = 0;
  int32_t penStops = 0;
  // Music asked for on the main channel and on the second one, where an empty entry stands for the
  // channel stopped.
  std::vector<std::string> music;
  std::vector<std::string> music2;
  std::vector<std::string> switches;
  int32_t cursorKind = -1;
  std::string screenName;
  // Each event's name and its fields as plain text.
  std::vector<std::string> traceEvents;
  // The score-count loops started and stopped, in order ("start A", "stop B", ...).
  std::vector<std::string> scoreCountSounds;
  // The players' dialogs asked for, in order: "list", "new", "delete NAME".
  std::vector<std::u16string> playerDialogs;
  bool quitRequested = false;
  std::string previousScreenName;
  CScreenMemory screenMemory;
  // Whether the link files a board opens are there, and the ones it opened.
  bool linkFilesPresent = false;
  std::vector<std::string> openedLinks;

 private:
  std::u16string noText;
  Quor::MTRand random{7};
};
