#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/dialogs/FadingDialog.h"

// The player's awards counted over all levels: for each awarded family (level medal, rich man, spell
// master, bees hunter, ice lord, unlocker) and each grade, the number of levels that earned it. The
// counts come up once the dialog has faded in; back fades it out and closes it.
class CAchivmentsDialog : public CFadingDialog {
 public:
  static constexpr int32_t kBackButtonId = 1;
  static constexpr size_t kColumns = 6;
  static constexpr size_t kGrades = 3;
  // The right edge of each family's column and the baseline of each grade's row.
  static constexpr std::array<int32_t, kColumns> kColumnRight{103, 200, 295, 390, 486, 581};
  static constexpr std::array<int32_t, kGrades> kRowBaseline{142, 222, 302};

  explicit CAchivmentsDialog(CBoardServices& boardServices);

  // The award id of a cell: the family of the column in the grade of the row (gold, silver, bronze).
  static std::string AwardOf(size_t column, size_t grade);
  // Levels of the current player whose marks hold the cell's award; 0 without a player.
  int32_t GetCount(size_t column, size_t grade) const;

 protected:
  void PaintContent(Quor::Graphics& g) override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override {}
};
