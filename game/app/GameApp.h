#pragma once

#include "framework/app/QuorAppBase.h"

// The game application: the framework's application with the game's names, sizes and defaults.
class CGameApp : public Quor::QuorAppBase {
 public:
  CGameApp();
};

// The one game application of the process.
extern CGameApp* gApp;
