#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "game/app/GameApp.h"
#include "game/screens/BaseBoard.h"

// The game on the generated data with one screen up, named by its board path; the loop is driven by
// hand. `Board<T>()` is that screen once it is up, null before or when it is another kind.
class CScreenScene {
 public:
  explicit CScreenScene(const std::string& boardPath) : app(std::make_unique<CGameApp>()) {
    gApp = app.get();
    app->ParseCommandLineText(CommandLine(boardPath));
    app->Initialize();
    app->BeginRun();
    while (app->GetCurrentBoard() == nullptr || app->GetCurrentBoard()->GetBoardPath() != boardPath) {
      if (!app->PumpUntilTick()) break;
    }
  }
  CScreenScene(const CScreenScene&) = delete;
  CScreenScene& operator=(const CScreenScene&) = delete;
  ~CScreenScene() {
    app->RequestShutdown();
    app->EndRun();
    app.reset();
    gApp = nullptr;
  }

  template <typename T>
  T* Board() const {
    return dynamic_cast<T*>(app->GetCurrentBoard());
  }
  CGameApp& App() const { return *app; }

 private:
  static std::string CommandLine(const std::string& boardPath) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zundo-screen-bench";
    std::filesystem::create_directories(folder / "run");
    setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    return "zundo -headless -syncload -seed=5 -changedir=" + std::string(ZUNDO_KIT_DIR) +
           " -registry=" + (folder / "registry.ini").string() + " -appdata=" + (folder / "data").string() +
           " -board=" + boardPath;
  }

  std::unique_ptr<CGameApp> app;
};
