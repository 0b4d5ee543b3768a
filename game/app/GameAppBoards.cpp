// The screens: which board a path makes, the switch from one to the next, and the loading work
// that runs while the first one shows.

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "framework/app/automation/Automation.h"
#include "framework/app/automation/Trace.h"
#include "framework/files/PakInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BossLevels.h"
#include "game/app/GameApp.h"
#include "game/board/GameBoard.h"
#include "game/data/XmlDocument.h"
#include "game/players/ProfileManager.h"
#include "game/screens/EndStoryBoard.h"
#include "game/screens/HallOfFameBoard.h"
#include "game/screens/LoadScreen.h"
#include "game/screens/MapBoard.h"
#include "game/screens/MenuBoard.h"
#include "game/screens/StoryBoard.h"

namespace {

constexpr const char* kFirstLevel = "data/levels/level_1.xml";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool HasImageExtension(const std::string& name) {
  return Contains(name, ".png") || Contains(name, ".jpg") || Contains(name, ".PNG") || Contains(name, ".JPG");
}

}  // namespace

std::unique_ptr<CBaseBoard> CGameApp::CreateBoard(const std::string& path) {
  // The first test that matches wins: "data/levels/mainmenu.xml" is a menu, not a level.
  if (Contains(path, "mainmenu.xml")) {
    auto menu = std::make_unique<CMenuBoard>(boardServices, path);
    // A survival run that has just ended left its result for the menu that follows it.
    if (auto result = std::exchange(boardServices.GetScreenMemory().lastSurvivalResult, std::nullopt)) {
      menu->ShowSurvivalResult(result->name, result->score, result->seconds);
    }
    return menu;
  }
  if (Contains(path, "map.xml")) {
    auto map = std::make_unique<CMapBoard>(boardServices, path);
    // A level just won left its news for the map that follows it.
    if (auto won = std::exchange(boardServices.GetScreenMemory().lastWonLevel, std::nullopt)) {
      map->ShowWonLevel(won->level, won->newlyOpened);
    }
    return map;
  }
  if (Contains(path, "start_story.xml")) return std::make_unique<CStoryBoard>(boardServices, path);
  if (Contains(path, "end_story.xml")) return std::make_unique<CEndStoryBoard>(boardServices, path);
  if (Contains(path, "loadscreen.xml")) return std::make_unique<CLoadScreen>(boardServices, path);
  if (Contains(path, "hall_of_fame.xml")) return std::make_unique<CHallOfFameBoard>(boardServices, path);
  return std::make_unique<CGameBoard>(boardServices, path);
}

CBaseBoard* CGameApp::SwitchBoard(const std::string& path, bool allowStartStory) {
  std::string boardPath = path;
  if (allowStartStory && boardPath == "data/map.xml") {
    const std::string level = profiles ? profiles->GetCurrentLevelFile() : kFirstLevel;
    if (level == kFirstLevel) boardPath = "data/start_story.xml";
  }
  ReleaseCurrentBoard();
  currentBoard = CreateBoard(boardPath);

  Quor::JsonValue fields = Quor::JsonValue::MakeObject();
  fields["path"] = boardPath;
  fields["kind"] = currentBoard->GetKindName();
  Quor::Trace::Event("board_switch", fields);

  currentBoard->OnActivated();
  currentBoard->SetBounds(0, 0, width, height);
  widgetManager->AttachChild(currentBoard.get());
  widgetManager->SetFocus(currentBoard.get());
  return currentBoard.get();
}

void CGameApp::ReleaseCurrentBoard() {
  if (!currentBoard) return;
  // No longer the current board while it leaves the tree: the dialogs it closes on its way out must not
  // hand it the keys.
  CBaseBoard* const leaving = currentBoard.release();
  widgetManager->DetachChild(leaving);
  // The board may be the one asking for the switch, deep in its own tick.
  DeleteWidgetLater(leaving);
}

bool CGameApp::IsBossLevelFile(const std::string& path, int32_t& bossNumber) {
  const std::optional<CXmlElement> root = LoadXmlFile(path);
  if (!root || root->GetInt("boss_level", 0) == 0) return false;
  bossNumber = root->GetInt("boss_number", 0);
  return true;
}

void CGameApp::RunLoadingWork() { loadingResult = LoadForTheRun(); }

CLoadingResult CGameApp::LoadForTheRun() {
  CLoadingResult result;
  result.bossNumberByLevel = FindBossLevels();
  PreloadPictures();
  return result;
}

std::map<int32_t, int32_t> CGameApp::FindBossLevels() const {
  std::map<int32_t, int32_t> bossNumberByLevel;
  char path[64];
  for (int32_t level = 1; level <= kAdventureLevels && !stopLoading; ++level) {
    std::snprintf(path, sizeof path, "data/levels/level_%i.xml", static_cast<int>(level));
    int32_t bossNumber = 0;
    if (IsBossLevelFile(path, bossNumber)) bossNumberByLevel[level] = bossNumber;
  }
  return bossNumberByLevel;
}

void CGameApp::PreloadPictures() {
  const std::set<std::string> pictures = FindPicturesToPreload();
  loadingTotal = static_cast<int32_t>(pictures.size());
  for (const std::string& picture : pictures) {
    if (stopLoading) return;
    GetImage(picture);
    ++loadingDoneCount;
  }
}

std::set<std::string> CGameApp::FindPicturesToPreload() const {
  // Pictures are cached under the names the game asks for them by: "/" separators and no
  // extension, whether they lie on the disk or in the archive. A picture in both is loaded once.
  std::set<std::string> pictures;
  const auto addPicture = [&pictures](const std::filesystem::path& file) {
    if (!HasImageExtension(file.filename().string())) return;
    // An alpha companion ("_name" or "name_") stands for the picture it shapes.
    std::string stem = file.stem().string();
    if (stem.starts_with('_'))
      stem.erase(0, 1);
    else if (stem.ends_with('_'))
      stem.pop_back();
    if (!stem.empty()) pictures.insert((file.parent_path() / stem).generic_string());
  };

  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator file("images", fs::directory_options::skip_permission_denied, error);
  for (; !error && file != fs::recursive_directory_iterator(); file.increment(error)) {
    if (file->path().filename().string().starts_with('.')) {
      if (file->is_directory(error)) file.disable_recursion_pending();
      continue;
    }
    if (file->is_regular_file(error)) addPicture(file->path());
  }
  if (pakInterface) {
    for (const auto& [key, entry] : pakInterface->GetEntries()) {
      std::string name = entry->name;
      std::replace(name.begin(), name.end(), '\\', '/');
      addPicture(name);
    }
  }
  return pictures;
}

void CGameApp::OnLoadingDone() {
  TakeOverLoadingResult();
  if (shutdownRequested) return;
  // A board named on the command line takes over as soon as the pictures are in.
  if (const std::string& requested = GetAutomation()->GetOptions().boardPath; !requested.empty()) {
    SwitchBoard(requested, false);
  } else if (auto* loadScreen = dynamic_cast<CLoadScreen*>(currentBoard.get())) {
    loadScreen->OnLoadingFinished();
  } else {
    SwitchBoard("data/mainmenu.xml", false);
  }
}

void CGameApp::TakeOverLoadingResult() {
  for (const auto& [level, boss] : loadingResult.bossNumberByLevel) {
    gBossLevels.insert(level);
    gBossNumberByLevel[level] = boss;
  }
  loadingResult = {};
}
