#pragma once

namespace Quor {
class Graphics;
}

// The one full-screen fade of the game: every new board fades in from black, and a board that
// leaves fades out to black before it switches.
class CScreenFader {
 public:
  enum class Mode { Idle, FadingIn, FadingOut };

  // The process-wide fader, made on first use.
  static CScreenFader& Get();

  void StartFadeIn();
  void StartFadeOut();
  // One tick: a fade-in takes 1.28 s, a fade-out 0.64 s.
  void Tick();
  void Draw(Quor::Graphics& g) const;
  // Darkens the whole screen by `alpha` (0..255), for screens that dim themselves.
  void DrawBlack(Quor::Graphics& g, float alpha) const;
  bool IsIdle() const { return mode == Mode::Idle; }
  float GetAlpha() const { return alpha; }
  Mode GetMode() const { return mode; }

 private:
  float alpha = 0;
  Mode mode = Mode::Idle;
};
