#pragma once

#include <string>

#include "game/screens/StoryScreen.h"

// The story after the last level, told over the win melody: the freed jungle, then a second picture
// fading in with the second caption. It leads to the hall of fame, which shows the finished game.
class CEndStoryBoard : public CStoryScreen {
 public:
  static constexpr const char* kMelody = "sounds/interface/win_melody.ogg";

  CEndStoryBoard(CBoardServices& boardServices, std::string path);

  const char* GetKindName() const override { return "end_story"; }

  float GetSecondFade() const { return secondFade.GetOpacity(); }

 protected:
  void TickPictures() override;
  void PaintPictures(Quor::Graphics& g) override;
  void DumpPictures(Quor::JsonValue& board) const override;

 private:
  CStoryPicture first;
  CStoryPicture second;
  CPictureFade secondFade;
};
