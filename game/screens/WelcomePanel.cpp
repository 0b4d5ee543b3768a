/*
 * Draws the title screen's welcome panel: its picture, a greeting joined to the current player's
 * name, the difficulty label, and the two-line caption on the change-player button. Texts come by
 * number from the board services and fonts from its font set. Every helper skips a null font or
 * empty text, so the panel still draws with some resources missing. Draw's offset moves the
 * picture and all text left together.
 */
#include "game/screens/WelcomePanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr float kCentreX = 160.0f;
constexpr float kGreetingTop = 129.0f;
constexpr float kDifficultyTop = 169.0f;
// Text numbers passed to GetText.
constexpr int32_t kGreetingText = 10;
// Easy, normal, hard.
constexpr std::array<int32_t, 3> kDifficultyTexts = {11, 12, 13};
constexpr int32_t kChangeText = 59;
constexpr int32_t kPlayerText = 60;
// Distances from the button's top to each label's baseline.
constexpr float kChangeTextDrop = 47.0f;
constexpr float kPlayerTextDrop = 72.0f;

// A null font measures 0, so the centring arithmetic still works without the font.
float Width(Quor::Font* font, std::u16string_view text) {
  return font != nullptr ? static_cast<float>(font->StringWidth(text)) : 0.0f;
}

void DrawText(Quor::Graphics& g, Quor::Font* font, std::u16string_view text, float left, float top) {
  if (font == nullptr || text.empty()) return;
  g.SetFont(font);
  // DrawStringF places text by its baseline, so adding the ascent turns the given top into that
  // baseline.
  g.DrawStringF(text, left, top + static_cast<float>(font->GetAscent()));
}

void DrawCentred(Quor::Graphics& g, Quor::Font* font, std::u16string_view text, float centreX, float top) {
  DrawText(g, font, text, centreX - Width(font, text) / 2.0f, top);
}

// The button's two lines stand on their baselines, so that both fit on the button.
void DrawCentredOnBaseline(Quor::Graphics& g, Quor::Font* font, std::u16string_view text, float centreX,
                           float baseline) {
  if (font == nullptr || text.empty()) return;
  g.SetFont(font);
  g.DrawStringF(text, centreX - Width(font, text) / 2.0f, baseline);
}

}  // namespace

void CWelcomePanel::Draw(Quor::Graphics& g, float offset) const {
  if (Quor::DDImage* panel = services.GetImage("images/mainmenu/profile_menuparts/welcome_player")) {
    g.DrawImageF(panel, -offset, 0);
  }
  const CGameFonts fonts = services.Fonts();
  const CProfileManager* profiles = services.GetProfiles();
  const std::u16string& greeting = services.GetText(kGreetingText);
  const std::u16string name = profiles != nullptr ? profiles->GetCurrentPlayerName() : std::u16string();
  // Greeting and name are one line in two fonts, centred together.
  const float left = kCentreX - offset - (Width(fonts.simple, greeting) + Width(fonts.simpleGreen, name)) / 2.0f;
  g.SetColour(Quor::Color::White());
  DrawText(g, fonts.simple, greeting, left, kGreetingTop);
  DrawText(g, fonts.simpleGreen, name, left + Width(fonts.simple, greeting), kGreetingTop);
  const CPlayerProfile* player = profiles != nullptr ? profiles->GetCurrentPlayer() : nullptr;
  // Without a current player the greeting and an empty name are drawn, but no difficulty.
  if (player == nullptr) return;
  // Clamping keeps any stored difficulty inside the three texts; 5 shows the last one, -1 the
  // first.
  const auto difficulty = static_cast<size_t>(std::clamp(player->difficulty, 0, 2));
  DrawCentred(g, fonts.simple, services.GetText(kDifficultyTexts[difficulty]), kCentreX - offset, kDifficultyTop);
}

void CWelcomePanel::DrawButtonLabels(Quor::Graphics& g, const Quor::Widget& changePlayer) const {
  Quor::Font* const font = services.Fonts().dialogs;
  // The widget's horizontal centre, so both labels centre on the button.
  const float centreX = static_cast<float>(changePlayer.x) + static_cast<float>(changePlayer.width) / 2.0f;
  const auto top = static_cast<float>(changePlayer.y);
  g.SetColour(Quor::Color::White());
  DrawCentredOnBaseline(g, font, services.GetText(kChangeText), centreX, top + kChangeTextDrop);
  DrawCentredOnBaseline(g, font, services.GetText(kPlayerText), centreX, top + kPlayerTextDrop);
}
