#include "game/app/GameApp.h"

#include <clocale>
#include <cstdio>
#include <memory>
#include <utility>

#include "framework/app/automation/Automation.h"
#include "framework/app/automation/Trace.h"
#include "framework/audio/MusicChannels.h"
#include "framework/display/DDInterface.h"
#include "framework/files/PakInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Utf.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Banners.h"
#include "game/app/EffectFrames.h"
#include "game/app/FrameSequence.h"
#include "game/app/GameTables.h"
#include "game/app/GameTexts.h"
#include "game/app/ScreenFader.h"
#include "game/app/SpellBook.h"
#include "game/app/StatisticsCanvas.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/DataKitNames.h"
#include "game/data/GameSettings.h"
#include "game/data/TextNumber.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BaseBoard.h"

CGameApp* gApp = nullptr;

namespace {

// Marks a cached picture as one the game keeps for the whole run.
constexpr uint32_t kKeptImageFlag = 8;
constexpr int32_t kTitleTextId = 1;
constexpr const char* kStatisticsMenu = "images/mainmenu/statistic_menuparts/statistic_menu";
constexpr const char* kHammerCursorFrames = "images/hud/cursors/hammer_spell_cursor/hammer_spell_cursor_%.4d";
// Frames per second of the animated hammer cursor.
constexpr int32_t kHammerCursorFps = 25;

// A cached picture stays for the whole run, in the display's own format.
void KeepForTheRun(Quor::DDImage& image) {
  image.deviceFlags += kKeptImageFlag;
  image.keepPalettised = false;
}

struct FontSlot {
  std::unique_ptr<Quor::ImageFont> CGameApp::*member;
  const char* descriptor;
};

constexpr FontSlot kFonts[] = {
    {&CGameApp::fontSimple, "fonts/simplefont.txt"},
    {&CGameApp::fontSimpleGreen, "fonts/simpleFont_green.txt"},
    {&CGameApp::fontSimpleSmall, "fonts/simplefont_small.txt"},
    {&CGameApp::fontSimpleBig, "fonts/simplefont_big.txt"},
    {&CGameApp::fontSimpleMed, "fonts/simplefont_med.txt"},
    {&CGameApp::fontDialogs, "fonts/dialogsFont.txt"},
    {&CGameApp::fontTips, "fonts/tipsFont.txt"},
    {&CGameApp::fontSnow, "fonts/snowFont.txt"},
    {&CGameApp::fontFog, "fonts/fogFont.txt"},
    {&CGameApp::fontScores, "fonts/scoresFont.txt"},
    {&CGameApp::fontHeadline, "fonts/headlinefont.txt"},
};

constexpr const char* kCursorFiles[] = {
    "images/hud/cursors/pointer_cursor",   "images/hud/cursors/pickup_cursor",
    "images/hud/cursors/question_cursor",  "images/hud/cursors/key_cursor",
    "images/hud/cursors/hammer_cursor",    "images/hud/cursors/hammer_down_cursor",
    nullptr,  // the hammer spell's animation, set from its frames
    "images/hud/cursors/hit_close_cursor", "images/hud/cursors/hit_open_cursor",
};

}  // namespace

CGameApp::CGameApp()
    : imageCache([this](const std::string& path,
                        Quor::ImageLoadFailure& failure) { return TryLoadDisplayImage(path, true, failure); },
                 KeepForTheRun),
      grayImageCache(
          [this](const std::string& path, Quor::ImageLoadFailure& failure) {
            return TryLoadDisplayImage(path, true, failure);
          },
          [](Quor::DDImage& image) {
            KeepForTheRun(image);
            MakeImageGray(image);
          }),
      texts(std::make_unique<CGameTexts>()),
      // Silent until Initialize has a sound manager, so the game's sounds are always there to call.
      sounds(std::make_unique<CGameSounds>(nullptr)) {
  productName = "Zundo";
  windowTitle = u"Zundo";
  registryKey = "Zundo";
  productVersion = "1.0";
  width = 800;
  height = 600;
  colourDepth = 32;
  windowed = false;
  customCursors = true;
  // Data files write decimals with a point whatever the player's language.
  std::setlocale(LC_ALL, "C");
}

CGameApp::~CGameApp() {
  OpenExitLinks();
  if (currentBoard) {
    // Out of currentBoard first, as on a switch: the dialogs it closes on its way out look there.
    const std::unique_ptr<CBaseBoard> leaving = std::move(currentBoard);
    widgetManager->DetachChild(leaving.get());
  }
  ClearGameTables();
  imageCache.Clear();
  grayImageCache.Clear();
}

void CGameApp::OnShutdown() {
  stopLoading = true;
}

void CGameApp::Initialize() {
  QuorAppBase::Initialize();
  if (shutdownRequested || !initDone) return;

  std::vector<std::string> warnings;
  gGameSettings = LoadGameSettings("data/gameSettings.xml", warnings);
  LoadFonts();
  texts->Load();
  profiles = std::make_unique<CProfileManager>(
      GetAppDataFolder(),
      [this](const std::vector<CSaveFailure>& failures) { saveFailureNotice.Report(failures); });
  profiles->Load();
  LoadGameTables();

  sounds = std::make_unique<CGameSounds>(soundManager.get());
  sounds->LoadFirstSounds();
  if (const std::u16string& title = GetText(kTitleTextId); !title.empty()) SetWindowTitle(title);
  sounds->LoadLateSounds();

  const ImageGetter getImage = [this](const std::string& path) { return GetImage(path); };
  gEffectFrames.Load(getImage);
  hammerCursorFrames = LoadFrameSequence(getImage, kHammerCursorFrames, 1, kHammerCursorFrameCount);
  LoadCursorImages();
  if (const Quor::DDImage* menu = GetImage(kStatisticsMenu)) {
    gStatisticsCanvas = std::make_unique<Quor::MemoryImage>();
    gStatisticsCanvas->Create(menu->GetWidth(), menu->GetHeight());
  }

  SwitchBoard("data/loadscreen.xml", false);
}

void CGameApp::LoadFonts() {
  Quor::FontServices services;
  services.loadImage = [this](const std::string& path) -> std::shared_ptr<Quor::MemoryImage> {
    return LoadDisplayImage(path, true);
  };
  // A broken descriptor is reported and the game goes on with what the font defined before the
  // fault: a wrongly drawn label is better than no game.
  services.reportFatalError = [this](const std::u16string& text) { ShowMessageBox(text, u"Font error", 0); };
  for (const FontSlot& slot : kFonts) this->*slot.member = std::make_unique<Quor::ImageFont>(services, slot.descriptor);
}

void CGameApp::LoadGameTables() {
  const ImageGetter getImage = [this](const std::string& path) { return GetImage(path); };
  LoadBook("data/book.xml", getImage, *texts);
  LoadBanner("data/win_images.xml", getImage, gBanners.win, gBanners.posY);
  LoadBanner("data/start_images.xml", getImage, gBanners.start, gBanners.posY);
}

void CGameApp::LoadCursorImages() {
  for (int32_t kind = 0; kind < static_cast<int32_t>(std::size(kCursorFiles)); ++kind) {
    if (kind == kHammerSpellCursor) {
      SetCursorImage(kind, hammerCursorFrames.empty() ? nullptr : hammerCursorFrames.front());
    } else {
      SetCursorImage(kind, GetImage(kCursorFiles[kind]));
    }
  }
  SetCursorKind(0);
}

void CGameApp::TellSaveFailed() {
  // The words stay in English when the text table lacks them: this message must never be empty.
  const std::u16string& caption = GetText(KitNames::kSaveFailedCaptionTextId);
  const std::u16string& text = GetText(KitNames::kSaveFailedTextId);
  ShowMessageBox((text.empty() ? u"Your progress could not be saved in this folder:" : text) + u"\n" +
                     Quor::ToUtf16(GetAppDataFolder()),
                 caption.empty() ? u"Progress not saved" : caption, 0);
}

const std::u16string& CGameApp::GetText(int32_t id) const { return texts->GetText(id); }

Quor::DDImage* CGameApp::GetImage(const std::string& path) {
  Quor::ImageLoadFailure failure;
  Quor::DDImage* image = imageCache.Get(path, &failure);
  if (image == nullptr && !path.empty()) ReportImageFailure(path, failure);
  return image;
}

Quor::DDImage* CGameApp::GetGrayImage(const std::string& path) {
  Quor::ImageLoadFailure failure;
  Quor::DDImage* image = grayImageCache.Get(path, &failure);
  if (image == nullptr && failure.fileFound) ReportImageFailure(path, failure);
  return image;
}

void CGameApp::ReportImageFailure(const std::string& path, const Quor::ImageLoadFailure& failure) {
  // The caches try a failed picture again on every request; it is reported once.
  const std::lock_guard guard(failedImagesLock);
  if (!failedImages.insert(path).second) return;
  if (failure.fileFound) {
    ReportUnusableImage(path, failure);
    return;
  }
  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["kind"] = "image";
  fields["path"] = path;
  Quor::Trace::Event("file_missing", fields);
}

void CGameApp::PlaySoundFile(const std::string& path) {
  sounds->PlayFile(path);
}

void CGameApp::PlayMusic(const std::string& path) {
  if (musicChannels) musicChannels->Play(Quor::MusicChannels::kMain, path);
}

void CGameApp::PlayMusic2(const std::string& path) {
  if (musicChannels) musicChannels->Play(Quor::MusicChannels::kSecond, path);
}

void CGameApp::StopMusic2() {
  if (musicChannels) musicChannels->Stop(Quor::MusicChannels::kSecond);
}

void CGameApp::SetCursorKind(int32_t kind) { QuorAppBase::SetCursorKind(customCursors ? kind : 0); }

bool CGameApp::HandleCommandLineOption(const std::string& name, const std::string& value) {
  if (name == "-autoplay") {
    if (!value.empty()) return false;
  } else if (name == "-autoplay-levels") {
    const CTextNumber<int32_t> levels = TextToInt(value);
    if (!levels.whole || levels.value < 1) return false;
    autoPlayLevels = levels.value;
  } else {
    return QuorAppBase::HandleCommandLineOption(name, value);
  }
  // Either option, in any order, makes the one player with the journey asked for.
  autoPlayer = std::make_unique<CAutoPlayer>(
      [this](Quor::Point logical) { Quor::Automation::QueueLeftClick(*this, logical); },
      [this](int32_t dialogId) { return FindDialog(dialogId); }, autoPlayLevels);
  return true;
}

void CGameApp::TickFrame() {
  QuorAppBase::TickFrame();
  if (saveFailureNotice.TakePlayerMessage()) TellSaveFailed();
  // An automatic run plays one level, or its levels through the map, and then ends.
  if (autoPlayer && autoPlayer->Tick(currentBoard.get(), tickCount) && !shutdownRequested) RequestShutdown();
  if (!active) return;
  TickHammerCursor();
  sounds->TickSlowMotion(tickMs);
}

void CGameApp::TickHammerCursor() {
  if (cursorKind != kHammerSpellCursor || hammerCursorFrames.empty()) {
    hammerCursorMs = 0;
    return;
  }
  hammerCursorMs += tickMs;
  int32_t frame = hammerCursorMs * kHammerCursorFps / 1000;
  if (frame >= static_cast<int32_t>(hammerCursorFrames.size())) {
    hammerCursorMs = 0;
    frame = 0;
  }
  if (frame != hammerCursorFrame) {
    hammerCursorFrame = frame;
    SetCursorImage(kHammerSpellCursor, hammerCursorFrames[static_cast<size_t>(frame)]);
  }
}

void CGameApp::OpenExitLinks() {
  // Only files that are really there are opened; the companion program the game once started on
  // its way out belongs to another system and is never run here.
  for (const char* link : {"end_game.url", "play.url"}) OpenLinkFile(link);
}

bool CGameApp::OpenLinkFile(const std::string& file) { return FileExists(file) && OpenUrl(file, false); }
