#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/board/BallSet.h"
#include "game/board/BasketJudge.h"
#include "game/board/ContactRules.h"
#include "game/board/HelpFrames.h"
#include "game/board/HudPanel.h"
#include "game/board/PlayField.h"
#include "game/board/SpawnSchedule.h"
#include "game/screens/BoardServices.h"

namespace Quor {
class ParticleManager;
}  // namespace Quor

// The service records of a game board's parts, all drawn from the board's services in one place, so
// that every part reaches the same pictures, sounds and texts. What only the board knows (the mouse,
// its effects, its lessons) the board adds to the records itself.
class CPartServices {
 public:
  explicit CPartServices(CBoardServices& boardServices) : services(boardServices) {}

  ImageGetter Images() const;
  std::function<void(const std::string& path)> SoundFiles() const;
  RandomDraw Random() const;
  std::function<float(float limit)> RandomFloat() const;

  CFieldServices Field() const;
  CBallServices Balls(Quor::ParticleManager& particles) const;
  CContactVoices Contacts() const;
  CJudgeVoices Judge() const;
  CHudLook Hud() const;
  CHelpLook Help() const;

 private:
  std::function<void(int32_t id)> NumberedSounds() const;
  std::function<std::u16string(int32_t id)> Texts() const;

  CBoardServices& services;
};
