/*
 * Runs the survival half of the title screen: the chosen survival board (desk), which desks are
 * open, the panel's parts sliding through a CSlideRow, and the best-results table that drops in
 * over it. TickIn moves the parts in, first part leading. Once the back part is in place, it fades
 * and drops the table in, then spells a newly placed result's row in flying glyphs. TickOut lifts
 * and fades the table first, then moves the parts out, last part leading. The chosen desk is kept
 * in the shared screen memory, so GetDesk, ChangeDesk and every path or table lookup read it
 * there.
 */
#include "game/screens/SurvivalPanel.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/app/TextFormats.h"
#include "game/players/ProfileManager.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kFolder = "images/mainmenu/survival_menuparts/";
// Indexed by desk minus 1; the same name picks the level file and the best-results table.
constexpr std::array<const char*, 3> kDeskNames = {"small", "medium", "big"};
constexpr float kDeskX = 518.0f;
constexpr float kDeskY = 72.0f;
// Parts follow the one before them once it is this close to its place, or this far on its way out.
constexpr float kInGap = 300.0f;
constexpr float kOutGap = 100.0f;
// Adds 2.5 per second, so the table's alpha goes from 0 to 1 in 0.4 seconds.
constexpr float kAlphaStep = 2.5f / kTicksPerSecond;
// Three pixels a tick: a drop of kResultDrop (600) takes 200 ticks to land.
constexpr float kDropStep = 3.0f;
// The lifting speed gains 4 pixels a tick every second and is capped at kRiseTop pixels a tick.
constexpr float kRiseGain = 4.0f / kTicksPerSecond;
constexpr float kRiseTop = 3.0f;
constexpr float kResultDrop = 600.0f;
constexpr int32_t kEmptyRowText = 62;
constexpr float kRowTop = 141.0f;
constexpr float kRowHeight = 40.0f;
constexpr float kLineX = 45.0f;
constexpr float kLineTop = 113.0f;
constexpr float kRankX = 61.0f;
constexpr float kNameX = 91.0f;
constexpr float kScoreCentre = 296.0f;
constexpr float kTimeCentre = 419.0f;
constexpr float kEmptyCentre = 265.0f;

// Row 0 reads "1 ".
std::u16string RankText(int32_t row) { return FormatNumber(row + 1) + u" "; }
// 125 seconds become 2 minutes and 5 seconds.
std::u16string TimeText(int32_t seconds) { return FormatTime(seconds / 60, seconds % 60); }

// Without a font the width counts as 0, so centred texts start at their centre line.
float Width(Quor::Font* font, std::u16string_view text) {
  return font != nullptr ? static_cast<float>(font->StringWidth(text)) : 0.0f;
}

}  // namespace

CSurvivalPanel::CSurvivalPanel(CBoardServices& boardServices) : services(boardServices) { ReadOpenDesks(); }

void CSurvivalPanel::ReadOpenDesks() {
  const CProfileManager* profiles = services.GetProfiles();
  for (size_t i = 0; i < deskOpen.size(); ++i) {
    // Desk i+1 opens once the profile has played kUnlockLevels[i]; without profiles every desk is
    // closed.
    deskOpen[i] = profiles != nullptr && profiles->HasPlayedLevel(kUnlockLevels[i]);
  }
}

int32_t CSurvivalPanel::GetDesk() const {
  // The memory is shared with the rest of the game; a value out of range counts as the small board.
  const int32_t desk = services.GetScreenMemory().survivalDesk;
  // A stored 0 or 7, for example, is read as the small desk.
  return desk >= CScreenMemory::kSmallDesk && desk <= CScreenMemory::kBigDesk ? desk : CScreenMemory::kSmallDesk;
}

bool CSurvivalPanel::IsDeskOpen(int32_t desk) const {
  // The range is checked before indexing deskOpen.
  return desk >= 1 && desk <= 3 && deskOpen[static_cast<size_t>(desk - 1)];
}

void CSurvivalPanel::ChangeDesk(int32_t step) {
  const int32_t desks = CScreenMemory::kBigDesk;
  // Wraps round in both directions: from desk 1 a step of -1 gives (0 - 1 + 3) % 3 + 1 = 3, and
  // from desk 3 a step of +1 gives 1. Taking `step % desks` first keeps larger steps in range too.
  services.GetScreenMemory().survivalDesk = (GetDesk() - 1 + step % desks + desks) % desks + 1;
  // A shown result belongs to the desk it was played on, so changing desk drops it together with
  // its highlight and flying letters.
  result.reset();
  highlightedRow = -1;
  glyphs.Clear();
}

std::string CSurvivalPanel::GetDeskPath() const {
  return std::string("data/levels/survival_") + kDeskNames[static_cast<size_t>(GetDesk() - 1)] + ".xml";
}

void CSurvivalPanel::ShowResult(const CSurvivalResult& newResult) {
  // All four parts go out, and the table is set invisible and raised by 600, so the next ticks
  // bring everything in afresh with the new result.
  parts.Place({kOut, kOut, kOut, kOut});
  resultsDrop = kResultDrop;
  resultsAlpha = 0;
  result = newResult;
  highlightedRow = -1;
  glyphs.Clear();
}

const std::vector<CBestResult>* CSurvivalPanel::Table() const {
  const CProfileManager* profiles = services.GetProfiles();
  return profiles != nullptr ? profiles->GetBestResults(kDeskNames[static_cast<size_t>(GetDesk() - 1)]) : nullptr;
}

void CSurvivalPanel::FindHighlightedRow() {
  // Searched only while a result waits and no row has been found; after the first match it stops
  // looking.
  if (!result || highlightedRow >= 0) return;
  const std::vector<CBestResult>* table = Table();
  if (table == nullptr) return;
  const auto rows = static_cast<int32_t>(std::min<size_t>(table->size(), kRows));
  for (int32_t row = 0; row < rows; ++row) {
    const CBestResult& entry = (*table)[static_cast<size_t>(row)];
    // Name, score and seconds must all match; the topmost matching row wins.
    if (entry.name == result->name && entry.score == result->score && entry.seconds == result->seconds) {
      highlightedRow = row;
      return;
    }
  }
}

void CSurvivalPanel::TickIn() {
  FindHighlightedRow();
  parts.MoveInFromFirst(kInGap);
  // Nothing else happens until the back part is fully in place.
  if (parts.Offset(kBackPart) > 0) return;
  // Plays once each time the panel comes in; TickOut clears the flag.
  if (!shownSoundPlayed) {
    shownSoundPlayed = true;
    services.PlaySoundFile("sounds/interface/013_game_field_show");
  }
  resultsAlpha = std::min(1.0f, resultsAlpha + kAlphaStep);
  resultsDrop = std::max(0.0f, resultsDrop - kDropStep);
  // The lifting speed starts from 0 on the next TickOut.
  resultsDropSpeed = 0;
  if (resultsDrop > 0) return;
  // The row is spelled out only after the table has fully landed, and only while no glyphs are
  // held.
  if (highlightedRow >= 0 && glyphs.IsEmpty()) SpellOutRow();
  glyphs.Tick();
}

bool CSurvivalPanel::TickOut() {
  shownSoundPlayed = false;
  resultsAlpha = std::max(0.0f, resultsAlpha - kAlphaStep);
  if (resultsDrop < kHiddenDrop) {
    // The hide sound plays on the tick the table leaves its resting place.
    if (resultsDrop <= 0) services.PlaySoundFile("sounds/interface/014_game_field_hide");
    resultsDropSpeed = std::min(kRiseTop, resultsDropSpeed + kRiseGain);
    resultsDrop = std::min(kHiddenDrop, resultsDrop + resultsDropSpeed);
  }
  // The parts stay put until the table has faded out completely.
  if (resultsAlpha > 0) return false;
  const bool wasOut = IsOut();
  parts.MoveOutFromLast({kOut, kOut, kOut, kOut}, kOutGap);
  // True only on the tick the row of parts becomes fully out, so the caller acts on it once.
  return !wasOut && IsOut();
}

void CSurvivalPanel::SpellOutRow() {
  const std::vector<CBestResult>* table = Table();
  // A row past the end of the table is not spelled out.
  if (table == nullptr || highlightedRow >= static_cast<int32_t>(table->size())) return;
  const CBestResult& entry = (*table)[static_cast<size_t>(highlightedRow)];
  Quor::Font* const font = services.Fonts().simpleMed;
  const float baseline = kRowTop + kRowHeight * static_cast<float>(highlightedRow);
  const std::u16string score = FormatNumber(entry.score);
  const std::u16string time = TimeText(entry.seconds);
  glyphs.AddLetters(RankText(highlightedRow), kRankX, baseline, font);
  glyphs.AddLetters(entry.name, kNameX, baseline, font);
  // The score and time are centred on their columns by half their widths, exactly as DrawRow
  // places them, so the letters land where the plain row would stand.
  glyphs.AddLetters(score, kScoreCentre - Width(font, score) / 2.0f, baseline, font);
  glyphs.AddLetters(time, kTimeCentre - Width(font, time) / 2.0f, baseline, font);
  services.PlaySoundFile("sounds/interface/049_hall_of_fame_score");
}

void CSurvivalPanel::DrawRow(Quor::Graphics& g, const CBestResult& entry, int32_t row, float baseline) const {
  Quor::Font* const font = g.GetFont();
  // A row with no score above 0 shows the empty-row text, centred, instead of its fields.
  if (entry.score < 1) {
    const std::u16string& empty = services.GetText(kEmptyRowText);
    g.DrawStringF(empty, kEmptyCentre - Width(font, empty) / 2.0f, baseline);
    return;
  }
  g.DrawStringF(RankText(row), kRankX, baseline);
  g.DrawStringF(entry.name, kNameX, baseline);
  const std::u16string score = FormatNumber(entry.score);
  g.DrawStringF(score, kScoreCentre - Width(font, score) / 2.0f, baseline);
  const std::u16string time = TimeText(entry.seconds);
  g.DrawStringF(time, kTimeCentre - Width(font, time) / 2.0f, baseline);
}

void CSurvivalPanel::Draw(Quor::Graphics& g) const {
  const float deskOffset = parts.Offset(kDeskPart);
  if (deskOffset < kOut) {
    char name[128];
    const int32_t desk = GetDesk();
    // Desk 2 while closed gives "…desk_02_disabled".
    std::snprintf(name, sizeof name, "%sdesk_%.2i%s", kFolder, static_cast<int>(desk),
                  IsDeskOpen(desk) ? "" : "_disabled");
    if (Quor::DDImage* picture = services.GetImage(name)) g.DrawImageF(picture, kDeskX + deskOffset, kDeskY);
  }
  // A table that is fully raised or fully faded draws nothing, not even the board image.
  if (resultsDrop >= kHiddenDrop || resultsAlpha <= 0) return;
  Quor::Graphics results(g);
  const auto alpha = static_cast<uint8_t>(resultsAlpha * 255.0f);
  // With colourizing on, the images take the table's alpha from the colour set next.
  results.SetColourizeImages(true);
  results.SetColour(Quor::Color{255, 255, 255, alpha});
  if (Quor::DDImage* board = services.GetImage(std::string(kFolder) + "best_results_menu")) {
    // The table is drawn raised by the current drop.
    results.DrawImageF(board, 0, -resultsDrop);
  }
  if (highlightedRow >= 0) {
    if (Quor::DDImage* line = services.GetImage(std::string(kFolder) + "surv_result_line")) {
      results.DrawImageF(line, kLineX, kLineTop + kRowHeight * static_cast<float>(highlightedRow) - resultsDrop);
    }
  }
  const std::vector<CBestResult>* table = Table();
  Quor::Font* const font = services.Fonts().simpleMed;
  if (table == nullptr || font == nullptr) return;
  results.SetFont(font);
  const auto rows = static_cast<int32_t>(std::min<size_t>(table->size(), kRows));
  for (int32_t row = 0; row < rows; ++row) {
    // The new result's row is written by its flying letters.
    if (row == highlightedRow && !glyphs.IsEmpty()) continue;
    DrawRow(results, (*table)[static_cast<size_t>(row)], row, kRowTop + kRowHeight * static_cast<float>(row) - resultsDrop);
  }
  // The letters in flight drop in with the rows.
  results.PushState();
  // The same shift as the rows, so the flying letters drop in with the table.
  results.Translate(0.0f, -resultsDrop);
  glyphs.Draw(results);
  results.PopState();
}

void CSurvivalPanel::DumpState(Quor::JsonValue& state) const {
  Quor::JsonValue offsets = Quor::JsonValue::MakeArray();
  for (const float offset : parts.Offsets()) offsets.Push(static_cast<double>(offset));
  state["panelOffsets"] = offsets;
  state["survivalDesk"] = GetDesk();
  Quor::JsonValue open = Quor::JsonValue::MakeArray();
  for (const bool desk : deskOpen) open.Push(desk);
  state["deskOpen"] = open;
  state["resultsDrop"] = static_cast<double>(resultsDrop);
  state["resultsAlpha"] = static_cast<double>(resultsAlpha);
  state["highlightedResult"] = highlightedRow;
  // False while no glyphs are held, whatever HaveLanded would say.
  state["glyphsLanded"] = !glyphs.IsEmpty() && glyphs.HaveLanded();
}
