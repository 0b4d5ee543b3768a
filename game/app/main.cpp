/*
 * Keeps gApp pointing at the app for its whole life, runs the app only if its command line parses,
 * and reads the exit code before destroying it.
 */
#include <memory>

#include "game/app/GameApp.h"

int main(int argc, char** argv) {
  auto app = std::make_unique<CGameApp>();
  gApp = app.get();
  if (app->ParseCommandLine(argc, argv)) {
    app->Initialize();
    app->Run();
  }
  const int exitCode = app->GetExitCode();
  app.reset();
  gApp = nullptr;
  return exitCode;
}
