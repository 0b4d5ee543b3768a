#pragma once

#include <memory>
#include <string>

#include "framework/app/automation/JsonValue.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/screens/BoardServices.h"
#include "render/particles/ParticleManager.h"

// Every full screen of the game: it fades in from black when built, owns the screen's particle
// systems and draws the global screen fader over itself. It reaches the game only through the
// services it is built with.
class CBaseBoard : public Quor::Widget, public Quor::ButtonListener {
 public:
  static constexpr float kParticleUpdatesPerSecond = 100.0f;

  CBaseBoard(CBoardServices& boardServices, std::string path);
  ~CBaseBoard() override;

  // Called by the application once the board is built, before it is shown.
  virtual void OnActivated() = 0;
  // The options dialog is on its way out (OK, back, Escape or one of its ways out).
  virtual void OnOptionsClosed() {}
  // One of the options dialog's ways out ("to_main_menu", "restart_game", "to_map", "end_survive"),
  // heard just before OnOptionsClosed. A board that has none of its own leaves as asked.
  virtual void OnOptionsCommand(const std::string& command) { RequestLeave(command); }
  virtual void OnCreditsClosed() {}
  // The board's kind for the state dump and the trace ("loadscreen", "game", ...).
  virtual const char* GetKindName() const = 0;

  // Adds the board's part of the state dump; boards add their own fields after the base's.
  virtual void DumpState(Quor::JsonValue& board) const;

  // Overlays are painted after every widget of the screen, the HUD buttons included.
  static constexpr int32_t kOverlayPriority = 1000;

  void Tick() override;
  // Paints the board and asks for its overlay (the fader, and whatever a board adds over it).
  void PaintTree(Quor::FlagsRecord& flags, Quor::Graphics& g) override;
  void PaintOverlay(Quor::Graphics& g) override;

  // Leaving: the board names what comes next ("to_map", "restart_game", ...), the screen fades to
  // black, and the board acts on the command in its first tick after that.
  void RequestLeave(std::string command);
  // True once a command waits and the screen has gone black.
  bool IsReadyToLeave() const;
  // Hands the waiting command over and forgets it.
  std::string TakePendingCommand();
  const std::string& GetPendingCommand() const { return pendingCommand; }

  // The options of the menu screens, centred on the screen with the focus; the services own it.
  COptionsDialog& ShowOptionsDialog();

  const std::string& GetBoardPath() const { return boardPath; }
  Quor::ParticleManager& Particles() { return *particles; }

  std::string boardPath;
  // Set while the board shows one of its own dialogs; the play update then stops early.
  bool dialogShown = false;

 protected:
  COptionsDialog& OpenOptionsDialog(OptionsVariant variant, bool inSurvival);

  CBoardServices& services;
  std::unique_ptr<Quor::ParticleManager> particles;
  std::string pendingCommand;
};

// The darkening of a screen while one of its dialogs is open: it deepens and lightens gradually.
class CBoardDimmer {
 public:
  static constexpr float kStep = 2.3f;
  static constexpr float kMaxAlpha = 110.0f;

  void Tick(bool dialogOpen);
  void Draw(Quor::Graphics& g) const;
  float GetAlpha() const { return alpha; }

 private:
  float alpha = 0;
};
