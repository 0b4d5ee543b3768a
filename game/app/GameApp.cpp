#include "game/app/GameApp.h"

CGameApp* gApp = nullptr;

CGameApp::CGameApp() {
  productName = "Zundo";
  windowTitle = u"Zundo";
  registryKey = "Zundo";
  productVersion = "1.0";
  width = 800;
  height = 600;
  colourDepth = 32;
  windowed = false;
  customCursors = true;
}
