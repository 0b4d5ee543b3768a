#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/app/FrameTime.h"
#include "game/board/FieldFrame.h"

// The opening of a level: a pause, then the field slides in from above, the bonus panel and the
// side panels after it, each with its sound.
class CBoardOpening {
 public:
  static constexpr int32_t kIntroTicks = TicksFromSeconds(2.0f);
  static constexpr float kSlidePerUpdate = 3.0f;

  explicit CBoardOpening(std::function<void(const std::string& path)> playSoundFile);

  // One update; true once everything is in place. After the pause, `openDialog` may open a dialog
  // of the level, which holds the slide for that update.
  bool Update(const std::function<bool()>& openDialog = {});
  bool IsDone() const { return field >= 0.0f && bonusPanel <= 0.0f && sidePanel <= 0.0f; }
  // The slide offsets for drawing, without the shake.
  CFrameOffsets GetOffsets() const;

 private:
  std::function<void(const std::string& path)> playSoundFile;
  int32_t introTicks = 0;
  float field = -600.0f;
  float bonusPanel = 350.0f;
  float sidePanel = 350.0f;
};
