#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/dialogs/BaseDialog.h"
#include "game/dialogs/DialogArrow.h"

class CBoardServices;

// What the tip of the first lesson needs from the board: the tip points at an object of the field,
// and pressing it there, or closing it, moves the lesson on. Each hook gets the point the tip means;
// the board takes the object there within its search radius. Hooks left empty do nothing.
struct CTipBoardHooks {
  // A press on the object, as if the field itself had been clicked there.
  std::function<void(float x, float y)> pressObject;
  // The lesson step of the object goes on, once the tip is on its way out.
  std::function<void(float x, float y)> goOn;
  // Draws the object lit up with an opacity of 0 .. 255.
  std::function<void(Quor::Graphics& g, float x, float y, float opacity)> drawHighlighted;
};

// A tip: one game text in a small paper frame, optionally with a pointing arrow; a click closes it.
class CSmallDialog final : public CBaseDialog {
 public:
  // The tip that leads through the first lesson, pointing at the object it is about.
  static constexpr int32_t kLessonTextId = 70;
  static constexpr float kLessonObjectX = 360.0f;
  static constexpr float kLessonObjectY = 115.0f;
  static constexpr float kLessonPressRadius = 23.0f;
  static constexpr float kLessonArrowX = 305.0f;
  static constexpr float kLessonArrowY = 105.0f;
  static constexpr int32_t kLessonArrowFrames = 20;
  static constexpr int32_t kMostArrowFrames = 25;
  static constexpr float kFadeInStep = 2.5f;
  static constexpr float kFadeOutStep = 4.5f;
  static constexpr float kHighlightLowest = 110.0f;

  CSmallDialog(int32_t tipTextId, CBoardServices& boardServices, CTipBoardHooks boardHooks = {});

  void SetArrow(const std::string& name, float atX, float atY);

  void Draw(Quor::Graphics& g) const override;
  bool Tick() override;
  void MousePress(int32_t pressX, int32_t pressY) override;
  void DumpState(Quor::JsonValue& out) const override;

  int32_t GetTextId() const { return textId; }
  bool IsClosing() const { return closing; }
  float GetHighlightAlpha() const { return highlightAlpha; }
  const CDialogArrow& GetArrow() const { return arrow; }

 private:
  bool IsLessonTip() const { return textId == kLessonTextId; }

  CBoardServices& services;
  CTipBoardHooks hooks;
  int32_t textId;
  std::u16string text;
  bool closing = false;
  // The lesson step is told to go on once per closing.
  bool toldToGoOn = false;
  CDialogArrow arrow;
  float highlightAlpha = 0;
  int32_t highlightDirection = 1;
};
