#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/app/DeferredMessageQueue.h"
#include "framework/app/FixedStep.h"
#include "framework/app/PlatformServices.h"
#include "framework/app/SharedImages.h"
#include "framework/graphics/Geometry.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/widgets/Listeners.h"

namespace Quor {

class AudioOutput;
class Automation;
struct ScriptCommand;
class DDImage;
class DDInterface;
class Dialog;
struct ImageLoadFailure;
class JsonValue;
class MemoryImage;
class MusicChannels;
class MusicInterface;
class PakInterface;
class SoundManager;
class Widget;
class WidgetManager;

// The application object: one per process. Owns the window, the display, the widget tree, sound
// and music, the user settings and the open dialogs, and runs the fixed-rate main loop: 100 ticks
// per second, drawing only when a tick changed something.
class QuorAppBase : public ButtonListener, public DialogListener {
 public:
  static constexpr int kCursorKinds = 13;
  static constexpr int kTimerId = 100;

  QuorAppBase();
  QuorAppBase(const QuorAppBase&) = delete;
  QuorAppBase& operator=(const QuorAppBase&) = delete;
  ~QuorAppBase() override;

  // --- Time step and ticks ---
  virtual bool RunTimingStep(bool allowSleep);
  virtual void TickFrame();
  virtual bool TryTick();
  virtual void TickFraction(double fraction);
  virtual void CreateMainWindow();
  virtual void ApplyCursor();
  // Images need no committing or dropping around a display change: they keep their pixels in software
  // whatever the display does, commit themselves before they are drawn, and hold nothing made for the
  // display, so there is nothing to hand over or give back.
  virtual void RefreshAllImages() {}
  // A picture file (extension searched, alpha companion merged) as a new image of this display; null
  // when nothing loads. A file that is there but cannot be used is reported.
  virtual std::unique_ptr<DDImage> LoadDisplayImage(const std::string& path, bool commit);
  // A hold on the image shared under (path, variant), made on the first request (`isNew` tells): a path
  // beginning with "!" makes an empty image of this display, any other is loaded uncommitted. Empty when
  // the picture cannot be loaded. Images nobody holds are deleted at the next tick.
  virtual SharedImageRef GetSharedImage(const std::string& path, const std::string& variant, bool& isNew);
  virtual void OnLoadingDone() {}
  virtual std::unique_ptr<MusicInterface> CreateMusicPlayer();
  virtual void OnInitDone() {}
  virtual void OnShutdown() {}
  virtual void OnBeforeExit() {}
  // Runs on the loading thread.
  virtual void RunLoadingWork() {}
  virtual void SaveSettings();
  virtual void LoadSettings();
  virtual std::unique_ptr<Dialog> CreateDialog(int32_t id, bool modal, const std::u16string& header,
                                               const std::u16string& lines, const std::u16string& footer,
                                               int32_t buttonMode);
  virtual void OnBeforeDisplay() {}
  virtual void EnterSystemPopup();
  virtual void LeaveSystemPopup();
  virtual int ShowMessageBox(const std::u16string& text, const std::u16string& caption, int flags);
  virtual int ShowMessageBox(const std::string& text, const std::string& caption, int flags);
  virtual void ShowFatalError(const std::u16string& text);
  virtual void ShowFatalError(const std::string& text);
  virtual void LogScreensaverError(const std::string& text);
  // Deletes the widget once the call stack has unwound to the depth it was queued at.
  virtual void DeleteWidgetLater(Widget* widget);
  virtual void OnUrlOpenFailed(const std::string& url);
  virtual void OnUrlOpenSucceeded(const std::string& url);
  virtual bool OpenUrl(const std::string& url, bool quitAfter);
  virtual void RequestShutdown();
  // Splits argv into options; returns false when the process must end (a fatal option error).
  virtual bool ParseCommandLine(int argc, const char* const* argv);
  virtual bool ParseCommandLineText(const std::string& text);
  virtual bool HandleCommandLineOption(const std::string& name, const std::string& value);
  virtual void OnInstanceNotify(uint32_t kind, int32_t param);
  virtual void OnAlreadyRunning();
  virtual void Run();
  virtual void Initialize();
  virtual void OnBeforeDisplayInit() {}
  virtual void OnAfterDisplayInit() {}
  virtual bool ChangeDirectoryHook(const std::string& dir);
  // Plays the sound effect once, with automatic release; pans are as SoundInstance takes them.
  virtual void PlaySoundPanned(int32_t id, int32_t pan);
  virtual void PlaySound(int32_t id);
  virtual double GetMasterLevel();
  virtual double GetMusicLevel() { return musicLevel; }
  virtual double GetSoundLevel() { return soundLevel; }
  virtual bool IsMuted() { return muteCount > 0; }
  virtual void SetMasterLevel(double level);
  virtual void SetMusicLevel(double level);
  virtual void SetSoundLevel(double level);
  virtual void Mute(bool automatic);
  virtual void Unmute(bool automatic);
  virtual double GetLoadingProgress();
  virtual void SetCursorKind(int32_t kind);
  virtual void ChangeScreenMode(bool toWindowed, bool use3D, bool force);
  virtual void ChangeScreenMode(bool toWindowed);
  virtual void ReapplyScreenMode();
  virtual void SetAlphaDisabled(bool flag);
  virtual Dialog* ShowDialog(int32_t id, bool modal, const std::u16string& header, const std::u16string& lines,
                             const std::u16string& footer, int32_t buttonMode);
  virtual Dialog* FindDialog(int32_t id);
  virtual void AddDialog(std::unique_ptr<Dialog> dialog);
  virtual void AddDialog(int32_t id, std::unique_ptr<Dialog> dialog);
  virtual bool CloseDialog(Dialog* dialog);
  virtual bool CloseDialog(int32_t id);
  virtual bool CloseDialog(int32_t id, bool removeWidget, bool deleteWidget);
  virtual int32_t CountDialogs() { return static_cast<int32_t>(dialogList.size()); }
  virtual void OnModalOpened() {}
  virtual void OnModalClosed() {}
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual bool ConsumesAltChar(uint32_t ch);
  virtual bool OnRawKeyDown(uint32_t key, bool ctrl, bool alt);
  virtual bool CanClose() { return true; }
  virtual bool PaintIfDirty();
  virtual void Present();
  virtual void OnBeforeInit() {}
  virtual void RunMainLoop();
  virtual bool PumpOnce(bool& ticked);
  virtual bool PumpUntilTick();
  virtual bool CanRestoreWindow() { return !windowDisabled; }

  // The dialogs' buttons reach the application as button ids dialog + 2000 (yes) and + 3000 (no).
  void DialogButtonPressed(int32_t dialogId, int32_t buttonId) override;
  void DialogButtonReleased(int32_t dialogId, int32_t buttonId) override;

  // Run is BeginRun, the main loop, EndRun; tests drive the loop between the two themselves.
  void BeginRun();
  void EndRun();

  // --- Window events (the window procedure only queues; the loop replays) ---
  void WindowProc(const Platform::WindowMessage& message);
  bool ProcessDeferredMessage();
  void RecomputeFocus();

  // --- Cursors ---
  void SetCursorImage(int32_t kind, MemoryImage* image);
  void SetCustomCursors(bool flag);
  // One pass of the cursor thread: reads the mouse and moves the software cursor to it.
  void FollowCursor();
  // Shows the software cursor where the cursor thread last saw the mouse, when no frame took it along in time.
  void ShowMovedCursor();

  // --- Strings, timing, misc ---
  // Renames the window (and the title the next window is made with).
  void SetWindowTitle(const std::u16string& title);
  // The per-user folder for the players' files and cached sounds, ending in '/'; set by Initialize.
  const std::string& GetAppDataFolder() const { return appDataFolder; }
  // True when the file layer can open the path for reading (archive or data folder).
  bool FileExists(const std::string& path);
  std::u16string GetString(const std::string& id, const std::u16string& fallback) const;
  void SetString(const std::string& id, const std::u16string& text);
  void ResetTimingBaseline();
  void ProcessPendingDeletes();
  // Milliseconds on the application's clock (virtual in headless runs).
  uint64_t NowMs() const;
  // Replaces the platform services before Initialize (tests and headless runs).
  void SetPlatform(PlatformServices services);
  PlatformServices& GetPlatform() { return platform; }
  Automation* GetAutomation() { return automation.get(); }
  // The process exit code Run's caller should return.
  int GetExitCode() const { return exitCode; }
  void SetExitCode(int code) { exitCode = code; }
  // Ends the run at once, without the normal shutdown (settings are not saved).
  void Abort(int code);
  // Script commands the game adds to the built-in ones, and their execution (false: failed).
  virtual std::set<std::string> ExtraScriptCommands() const { return {}; }
  virtual bool HandleScriptCommand(const ScriptCommand& command);
  // Adds the application's part of the state dump; subclasses add their subsystems.
  virtual void DumpState(JsonValue& root);

  // --- Fields (declared order follows the framework's documentation) ---
  uint32_t startTick = 0;
  std::string displayCompanyName;
  std::string companyName;
  std::string productName = "Product";
  std::u16string windowTitle = u"QuorApp";
  std::string registryKey;
  std::string changeDir;
  int32_t preferredX = -1;
  int32_t preferredY = -1;
  int32_t width = 640;
  int32_t height = 480;
  int32_t colourDepth = 16;
  double musicLevel = 0.85;
  double soundLevel = 0.85;
  bool noSound = false;
  bool singleInstance = true;
  std::array<uint8_t, 512> saturateTable{};
  std::unique_ptr<WidgetManager> widgetManager;
  std::map<int32_t, Dialog*> dialogsById;
  std::list<Dialog*> dialogList;
  std::thread::id mainThreadId;
  bool shutdownRequested = false;
  bool leaveLoopNow = false;
  bool windowed = true;
  bool physicallyWindowed = true;
  bool forceFullScreen = false;
  bool forceWindowed = false;
  bool initDone = false;
  bool screensaverMode = false;
  bool inSystemPopup = false;
  std::unique_ptr<DDInterface> display;
  // The file layer over "main.pak" and the data folder.
  std::unique_ptr<PakInterface> pakInterface;
  // The mixer and the sound card both sound effects and music play on; null while there is no sound.
  std::unique_ptr<AudioOutput> audioOutput;
  std::unique_ptr<MusicInterface> musicPlayer;
  // The main and the second music channel on musicPlayer.
  std::unique_ptr<MusicChannels> musicChannels;
  bool settingsLoaded = false;
  std::string productVersion;
  std::array<MemoryImage*, kCursorKinds> cursorImages{};
  bool urlPending = false;
  bool quitAfterUrl = false;
  std::string pendingUrl;
  uint64_t urlOpenTick = 0;
  uint64_t lastTimerTick = 0;
  uint64_t timerGapTick = 0;
  int32_t muteCount = 0;
  int32_t autoMuteCount = 0;
  bool muteOnFocusLoss = true;
  // Every live image, so a display change can reach them all.
  ImageRegistry allImages;
  SharedImages sharedImages;
  int32_t tickMs = 10;
  bool drawingNow = false;
  bool lastDrawSkipped = false;
  bool tickedSinceDraw = true;
  // Real time owed to the simulation, paid in whole ticks.
  FixedStep fixedStep;
  uint64_t lastModeSwitchTick = 0;
  uint64_t lastInputTick = 0;
  uint32_t sleepCount = 0;
  uint32_t drawCount = 0;
  uint32_t tickCount = 0;
  int32_t loopState = 0;
  int32_t nestingDepth = 0;
  double speedFactor = 1.0;
  bool paused = false;
  int32_t cursorKind = 0;
  std::unique_ptr<SoundManager> soundManager;
  std::list<std::pair<int32_t, Widget*>> pendingDeletes;
  bool mouseInWindow = false;
  bool loopRunning = false;
  bool active = true;
  bool minimised = false;
  bool windowDisabled = false;
  bool hasFocus = true;
  bool startLoadingThread = true;
  std::atomic<bool> loadingStarted{false};
  std::atomic<bool> loadingDone{false};
  bool loadingHandled = false;
  bool yieldToLoader = false;
  std::atomic<bool> deferredShutdown{false};
  std::atomic<bool> cursorThreadRunning{false};
  bool customCursors = false;
  bool forceRedraw = false;
  bool lastRunClean = true;
  std::atomic<int32_t> loadingTotal{0};
  std::atomic<int32_t> loadingDoneCount{0};
  std::map<std::string, std::u16string> strings;
  int32_t refreshRate = 100;
  bool waitForVSync = false;
  bool enableWindowVSyncWait = true;

 protected:
  // Registry helpers: every one is a no-op reporting failure while registryKey is empty.
  bool RegistryWriteValue(const std::string& valueName, const Platform::RegistryValue& value);
  bool RegistryWriteInt(const std::string& valueName, int32_t value);
  bool RegistryWriteBool(const std::string& valueName, bool value);
  bool RegistryWriteString(const std::string& valueName, const std::string& value);
  bool RegistryRead(const std::string& valueName, Platform::RegistryValue& out) const;
  bool RegistryReadInt(const std::string& valueName, int32_t& out) const;
  bool RegistryReadBool(const std::string& valueName, bool& out) const;
  bool RegistryEraseValue(const std::string& valueName);

  // Ends the process early from Initialize (fatal start-up errors); Run then returns at once.
  void ExitEarly(int code);
  // Creates the real platform services for whatever was not handed in; false when there is no
  // usable window system.
  bool EnsurePlatform();
  // Opens the data archive, when the file layer offers one.
  virtual void OpenArchives();
  // LoadDisplayImage without the report: null, with the failure, when nothing loads.
  std::unique_ptr<DDImage> TryLoadDisplayImage(const std::string& path, bool commit,
                                               ImageLoadFailure& failure);
  // Says on stderr and in the trace why a picture that is there cannot be used.
  static void ReportUnusableImage(const std::string& path, const ImageLoadFailure& failure);

 private:
  // Makes the window and its display; returns the display result.
  int OpenMainWindow();
  // After a display result that rules out the current screen mode, switches to the other one (or
  // ends the program when none is left); false when the result names no mode to fall back to.
  bool TakeFallbackMode(int result);
  // Brings the application up to date with a new window: focus, images, a full redraw.
  void FinishMainWindow();
  // Makes a lost display again; true when it works.
  bool RecoverDisplay();
  // True when a window of the logical size fits on the desktop.
  bool FitsWorkArea() const;
  void InitDisplay(int& result);
  void UpdateMouseMapping();
  void FinishAutomation();
  void StopCursorThread();
  void ProcessPendingDeletesAll();
  void PlaceWindow(Platform::WindowSpec& windowSpec) const;
  void PumpPlatformMessages();
  void QueueTimerMessage();
  void HandleMouseMessage(const Platform::WindowMessage& message);
  void HandleTimerMessage();
  void HandleSizeMessage(uint32_t sizeKind);
  void ApplyLevels();
  void StartLoadingThread();
  void StartCursorThread();
  void StopThreads();
  void CursorThreadMain();
  // Sleeps on the application's clock, showing the software cursor meanwhile when it moves.
  void Sleep(uint32_t ms);
  void PollInstanceNotifications();
  void ExecuteFatalExit(const std::u16string& text, int code);

  PlatformServices platform;
  DeferredMessageQueue messageQueue;
  std::unique_ptr<Automation> automation;
  std::thread loadingThread;
  std::thread cursorThread;
  std::mutex followCursorLock;
  uint64_t lastPresentMs = 0;
  uint64_t nextDrawTimeMs = 0;
  uint64_t lastTimerMessageMs = 0;
  Rect mappedPresentRect;
  bool displayLost = false;
  uint64_t lastRecoveryMs = 0;
  bool commandLineParsed = false;
  bool aborted = false;
  int32_t instanceNotifications = 0;
  // Until then, notifications from other copies belong to the burst already traced.
  uint64_t instanceBurstEndMs = 0;
  bool ctrlDown = false;
  bool altDown = false;
  bool shutdownDone = false;
  int exitCode = 0;
  std::string appDataFolder;
};

}  // namespace Quor
