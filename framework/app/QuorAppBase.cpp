/*
 * Core of the application object: construction, platform setup, start-up, the main window and its
 * fallbacks, shutdown, notifications from other copies, strings, message boxes, sound levels and
 * screen-mode changes. Initialize runs on the main thread in a fixed order: platform services,
 * automation, settings, data folder, working directory, archive, single-instance check, random
 * seed, main window, then audio. Each early stop goes through ExitEarly and leaves
 * shutdownRequested set, so Run then only finishes the automation. Otherwise Run brackets the main
 * loop with BeginRun and EndRun. RequestShutdown called from another thread only raises
 * deferredShutdown for the loop to act on.
 */
#include "framework/app/QuorAppBase.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "framework/app/DefaultPlatform.h"
#include "framework/app/Random.h"
#include "framework/platform/Utf.h"
#include "framework/app/automation/Automation.h"
#include "framework/app/automation/Trace.h"
#include "framework/audio/AudioOutput.h"
#include "framework/audio/DSoundManager.h"
#include "framework/audio/MusicChannels.h"
#include "framework/audio/StreamingMusicInterface.h"
#include "framework/display/DDInterface.h"
#include "framework/files/PakInterface.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

using namespace Platform;

namespace {

// Passed as flags to ShowMessageBox, its low four bits are not 4, so the box shows only OK.
constexpr int kMessageBoxOk = 0;

// Messages from other copies taken per loop pass: a flood of them must not hold the loop up.
constexpr size_t kInstanceMessagesPerPass = 8;
// Notifications closer together than this are one burst, traced once.
constexpr uint64_t kInstanceBurstGapMs = 1000;

// Answers of message boxes, as the classic dialog results.
constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

}  // namespace

QuorAppBase::QuorAppBase()
    : widgetManager(std::make_unique<WidgetManager>(this)), automation(std::make_unique<Automation>()) {
  // Index i holds min(i, 255): e.g. entry 300 reads 255.
  for (size_t i = 0; i < saturateTable.size(); ++i) saturateTable[i] = static_cast<uint8_t>(std::min<size_t>(i, 255));
  // The executable's folder is the default working directory; Initialize changes into it unless
  // ChangeDirectoryHook takes over.
  changeDir = DefaultPlatform::ExecutableDirectory();
  // Built-in English texts; GetString returns its fallback for any id not set here or by
  // SetString.
  strings["DIALOG_BUTTON_OK"] = u"OK";
  strings["DIALOG_BUTTON_CANCEL"] = u"Cancel";
  strings["UPDATE_CHECK_TITLE"] = u"Update Check";
  strings["UPDATE_CHECK_BODY"] = u"Checking if there are any updates available for this product ...";
  strings["UP_TO_DATE_TITLE"] = u"Up to Date";
  strings["UP_TO_DATE_BODY"] = u"There are no updates available for this product at this time.";
  strings["NEW_VERSION_TITLE"] = u"New Version";
  strings["NEW_VERSION_BODY"] =
      u"There is an update available for this product.  Would you like to visit the web site to download it?";
}

QuorAppBase::~QuorAppBase() {
  // Shutdown stops the cursor thread and all music while the widget manager, the display and the
  // players still exist.
  RequestShutdown();
  StopThreads();
  // Open dialogs belong to the application; nothing else will delete them now.
  for (Dialog* dialog : dialogList) {
    // Each dialog is detached before it is deleted, so the widget tree holds no pointer to freed
    // memory.
    widgetManager->DetachChild(dialog);
    delete dialog;
  }
  dialogList.clear();
  dialogsById.clear();
  // Widgets queued by DeleteWidgetLater are freed at any nesting depth, before the widget manager
  // goes.
  ProcessPendingDeletesAll();
  widgetManager.reset();
  pakInterface.reset();
  display.reset();
  // Voices and streams leave the mixer before it goes.
  soundManager.reset();
  // The channels were built over *musicPlayer, so they are reset before the player.
  musicChannels.reset();
  musicPlayer.reset();
  // The output goes after the sound manager and the music player, both of which were given its
  // mixer.
  audioOutput.reset();
  Trace::Close();
}

// Must come before Initialize: EnsurePlatform fills only the slots still empty, so services set
// here are kept.
void QuorAppBase::SetPlatform(PlatformServices services) { platform = std::move(services); }

// Reads zero before a clock exists.
uint64_t QuorAppBase::NowMs() const { return platform.clock ? platform.clock->NowMs() : 0; }

bool QuorAppBase::EnsurePlatform() {
  const Automation::Options& options = automation->GetOptions();
  std::string errorText;
  // Headless and registryFile come from the automation options, so they decide the clock, the
  // settings store and the clipboard a run gets.
  if (!DefaultPlatform::Complete(platform, productName, options.headless, options.registryFile, errorText)) {
    std::fprintf(stderr, "zundo: %s\n", errorText.c_str());
    return false;
  }
  return true;
}

void QuorAppBase::Initialize() {
  // Recorded first, so RequestShutdown can tell calls from other threads apart even when
  // Initialize stops early.
  mainThreadId = std::this_thread::get_id();
  if (shutdownRequested) return;
  const Automation::Options& options = automation->GetOptions();
  if (!EnsurePlatform()) {
    ExecuteFatalExit(GetString("FAILED_INIT_DIRECTDRAW", u"Failed to initialize DirectDraw: ") +
                         u"no display is available",
                     1);
    return;
  }
  // The clipboard exists only after EnsurePlatform, so the widget manager is given it here.
  widgetManager->SetClipboard(platform.clipboard.get());
  std::string errorText;
  // Automation starts before the game's own hooks, so a bad script ends the run with
  // kExitBadScript before settings or windows are touched.
  if (!automation->Start(ExtraScriptCommands(), errorText)) {
    std::fprintf(stderr, "zundo: %s\n", errorText.c_str());
    ExitEarly(Automation::kExitBadScript);
    return;
  }

  OnBeforeInit();
  LoadSettings();

  // An appDataFolder option replaces the default; either way a trailing slash is added so file
  // names can be appended directly, as LogScreensaverError does.
  appDataFolder = options.appDataFolder.empty() ? DefaultPlatform::ApplicationDataFolder(companyName, productName)
                                                : options.appDataFolder;
  if (!appDataFolder.empty() && appDataFolder.back() != '/') appDataFolder += '/';
  if (!DefaultPlatform::EnsureDirectory(appDataFolder, errorText)) {
    // The game still runs; what it would have written there is reported as it fails.
    std::fprintf(stderr, "zundo: the data folder %s cannot be used: %s\n", appDataFolder.c_str(), errorText.c_str());
  }
  // With singleInstance off, a screensaver never checks the instance lock.
  if (screensaverMode) singleInstance = false;

  // The hook is asked first; only when it returns false, as the base class always does, is chdir
  // tried, and a failure is reported but is not fatal.
  if (!ChangeDirectoryHook(changeDir) && !changeDir.empty() && ::chdir(changeDir.c_str()) != 0) {
    std::fprintf(stderr, "zundo: cannot change into the data folder %s: %s\n", changeDir.c_str(), std::strerror(errno));
  }
  // Opened after the directory change, because main.pak is a relative path.
  OpenArchives();

  if (singleInstance) {
    // A lock supplied through SetPlatform is used as it is; start-up stops only when a lock exists
    // and another copy owns it.
    if (!platform.instanceLock) platform.instanceLock = DefaultPlatform::CreateInstanceLock(productName, appDataFolder);
    if (platform.instanceLock && !platform.instanceLock->IsOwner()) {
      OnAlreadyRunning();
      return;
    }
  }

  // The start time, truncated to 32 bits, seeds the generator unless the options fix a seed.
  startTick = static_cast<uint32_t>(NowMs());
  SeedRandom(options.seed.value_or(startTick));

  OnBeforeDisplay();
  // A one-to-one mapping until the display exists and UpdateMouseMapping replaces it.
  widgetManager->SetMouseMapping(Rect{0, 0, width, height}, Rect{0, 0, width, height});
  // Headless runs are always windowed; otherwise a window too big for the work area switches to
  // full screen for good through forceFullScreen, which ChangeScreenMode honours.
  if (options.headless) {
    // Scripts address the logical screen; an unscaled window keeps their positions exact.
    windowed = true;
  } else if (windowed && !FitsWorkArea()) {
    windowed = false;
    forceFullScreen = true;
  }
  CreateMainWindow();
  // CreateMainWindow can end the run through ExecuteFatalExit.
  if (shutdownRequested) return;

  if (!noSound) {
    // A device handed in beforehand is used; otherwise one is made here and may be null. Either
    // way it is moved into AudioOutput, leaving the slot empty.
    if (!platform.audioDevice) platform.audioDevice = DefaultPlatform::CreateAudioDevice();
    audioOutput = AudioOutput::Start(std::move(platform.audioDevice));
  }
  // With no sound or no output, the sound manager gets a null mixer but still exists, so sound
  // calls have an object to go to.
  soundManager = std::make_unique<DSoundManager>(audioOutput ? &audioOutput->GetMixer() : nullptr, appDataFolder,
                                                 *platform.clock);
  musicPlayer = CreateMusicPlayer();
  musicChannels = std::make_unique<MusicChannels>(*musicPlayer);
  // Levels are applied only now that the players exist; the setters used earlier only stored them.
  ApplyLevels();
  if (screensaverMode) SetCursorKind(11);

  OnInitDone();
  initDone = true;
}

void QuorAppBase::OpenArchives() {
  // The archive is optional: without it every file comes from the data folder.
  pakInterface = std::make_unique<PakInterface>();
  std::string whyNot;
  JsonValue fields = JsonValue::MakeObject();
  fields["path"] = JsonValue("main.pak");
  // False with an empty whyNot stays silent; a reason means the file was there but was refused.
  if (pakInterface->AddArchive("main.pak", whyNot)) {
    Trace::Event("archive_open", fields);
  } else if (!whyNot.empty()) {
    // A damaged archive leaves every packed file missing; the player and the trace learn why.
    std::fprintf(stderr, "zundo: main.pak is not used: %s\n", whyNot.c_str());
    fields["reason"] = JsonValue(whyNot);
    Trace::Event("archive_rejected", fields);
  }
}

// Existence is tested by opening the file through the archive layer, so packed files count as well
// as loose ones; the stream is closed at once.
bool QuorAppBase::FileExists(const std::string& path) {
  PakInterfaceBase* files = GetPakInterface();
  if (files == nullptr) return false;
  std::unique_ptr<PakStream> stream = files->FOpen(path.c_str(), "rb");
  if (!stream) return false;
  files->FClose(std::move(stream));
  return true;
}

std::unique_ptr<MusicInterface> QuorAppBase::CreateMusicPlayer() {
  // Without a device the silent player stands in: every song fails to load, as it would anyway.
  if (!audioOutput) return std::make_unique<MusicInterface>();
  return std::make_unique<StreamingMusicInterface>(audioOutput->GetMixer());
}

// Base hook: returns false so Initialize changes the directory itself; a subclass that does the
// change returns true.
bool QuorAppBase::ChangeDirectoryHook(const std::string& dir) {
  (void)dir;
  return false;
}

void QuorAppBase::PlaceWindow(WindowSpec& windowSpec) const {
  const Rect work = platform.windowSystem->GetWorkArea();
  // -1 means no preferred position: centre horizontally and put the top at 0.382 of the free
  // height, e.g. a work area 1080 high and a window 600 high give y = work.y + 183.
  if (preferredX == -1) {
    windowSpec.x = work.x + (work.width - width) / 2;
    // Slightly above centre looks centred to the eye.
    windowSpec.y = work.y + static_cast<int32_t>((work.height - height) * 0.382);
    return;
  }
  constexpr int32_t kMargin = 4;
  // A preferred position is clamped to 4 pixels inside the work area; the max keeps the range
  // valid when the window is wider than the area, pinning it to the left margin. Example: work
  // area 0..1920, width 800 and preferredX 1500 give 1116.
  windowSpec.x = std::clamp(preferredX, work.x + kMargin, std::max(work.x + kMargin, work.x + work.width - width - kMargin));
  windowSpec.y = std::clamp(preferredY, work.y + kMargin, std::max(work.y + kMargin, work.y + work.height - height - kMargin));
}

void QuorAppBase::SetWindowTitle(const std::u16string& title) {
  windowTitle = title;
  // Before a main window exists the title is only stored; OpenMainWindow puts windowTitle on each
  // new window.
  if (platform.windowSystem && platform.windowSystem->HasMainWindow()) platform.windowSystem->SetTitle(ToUtf8(title));
}

void QuorAppBase::CreateMainWindow() {
  int result = OpenMainWindow();
  // Each fallback settles one mode for good, so a handful of attempts covers every way through.
  for (int attempt = 0; attempt < 3 && result != kDisplayOk && TakeFallbackMode(result); ++attempt) {
    result = OpenMainWindow();
  }
  if (shutdownRequested) return;
  if (result != kDisplayOk) {
    // display is never null here: OpenMainWindow creates it before it returns any result.
    ExecuteFatalExit(GetString("FAILED_INIT_DIRECTDRAW", u"Failed to initialize DirectDraw: ") +
                         ToUtf16(display->errorText),
                     1);
    return;
  }
  FinishMainWindow();
}

int QuorAppBase::OpenMainWindow() {
  WindowSystem& windows = *platform.windowSystem;
  // Any existing window is destroyed first, and the widget manager drops its screen image until
  // FinishMainWindow fetches the new one.
  if (windows.HasMainWindow()) windows.DestroyMainWindow();
  widgetManager->screenImage = nullptr;

  WindowSpec windowSpec;
  windowSpec.titleUtf8 = ToUtf8(windowTitle);
  windowSpec.logicalWidth = width;
  windowSpec.logicalHeight = height;
  windowSpec.windowed = windowed;
  PlaceWindow(windowSpec);
  std::string errorText;
  int result = windows.CreateMainWindow(windowSpec, errorText);
  // physicallyWindowed records the mode of the window just created; RecoverDisplay and
  // EnterSystemPopup read it rather than windowed, which a fallback may already have changed.
  physicallyWindowed = windowed;
  // The DDInterface is made once and reused for every later window.
  if (!display) display = std::make_unique<DDInterface>(windows);
  if (result == kDisplayOk) InitDisplay(result);
  // The window system's reason, when it gives one, replaces the display's own text for the fatal
  // message.
  if (result != kDisplayOk && !errorText.empty()) display->errorText = errorText;
  return result;
}

// Example: an exclusive-mode failure sets forceWindowed and windowed; if the windowed try then
// reports a bad colour depth, forceWindowed makes it fatal instead of going back to full screen.
bool QuorAppBase::TakeFallbackMode(int result) {
  switch (result) {
    case kDisplayExclusiveFail:
    case kDisplayModeChangeFail:
      forceWindowed = true;
      windowed = true;
      return true;
    case kDisplayInvalidColourDepth:
      if (forceWindowed) {
        ExecuteFatalExit(GetString("PLEASE_SET_COLOR_DEPTH", u"Please set your desktop color depth to 16 bit."), 1);
        return false;
      }
      forceFullScreen = true;
      windowed = false;
      return true;
    default:
      return false;
  }
}

void QuorAppBase::FinishMainWindow() {
  const bool wasActive = active;
  // Headless runs always count as active.
  active = automation->GetOptions().headless || platform.windowSystem->IsActive();
  // A new window is not minimised, so a mute taken automatically on focus loss is released.
  if (minimised) {
    minimised = false;
    if (muteOnFocusLoss) Unmute(true);
  }
  if (wasActive != active) RecomputeFocus();

  widgetManager->screenImage = display->GetScreenImage();
  widgetManager->RequestFullRedraw();
  // The timer restarts here, so the first timer message comes a full tick after the new window.
  lastTimerMessageMs = NowMs();
}

bool QuorAppBase::FitsWorkArea() const {
  const Rect workArea = platform.windowSystem->GetWorkArea();
  // Strictly smaller: a window exactly the size of the work area does not fit.
  return width < workArea.width && height < workArea.height;
}

void QuorAppBase::InitDisplay(int& result) {
  OnBeforeDisplayInit();
  result = display->Init(width, height, windowed);
  // refreshRate is copied even when Init fails.
  refreshRate = display->refreshRate;
  if (result != kDisplayOk) return;
  UpdateMouseMapping();
  OnAfterDisplayInit();
}

void QuorAppBase::UpdateMouseMapping() {
  mappedPresentRect = display->GetPresentRect();
  // The back buffer is centred in the logical screen when their sizes differ.
  const Rect logical{(width - display->width) / 2, (height - display->height) / 2, display->width, display->height};
  Rect source = mappedPresentRect;
  // An empty present rect is replaced by the logical rect, which maps the mouse one to one.
  if (source.width <= 0 || source.height <= 0) source = logical;
  widgetManager->SetMouseMapping(source, logical);
}

void QuorAppBase::Run() {
  // Initialize stopped early: only the automation results and the exit trace are written.
  if (shutdownRequested) {
    FinishAutomation();
    return;
  }
  BeginRun();
  RunMainLoop();
  EndRun();
}

void QuorAppBase::BeginRun() {
  StartCursorThread();
  if (startLoadingThread) StartLoadingThread();
  platform.windowSystem->ShowMainWindow(true);
  // All the timing baselines take the same instant, after the window is shown, so the first pass
  // owes no time for start-up.
  const uint64_t now = NowMs();
  fixedStep.Reset(now);
  lastModeSwitchTick = now;
  lastInputTick = now;
  lastTimerMessageMs = now;
  loopRunning = true;
}

void QuorAppBase::EndRun() {
  ProcessPendingDeletes();
  loopRunning = false;
  // The loading thread is joined before settings are saved or automation finishes, so its work is
  // complete by then.
  if (loadingThread.joinable()) loadingThread.join();
  // An aborted run skips OnBeforeExit and the settings save.
  if (!aborted) {
    OnBeforeExit();
    SaveSettings();
  }
  FinishAutomation();
}

void QuorAppBase::FinishAutomation() {
  automation->Finish(*this);
  JsonValue fields = JsonValue::MakeObject();
  fields["code"] = JsonValue(exitCode);
  Trace::Event("exit", fields);
}

void QuorAppBase::RequestShutdown() {
  // From any other thread, once the main thread is known, shutdown is only flagged; RunTimingStep
  // picks up deferredShutdown and calls back here on the main thread.
  if (mainThreadId != std::thread::id() && std::this_thread::get_id() != mainThreadId) {
    deferredShutdown = true;
    return;
  }
  // The steps below run at most once; later calls, such as the destructor's, return here.
  if (shutdownDone) return;
  shutdownDone = true;
  leaveLoopNow = true;
  shutdownRequested = true;
  OnShutdown();
  StopCursorThread();
  if (musicPlayer) musicPlayer->StopAllMusic();
  // Settings are saved only when they were loaded and the run was not aborted.
  if (settingsLoaded && !aborted) SaveSettings();
}

void QuorAppBase::Abort(int code) {
  exitCode = code;
  aborted = true;
  RequestShutdown();
}

// Unlike Abort, this sets the flags directly: there is no OnShutdown, no thread stop and no save,
// and shutdownDone keeps a later RequestShutdown, such as the destructor's, from running them.
void QuorAppBase::ExitEarly(int code) {
  exitCode = code;
  aborted = true;
  shutdownDone = true;
  shutdownRequested = true;
  leaveLoopNow = true;
}

void QuorAppBase::ExecuteFatalExit(const std::u16string& text, int code) {
  ShowFatalError(text);
  ExitEarly(code);
}

void QuorAppBase::OnAlreadyRunning() {
  // Kind 0 is the wake-up that OnInstanceNotify answers by restoring and showing the window.
  if (platform.instanceLock) platform.instanceLock->NotifyOwner(InstanceLock::Notification{0, 0});
  std::fprintf(stderr, "zundo: already running; the running copy was brought to the front\n");
  ExitEarly(0);
}

// Every notification is counted, but only kind 0 acts; a minimised window is first restored
// through a synthetic size message, so the normal size handling runs.
void QuorAppBase::OnInstanceNotify(uint32_t kind, int32_t /*param*/) {
  ++instanceNotifications;
  if (kind != 0) return;
  if (minimised) {
    WindowProc(WindowMessage{kMainWindow, kMsgSize, kSizeRestored, 0});
  }
  platform.windowSystem->ShowMainWindow(true);
}

void QuorAppBase::PollInstanceNotifications() {
  if (!platform.instanceLock) return;
  // At most kInstanceMessagesPerPass (8) are taken per pass; the rest wait for later passes.
  std::vector<InstanceLock::Notification> notes = platform.instanceLock->Poll(kInstanceMessagesPerPass);
  if (notes.empty()) return;
  // A flood writes one trace line, not one per message.
  const uint64_t now = NowMs();
  // Example: notes at 0 ms and 600 ms are traced once, since the second falls inside the 1000 ms
  // window, which then extends to 1600; a steady stream every 600 ms is traced only once.
  if (now >= instanceBurstEndMs) {
    JsonValue fields = JsonValue::MakeObject();
    fields["kind"] = JsonValue(notes.front().kind);
    fields["param"] = JsonValue(notes.front().param);
    Trace::Event("instance_notify", fields);
  }
  instanceBurstEndMs = now + kInstanceBurstGapMs;
  // Repeating a wake-up within one pass changes nothing.
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  for (const InstanceLock::Notification& note : notes) OnInstanceNotify(note.kind, note.param);
}

// --- Strings and message boxes ---

std::u16string QuorAppBase::GetString(const std::string& id, const std::u16string& fallback) const {
  const auto found = strings.find(id);
  return found == strings.end() ? fallback : found->second;
}

void QuorAppBase::SetString(const std::string& id, const std::u16string& text) { strings[id] = text; }

void QuorAppBase::EnterSystemPopup() {
  // Only tracked when the current window was created full screen.
  if (!physicallyWindowed) inSystemPopup = true;
}

void QuorAppBase::LeaveSystemPopup() {
  inSystemPopup = false;
  // Time spent in the popup is not owed to the simulation, buttons held when it opened are
  // released, and mouse capture is dropped.
  ResetTimingBaseline();
  widgetManager->ReleasePressedButtons();
  if (platform.windowSystem) platform.windowSystem->SetMouseCapture(false);
}

int QuorAppBase::ShowMessageBox(const std::u16string& text, const std::u16string& caption, int flags) {
  return ShowMessageBox(ToUtf8(text), ToUtf8(caption), flags);
}

int QuorAppBase::ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
  // The low four bits choose the kind of box: 4 asks yes or no, and any other value shows only OK.
  const bool yesNo = (flags & 0xF) == 4;
  JsonValue fields = JsonValue::MakeObject();
  fields["caption"] = JsonValue(caption);
  fields["text"] = JsonValue(text);
  Trace::Event("message_box", fields);
  // A screensaver never shows a box: the text is appended to ScrError.txt and the answer is OK.
  if (screensaverMode) {
    LogScreensaverError(text);
    return kAnswerOk;
  }
  // With no desktop to ask, the text goes to stderr and a yes/no question gets the answer preset
  // in the automation options.
  if (automation->GetOptions().headless || !platform.windowSystem) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (!yesNo) return kAnswerOk;
    return automation->GetOptions().messageBoxAnswer ? kAnswerYes : kAnswerNo;
  }
  EnterSystemPopup();
  const MessageBoxAnswer answer = platform.windowSystem->ShowMessageBox(
      text, caption, yesNo ? MessageBoxKind::YesNo : MessageBoxKind::Ok);
  LeaveSystemPopup();
  return static_cast<int>(answer);
}

void QuorAppBase::ShowFatalError(const std::u16string& text) {
  ShowMessageBox(text, GetString("FATAL_ERROR", u"FATAL ERROR"), kMessageBoxOk);
}

void QuorAppBase::ShowFatalError(const std::string& text) { ShowFatalError(ToUtf16(text)); }

void QuorAppBase::LogScreensaverError(const std::string& text) {
  const std::string path = appDataFolder + "ScrError.txt";
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) return;
  const std::time_t now = std::time(nullptr);
  char date[32];
  char clock[32];
  // Each entry is the local date and time with NowMs on one line, then the message on the next.
  std::strftime(date, sizeof date, "%m/%d/%y", std::localtime(&now));
  std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&now));
  std::fprintf(file, "%s %s %u\n%s\n", date, clock, static_cast<unsigned>(NowMs()), text.c_str());
  std::fclose(file);
}

// --- Sound effects, volumes and muting ---

void QuorAppBase::PlaySoundPanned(int32_t id, int32_t pan) {
  if (!soundManager) return;
  SoundInstance* sound = soundManager->GetSoundInstance(id);
  if (sound == nullptr) return;
  sound->SetPan(pan);
  sound->Play(false, true);
}

void QuorAppBase::PlaySound(int32_t id) {
  if (!soundManager) return;
  if (SoundInstance* sound = soundManager->GetSoundInstance(id)) sound->Play(false, true);
}

// Full level while there is no sound manager.
double QuorAppBase::GetMasterLevel() { return soundManager ? soundManager->GetMasterVolume() : 1.0; }

void QuorAppBase::SetMasterLevel(double level) {
  // Clamped to 0..1; without a sound manager the level is not stored anywhere.
  if (soundManager) soundManager->SetMasterVolume(std::clamp(level, 0.0, 1.0));
}

void QuorAppBase::SetMusicLevel(double level) {
  musicLevel = level;
  // While any mute is held the player runs at zero, but musicLevel keeps the chosen level for when
  // the last mute is released.
  if (musicPlayer) musicPlayer->SetVolume(muteCount > 0 ? 0.0 : musicLevel);
}

void QuorAppBase::SetSoundLevel(double level) {
  soundLevel = level;
  // Same rule as music: zero while muted, and soundLevel is kept.
  if (soundManager) soundManager->SetVolume(muteCount > 0 ? 0.0 : soundLevel);
}

void QuorAppBase::ApplyLevels() {
  SetMusicLevel(musicLevel);
  SetSoundLevel(soundLevel);
}

// Mutes nest, so each Mute needs its own Unmute; automatic ones are also counted in autoMuteCount.
void QuorAppBase::Mute(bool automatic) {
  ++muteCount;
  if (automatic) ++autoMuteCount;
  ApplyLevels();
}

void QuorAppBase::Unmute(bool automatic) {
  // Extra unmutes are ignored, so muteCount never goes below zero.
  if (muteCount <= 0) return;
  --muteCount;
  if (automatic) --autoMuteCount;
  ApplyLevels();
}

// Example: 30 of 120 items done gives 0.25. It reads 0 while the total is unknown and 1.0 only
// once loadingHandled is set, on the first tick after the loader ends.
double QuorAppBase::GetLoadingProgress() {
  if (loadingHandled) return 1.0;
  if (!loadingStarted) return 0.0;
  const int32_t total = loadingTotal.load();
  if (total <= 0) return 0.0;
  return std::min(1.0, static_cast<double>(loadingDoneCount.load()) / total);
}

// --- Screen modes ---

void QuorAppBase::ChangeScreenMode(bool toWindowed, bool use3D, bool force) {
  (void)use3D;
  // forceFullScreen overrides any request for a window; a request for the current mode does
  // nothing unless force is set, as ReapplyScreenMode does.
  if (forceFullScreen) toWindowed = false;
  if (toWindowed == windowed && !force) return;
  windowed = toWindowed;
  CreateMainWindow();
  if (shutdownRequested) return;
  // The new window is shown unless urlPending is set, in which case it stays hidden.
  platform.windowSystem->ShowMainWindow(!urlPending);
  lastModeSwitchTick = NowMs();
  JsonValue fields = JsonValue::MakeObject();
  fields["windowed"] = JsonValue(windowed);
  Trace::Event("screen_mode", fields);
}

void QuorAppBase::ChangeScreenMode(bool toWindowed) { ChangeScreenMode(toWindowed, false, false); }

void QuorAppBase::ReapplyScreenMode() { ChangeScreenMode(windowed, false, true); }

void QuorAppBase::SetAlphaDisabled(bool flag) {
  // The full redraw is requested whether or not a display exists.
  if (display) display->SetAlphaDisabled(flag);
  widgetManager->RequestFullRedraw();
}

// --- Keys ---

bool QuorAppBase::ConsumesAltChar(uint32_t ch) { return ch == '\r' || ch == 'r' || ch == 'R'; }

bool QuorAppBase::OnRawKeyDown(uint32_t key, bool ctrl, bool alt) {
  (void)key;
  (void)ctrl;
  (void)alt;
  return false;
}

// --- Automation hooks ---

bool QuorAppBase::HandleScriptCommand(const ScriptCommand& command) {
  (void)command;
  return false;
}

}  // namespace Quor
