/*
 * Keeps one global black overlay whose alpha the current mode moves each tick, drawn over the
 * screen while the alpha is above zero.
 */
#include "game/app/ScreenFader.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"

namespace {

constexpr float kFadeInStep = 2.0f;
constexpr float kFadeOutStep = 4.0f;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

}  // namespace

CScreenFader& CScreenFader::Get() {
  static CScreenFader fader;
  return fader;
}

void CScreenFader::StartFadeIn() {
  mode = Mode::FadingIn;
  alpha = 255;
}

void CScreenFader::StartFadeOut() { mode = Mode::FadingOut; }

void CScreenFader::Tick() {
  if (mode == Mode::FadingIn) alpha -= kFadeInStep;
  // At 2 per tick a fade-in from 255 clears in 128 ticks. A fade-out rises 4 per tick from
  // wherever the alpha stands, since StartFadeOut keeps it, so from 0 it needs 64 ticks.
  if (mode == Mode::FadingOut) alpha += kFadeOutStep;
  alpha = std::clamp(alpha, 0.0f, 255.0f);
  if ((mode == Mode::FadingIn && alpha <= 0) || (mode == Mode::FadingOut && alpha >= 255)) mode = Mode::Idle;
}

void CScreenFader::Draw(Quor::Graphics& g) const {
  if (alpha != 0) DrawBlack(g, alpha);
}

void CScreenFader::DrawBlack(Quor::Graphics& g, float blackAlpha) const {
  // Truncation to a byte turns any alpha below 1 into 0, which draws nothing.
  const auto level = static_cast<uint8_t>(std::clamp(blackAlpha, 0.0f, 255.0f));
  if (level == 0) return;
  // A plain fill: a stretched picture would not take the part-way opacities of a fade.
  g.PushState();
  g.SetColour(Quor::Color{0, 0, 0, level});
  g.FillRect(0, 0, kScreenWidth, kScreenHeight);
  g.PopState();
}
