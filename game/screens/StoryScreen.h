#pragma once

#include <cstdint>
#include <string>

#include "game/screens/BaseBoard.h"
#include "game/screens/BoardCommands.h"
#include "game/screens/StoryCaptions.h"
#include "game/screens/StoryPictures.h"

namespace Quor {
class Image;
}

// What the two story screens share: painted pictures in the frame's window with the captions typed
// below, clicks that complete and turn the captions, Escape for the options, and the fade to black
// after the last caption before the screen that follows. Each story paints and moves its own pictures.
class CStoryScreen : public CBaseBoard {
 public:
  static constexpr int32_t kEscapeKey = 27;
  static constexpr const char* kLeaveCommand = BoardCommand::kToGame;
  static constexpr const char* kStartOptions = BoardCommand::kStartOptions;
  static constexpr const char* kCloseOptions = BoardCommand::kCloseOptions;

  void OnActivated() override {}
  void OnOptionsClosed() override;
  void DumpState(Quor::JsonValue& board) const override;

  void Tick() override;
  void Paint(Quor::Graphics& g) override;
  void OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) override;
  void OnKeyDown(int32_t key) override;

  const CStoryCaptions& GetCaptions() const { return captions; }

 protected:
  // After the last caption the screen switches to `nextPath`, with the start story allowed or not.
  CStoryScreen(CBoardServices& boardServices, std::string path, std::string nextPath, bool nextAllowsStory);

  // Every tick while the game is active, a dialog open or not.
  virtual void TickPictures() = 0;
  // Inside the story's window, before the frame.
  virtual void PaintPictures(Quor::Graphics& g) = 0;
  virtual void DumpPictures(Quor::JsonValue& board) const = 0;

  float GetDrift() const { return drift.GetShare(); }

 private:
  void TickCommand();

  const std::string nextPath;
  const bool nextAllowsStory;
  Quor::Image* frame = nullptr;
  CStoryCaptions captions;
  CBoardDimmer dimmer;
  CLayerDrift drift;
  // The next screen has been asked for; this one only waits to be deleted.
  bool handedOver = false;
};
