#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/app/ImageGetter.h"
#include "game/board/FieldFrame.h"

namespace Quor {
class Font;
class Graphics;
}  // namespace Quor

// What the side panels show.
struct CHudValues {
  std::u16string level;
  int32_t lives = 0;
  // Coins toward the next life.
  int32_t coins = 0;
  float playSeconds = 0.0f;
  int32_t score = 0;
  // Boss levels: bomb and health balls left of those the level supplies.
  std::optional<int32_t> bossBalls;
  int32_t bossBallsTotal = 0;
};

// The fonts and texts the panels are written with.
struct CHudLook {
  Quor::Font* labelFont = nullptr;
  Quor::Font* valueFont = nullptr;
  std::function<std::u16string(int32_t textId)> text;
};

// Where a panel writes one field: the label's baseline and the value's baseline below it, from the
// panel's top, centred across the panel.
struct CHudRow {
  int32_t labelTextId = 0;
  int32_t labelBaseline = 0;
  int32_t valueBaseline = 0;
};

// The side panels' labels and values (level, lives, coins on the left; time and score on the right,
// or time and the boss bottle in a boss level).
class CHudPanel {
 public:
  CHudPanel(const CFrameKind& kind, CHudLook look, const ImageGetter& getImage);

  void Draw(Quor::Graphics& g, const CHudValues& values, const CFrameOffsets& offsets) const;

  // "%i:%.2i" of the whole seconds.
  static std::u16string FormatPlayTime(float seconds);

 private:
  void DrawRow(Quor::Graphics& g, const Quor::Rect& panel, const CHudRow& row, const std::u16string& value) const;
  void DrawBossBottle(Quor::Graphics& g, const Quor::Rect& panel, const CHudValues& values) const;

  CFrameKind kind;
  CHudLook look;
  Quor::DDImage* bottleLevel = nullptr;
  Quor::DDImage* bottleTop = nullptr;
};
