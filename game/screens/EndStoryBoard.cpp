/*
 * The closing story screen records its kind and starts the win melody when built. It fades the
 * second picture in once the captions move past the first one, and stops drawing the first picture
 * when the second covers it fully.
 */
#include "game/screens/EndStoryBoard.h"

#include "framework/app/automation/JsonValue.h"

CEndStoryBoard::CEndStoryBoard(CBoardServices& boardServices, std::string path)
    : CStoryScreen(boardServices, std::move(path), "data/hall_of_fame.xml", true),
      first(boardServices, 4),
      second(boardServices, 5) {
  services.NoteScreenBuilt(GetKindName());
  services.PlayMusic(kMelody);
}

void CEndStoryBoard::TickPictures() { secondFade.Tick(GetCaptions().GetIndex() > 0); }

void CEndStoryBoard::PaintPictures(Quor::Graphics& g) {
  const float share = GetDrift();
  if (!secondFade.IsFull()) first.Draw(g, share, 1.0f);
  second.Draw(g, share, secondFade.GetOpacity());
}

void CEndStoryBoard::DumpPictures(Quor::JsonValue& board) const {
  board["secondPictureFade"] = static_cast<double>(secondFade.GetOpacity());
}
