/*
 * Builds the awards dialog on the fading dialog base: the constructor adds the back button, and
 * each paint draws the background and, once the dialog is live or fading out, one count in each
 * cell of a six-by-three grid. A cell's count comes from the profile store, looked up by an award
 * id joined from its column's family prefix and its row's grade name. The two tables below must
 * therefore follow the column and row order of the header's position tables.
 */
#include "game/dialogs/AchievementsDialog.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/app/DialogIds.h"
#include "game/app/TextFormats.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kBackground = "images/mainmenu/hall_of_fame_menuparts/awards_menu";
constexpr const char* kBackButton = "images/mainmenu/hall_of_fame_menuparts/button_back";
constexpr int32_t kBackAboveBottom = 75;
// In the order of kColumnRight; each prefix ends in an underscore, so AwardOf yields ids such as
// award_level_gold.
constexpr std::array<const char*, CAchivmentsDialog::kColumns> kFamilies{
    "award_level_",       "award_rich_man_", "award_spell_master_",
    "award_bees_hunter_", "award_ice_lord_", "award_unlocker_"};
constexpr std::array<const char*, CAchivmentsDialog::kGrades> kGradeNames{"gold", "silver", "bronze"};

}  // namespace

CAchivmentsDialog::CAchivmentsDialog(CBoardServices& boardServices)
    : CFadingDialog(boardServices, kAchievementsDialogId, kBackground) {
  overSound = kStoneOverSound;
  AddButton(kBackButtonId, kBackButton, kBackAboveBottom);
}

std::string CAchivmentsDialog::AwardOf(size_t column, size_t grade) {
  // at() throws std::out_of_range for a column of 6 or more or a grade of 3 or more; column 1,
  // grade 2 gives award_rich_man_bronze.
  return std::string(kFamilies.at(column)) + kGradeNames.at(grade);
}

int32_t CAchivmentsDialog::GetCount(size_t column, size_t grade) const {
  const CProfileManager* profiles = services.GetProfiles();
  // Without a profile store every cell reads 0.
  return profiles != nullptr ? profiles->CountLevelsWithMedal(AwardOf(column, grade)) : 0;
}

void CAchivmentsDialog::PaintContent(Quor::Graphics& g) {
  DrawBackground(g);
  // The counts belong to the open dialog; the fade-in shows the empty grid.
  if (GetPhase() != Phase::Live && GetPhase() != Phase::FadingOut) return;
  Quor::Font* const font = services.Fonts().simpleMed;
  if (font == nullptr) return;
  g.SetFont(font);
  g.SetColour(Quor::Color::White());
  for (size_t column = 0; column < kColumns; ++column) {
    for (size_t grade = 0; grade < kGrades; ++grade) {
      const std::u16string count = FormatNumber(GetCount(column, grade));
      // Right-aligned: the number's width is taken off the column's right edge, so counts of any
      // length end at the same x.
      g.DrawString(count, kColumnRight[column] - font->StringWidth(count), kRowBaseline[grade]);
    }
  }
}

void CAchivmentsDialog::OnButton(int32_t buttonId) {
  if (buttonId != kBackButtonId) return;
  services.PlaySoundFile(kStoneClickSound);
  StartClosing();
}
