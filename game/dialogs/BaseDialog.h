#pragma once

#include <cstdint>

namespace Quor {
class Graphics;
class JsonValue;
}  // namespace Quor

// An explanation the game board stops for: the board ticks it, paints it and hands it the mouse
// presses until its tick reports that it has finished. Not a widget: it draws over the paused field.
class CBaseDialog {
 public:
  static constexpr float kOpaque = 255.0f;
  // Played as a tip or a story dialog's paper comes up.
  static constexpr const char* kPaperSound = "sounds/interface/012_paper_show";

  CBaseDialog() = default;
  CBaseDialog(const CBaseDialog&) = delete;
  CBaseDialog& operator=(const CBaseDialog&) = delete;
  virtual ~CBaseDialog() = default;

  virtual void Draw(Quor::Graphics& g) const = 0;
  // One tick of 10 ms; true once the dialog has finished and may be deleted.
  virtual bool Tick() = 0;
  virtual void MousePress(int32_t x, int32_t y) = 0;
  // The page shown; a dialog of one text is always on its first.
  virtual int32_t GetPageIndex() const { return 0; }
  // Kind, source, page, fades: what a trace of the board needs to follow the dialog.
  virtual void DumpState(Quor::JsonValue& out) const;

  // The top-left corner of a tip's frame, chosen by the board.
  void SetPosition(float atX, float atY) {
    x = atX;
    y = atY;
  }
  float GetAlpha() const { return alpha; }
  float GetArrowAlpha() const { return arrowAlpha; }
  bool IsTyping() const { return typing; }
  bool HasTypingStopped() const { return typingStopped; }

 protected:
  // `value` moved by `step` and kept within 0 .. 255.
  static float StepAlpha(float value, float step);

  float x = 0;
  float y = 0;
  float alpha = 0;
  float arrowAlpha = 0;
  // A page is being written (the pen sound runs), and the writing has just stopped.
  bool typing = false;
  bool typingStopped = false;
};
