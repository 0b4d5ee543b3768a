// The board's drawing: the play picture in its layers, by mode.

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/TextFormats.h"
#include "game/board/GameBoard.h"
#include "game/data/LevelReader.h"

namespace {

constexpr const char* kTipsBackground = "images/hud/tips_back";
// The life frames play over the lives value of the left panel.
constexpr int32_t kLifeMeterX = 58;
constexpr int32_t kLifeMeterY = 106;

}  // namespace

void CGameBoard::Paint(Quor::Graphics& g) {
  CFrameOffsets offsets = state == BoardState::Leaving ? closing.GetOffsets() : opening.GetOffsets();
  offsets.shakeX = shake.GetX();
  offsets.shakeY = shake.GetY();
  switch (state) {
    case BoardState::RevertTime:
      break;
    case BoardState::TipDialog:
      PaintPlayPicture(g, offsets);
      if (dialog) dialog->Draw(g);
      break;
    case BoardState::Tips:
      PaintPlayPicture(g, offsets);
      if (Quor::DDImage* tips = services.GetImage(kTipsBackground)) {
        g.DrawImage(tips, (width - tips->GetWidth()) / 2, (height - tips->GetHeight()) / 2);
      }
      break;
    default:
      PaintPlayPicture(g, offsets);
      break;
  }
  dimmer.Draw(g);
  flourishes.Draw(g);
  // The banners stand over the whole screen, wherever the field is.
  startText.Draw(g);
  winText.Draw(g);
  if (ShowsOutlines()) field->GetWorld().DrawOutlines(g);
}

void CGameBoard::PaintPlayPicture(Quor::Graphics& g, const CFrameOffsets& offsets) const {
  const float fieldY = offsets.field;
  frame->DrawFrame(g, offsets);
  balls->DrawBodies(g, fieldY);
  baskets->Draw(g, offsets.shakeX, offsets.shakeY, fieldY);
  frame->DrawBonusPanel(g, offsets);
  field->DrawTubes(g, offsets.shakeX, offsets.shakeY + static_cast<int32_t>(fieldY));
  effects.Draw(g);
  field->DrawBricks(g, fieldY);
  balls->DrawCaught(g, fieldY);
  balls->DrawOverlays(g, fieldY);
  fireworkBursts.Draw(g);
  hud->Draw(g, HudValues(), offsets);
  lifeMeter.Draw(g, kLifeMeterX + offsets.shakeX,
                 kLifeMeterY + offsets.shakeY - static_cast<int32_t>(offsets.sidePanel));
  texts.Draw(g, services.Fonts().simple, offsets.shakeX, offsets.shakeY);
  help.DrawTip(g);
}

void CGameBoard::PaintOverlay(Quor::Graphics& g) {
  help.DrawOverlay(g);
  CBaseBoard::PaintOverlay(g);
}

CHudValues CGameBoard::HudValues() const {
  CHudValues values;
  // A survival board has no level number; its step counts instead. A level shows its name as the path
  // gives it.
  const std::string name = LevelNumberText(level.levelPath);
  values.level = level.isSurvival ? FormatNumber(level.stepNumber) : std::u16string(name.begin(), name.end());
  values.lives = counters.GetLives();
  values.coins = counters.GetCoinsTowardLife();
  values.playSeconds = SecondsFromTicks(levelTicks);
  values.score = counters.GetScore();
  if (level.isBossLevel) {
    values.bossBalls = bossBalls;
    values.bossBallsTotal = level.bossBallsTotal;
  }
  return values;
}
