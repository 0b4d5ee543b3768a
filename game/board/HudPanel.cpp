/*
 * Writes the side panels' labels and values. Draw places both panel rects, shifted by the shake
 * and slid by the side-panel offset. The left panel gets level, lives and coins; the right gets
 * the time, then either the score or, on a boss level, the boss bottle. The bottle pictures are
 * loaded only for boss levels. Each label or value is skipped when its font or the text source is
 * missing.
 */
#include "game/board/HudPanel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/TextFormats.h"
#include "game/data/DataKitNames.h"

namespace {

constexpr int32_t kGuardianLabelTextId = 47;
constexpr int32_t kBossHealthLabelTextId = 48;

constexpr std::array<CHudRow, 3> kLeftRows = {{
    {KitNames::kLevelLabelTextId, 30, 54},
    {KitNames::kLivesLabelTextId, 88, 112},
    {KitNames::kCoinsLabelTextId, 146, 170},
}};
constexpr CHudRow kTimeRow = {KitNames::kTimeLabelTextId, 30, 54};
constexpr CHudRow kScoreRow = {KitNames::kScoreLabelTextId, 88, 112};

// The boss bottle sits in the right panel under the time, between its two labels, with the number
// beside it.
constexpr int32_t kGuardianBaseline = 76;
constexpr int32_t kBottleLeft = 4;
constexpr int32_t kBottleTop = 80;
constexpr int32_t kBossBallsBaseline = 132;
constexpr int32_t kBossHealthBaseline = 184;

constexpr Quor::Color kLabelColour = {250, 226, 160, 255};
constexpr Quor::Color kValueColour = Quor::Color::White();

}  // namespace

CHudPanel::CHudPanel(const CFrameKind& frameKind, CHudLook hudLook, const ImageGetter& getImage)
    : kind(frameKind), look(std::move(hudLook)) {
  if (getImage && kind.isBossLevel) {
    bottleLevel = getImage("images/mainmenu/gui/boss_bottle_level");
    bottleTop = getImage("images/mainmenu/gui/boss_bottle_top");
  }
}

std::u16string CHudPanel::FormatPlayTime(float seconds) {
  // A clock that cannot be shown (NaN, negative, beyond a day of play) stands at its nearest end.
  const float clamped = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, 86400.0f * 365.0f);
  // NaN and negatives read 0; 125.7 seconds truncates to 125 and is formatted as 2 minutes, 5
  // seconds.
  const auto whole = static_cast<int32_t>(clamped);
  return FormatTime(whole / 60, whole % 60);
}

void CHudPanel::Draw(Quor::Graphics& g, const CHudValues& values, const CFrameOffsets& offsets) const {
  // The side-panel offset is rounded and subtracted, so with a shake of 3 and an offset of 10.4
  // the panels stand 7 px higher.
  const int32_t shiftY = offsets.shakeY - static_cast<int32_t>(std::lround(offsets.sidePanel));
  const Quor::Rect left = SidePanelRect(kind, false).Offset(offsets.shakeX, shiftY);
  const Quor::Rect right = SidePanelRect(kind, true).Offset(offsets.shakeX, shiftY);

  const std::array<std::u16string, 3> leftValues = {values.level, FormatNumber(values.lives),
                                                    FormatNumber(values.coins)};
  // Rows and values pair up by index: level, lives, coins.
  for (size_t row = 0; row < kLeftRows.size(); ++row) DrawRow(g, left, kLeftRows[row], leftValues[row]);

  DrawRow(g, right, kTimeRow, FormatPlayTime(values.playSeconds));
  // On a boss level the bottle takes the score's place.
  if (kind.isBossLevel) {
    DrawBossBottle(g, right, values);
  } else {
    DrawRow(g, right, kScoreRow, FormatNumber(values.score));
  }
}

void CHudPanel::DrawRow(Quor::Graphics& g, const Quor::Rect& panel, const CHudRow& row,
                        const std::u16string& value) const {
  if (look.labelFont != nullptr && look.text) {
    g.SetFont(look.labelFont);
    g.SetColour(kLabelColour);
    g.WriteString(look.text(row.labelTextId), panel.x, panel.y + row.labelBaseline, panel.width,
                  Quor::Graphics::kJustifyCentre);
  }
  if (look.valueFont != nullptr) {
    g.SetFont(look.valueFont);
    g.SetColour(kValueColour);
    g.WriteString(value, panel.x, panel.y + row.valueBaseline, panel.width, Quor::Graphics::kJustifyCentre);
  }
}

void CHudPanel::DrawBossBottle(Quor::Graphics& g, const Quor::Rect& panel, const CHudValues& values) const {
  // Without a boss-ball count the bottle shows empty and the number reads 0.
  const int32_t balls = values.bossBalls.value_or(0);
  const int32_t bottleX = panel.x + kBottleLeft;
  const int32_t bottleY = panel.y + kBottleTop;
  // A total of 0 or less skips the liquid, which also avoids dividing by zero.
  if (bottleLevel != nullptr && values.bossBallsTotal > 0) {
    // The liquid stands as high as the share of balls left, cut from the top of its picture.
    const float share = std::clamp(static_cast<float>(balls) / static_cast<float>(values.bossBallsTotal), 0.0f, 1.0f);
    const int32_t height = bottleLevel->GetHeight();
    // 3 balls of 12 give a share of 0.25; with a 200 px picture, 50 rows show, taken from rows
    // 150..199 and drawn 150 px down, so the liquid rises from the bottom.
    const auto shown = static_cast<int32_t>(std::lround(share * static_cast<float>(height)));
    const Quor::Rect source{0, height - shown, bottleLevel->GetWidth(), shown};
    if (shown > 0) g.DrawImage(bottleLevel, bottleX, bottleY + height - shown, source);
  }
  if (bottleTop != nullptr) g.DrawImage(bottleTop, bottleX, bottleY);

  // The number stands right of the bottle, or 40 px in when there is no top picture.
  const int32_t textLeft = bottleX + (bottleTop != nullptr ? bottleTop->GetWidth() : 40);
  // Kept at 0 when the bottle reaches past the panel's right edge.
  const int32_t textWidth = std::max(panel.x + panel.width - textLeft, 0);
  if (look.labelFont != nullptr && look.text) {
    g.SetFont(look.labelFont);
    g.SetColour(kLabelColour);
    // Both labels centre across the whole panel, while the number centres only in the space beside
    // the bottle.
    g.WriteString(look.text(kGuardianLabelTextId), panel.x, panel.y + kGuardianBaseline, panel.width,
                  Quor::Graphics::kJustifyCentre);
    g.WriteString(look.text(kBossHealthLabelTextId), panel.x, panel.y + kBossHealthBaseline, panel.width,
                  Quor::Graphics::kJustifyCentre);
  }
  if (look.valueFont != nullptr) {
    g.SetFont(look.valueFont);
    g.SetColour(kValueColour);
    g.WriteString(FormatNumber(balls), textLeft, panel.y + kBossBallsBaseline, textWidth,
                  Quor::Graphics::kJustifyCentre);
  }
}
