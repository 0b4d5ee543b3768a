/*
 * The hall-of-fame panel starts at kHiddenY and slides down a fixed step per tick. When it arrives
 * it either opens the help dialog, once per player, or hands the newest entry's row texts to the
 * flying glyphs. The back button sends the panel up ever faster, then fades out and switches to
 * the main menu. Rows are copied from the players' store at construction and on every tick. Paint
 * skips the highlighted row's texts while the glyphs own them.
 */
#include "game/screens/HallOfFameBoard.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/app/ScreenFader.h"
#include "game/app/TextFormats.h"
#include "game/data/GameSettings.h"
#include "game/players/ProfileManager.h"

namespace {

constexpr const char* kFolder = "images/mainmenu/hall_of_fame_menuparts/";
constexpr const char* kBackground = "images/mainmenu/menuparts/background_00";
constexpr const char* kShowSound = "sounds/interface/013_game_field_show";
constexpr const char* kHideSound = "sounds/interface/014_game_field_hide";
constexpr const char* kClickSound = "sounds/interface/011_stone_button_click";
constexpr const char* kGlyphSound = "sounds/interface/049_hall_of_fame_score";
constexpr const char* kAfterGameMelody = "sounds/interface/win_melody.ogg";
constexpr const char* kMenuPath = "data/mainmenu.xml";
constexpr int32_t kEmptyRowText = 62;
constexpr int32_t kButtonTop = 520;
constexpr int32_t kScreenCentre = 400;
constexpr int32_t kLineX = 90;
constexpr int32_t kHighlightX = 70;
constexpr int32_t kLineTop = 113;
constexpr int32_t kFirstBaseline = 144;
constexpr int32_t kRowSpacing = 40;
constexpr float kNameLeft = 108.0f;
// A name stops before the scores' column, however long a hand-edited file makes it.
constexpr float kNameRight = 340.0f;
constexpr float kScoresCentre = 410.0f;
constexpr float kGoldLeft = 545.0f;
constexpr float kSilverLeft = 618.0f;
constexpr float kBronzeLeft = 692.0f;

// As much of the name as fits in `room` pixels of the font.
std::u16string_view FitName(std::u16string_view name, Quor::Font* font, float room) {
  if (font == nullptr) return name;
  float used = 0;
  char16_t previous = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    used += static_cast<float>(font->CharWidthKern(name[i], previous));
    if (used > room) return name.substr(0, i);
    previous = name[i];
  }
  return name;
}

float Width(Quor::Font* font, std::u16string_view text) {
  return font != nullptr ? static_cast<float>(font->StringWidth(text)) : 0.0f;
}

}  // namespace

CHallOfFameBoard::CHallOfFameBoard(CBoardServices& boardServices, std::string path)
    : CBaseBoard(boardServices, std::move(path)) {
  services.NoteScreenBuilt("hall_of_fame");
  // After a finished game (the end story follows the game board) the screen celebrates instead of
  // explaining itself; from the menu it explains itself to each player once.
  if (services.GetPreviousScreenName() != "menu") {
    services.PlayMusic(kAfterGameMelody);
    showHelp = false;
  } else if (const CProfileManager* profiles = services.GetProfiles();
             profiles != nullptr && profiles->HasLevelMedal(-1, kHelpMark)) {
    // Level -1 holds the player-wide mark. Without a players' store, showHelp stays true and the
    // help opens.
    showHelp = false;
  }

  backButton = std::make_unique<Quor::ButtonWidget>(kBackButtonId, this);
  const std::string button = std::string(kFolder) + "button_in_main_menu";
  backButton->normalImage = services.GetImage(button);
  backButton->overImage = services.GetImage(button + "_over");
  backButton->downImage = services.GetImage(button + "_down");
  const Quor::Image* look = backButton->normalImage;
  // Without a normal picture the button falls back to 220 by 44, so it can still be placed and
  // clicked.
  backButton->SetBounds(0, 0, look != nullptr ? look->GetWidth() : 220,
                        look != nullptr ? look->GetHeight() : 44);
  PlaceBackButton();
  AttachChild(backButton.get());
  TakeRows();
}

// The destructor body runs before the members are destroyed, so the button leaves the widget tree
// while it still exists.
CHallOfFameBoard::~CHallOfFameBoard() { DetachChild(backButton.get()); }

void CHallOfFameBoard::PlaceBackButton() {
  // The button follows the panel: a 220-wide button sits at x 290, and at y -80 while the panel is
  // hidden at -600.
  backButton->MoveTo(kScreenCentre - backButton->width / 2, static_cast<int32_t>(panelY) + kButtonTop);
}

Quor::Font* CHallOfFameBoard::RowFont() const { return services.Fonts().simpleMed; }

void CHallOfFameBoard::TakeRows() {
  // The store is asked every time: nothing it holds is kept elsewhere.
  const CProfileManager* profiles = services.GetProfiles();
  rows.clear();
  highlightedRow = -1;
  if (profiles == nullptr) return;
  const std::vector<CHallOfFameEntry>& hall = profiles->GetHallOfFame();
  rows.assign(hall.begin(), hall.begin() + std::min<ptrdiff_t>(kRows, static_cast<ptrdiff_t>(hall.size())));
  if (const std::optional<CHallOfFameEntry>& newest = profiles->GetNewestHallEntry()) {
    // Equal results keep their order and the newest goes below the older ones: the last match is it.
    const auto found = std::find(rows.rbegin(), rows.rend(), *newest);
    // rend() - found is the match's index plus one, so a match at the last of ten rows gives 10 -
    // 1 = 9. The match uses the entry's equality operator.
    if (found != rows.rend()) highlightedRow = static_cast<int32_t>(rows.rend() - found) - 1;
  }
}

void CHallOfFameBoard::Tick() {
  CBaseBoard::Tick();
  if (!services.IsActive()) return;
  // A help dialog whose Tick returns true is dropped.
  if (helpDialog && helpDialog->Tick()) helpDialog.reset();
  particles->Advance(kFrameTime);
  // Because rows are reread every tick, the rows and the highlight follow any change in the store.
  TakeRows();
  if (leaving) {
    TickLeaving();
  } else {
    TickArriving();
    // Glyphs advance only while not leaving, so a departure freezes them mid-flight.
    glyphs.Tick();
  }
  PlaceBackButton();
  RequestRedraw();
}

void CHallOfFameBoard::TickArriving() {
  if (arrived) return;
  // The show sound plays only on the first arriving tick, while the panel is still at kHiddenY.
  // From -600 in steps of 3 the panel arrives after 200 ticks.
  if (panelY <= kHiddenY) services.PlaySoundFile(kShowSound);
  panelY = std::min(0.0f, panelY + kArriveStep);
  if (panelY >= 0) OnPanelInPlace();
}

void CHallOfFameBoard::OnPanelInPlace() {
  arrived = true;
  if (showHelp) {
    helpDialog = std::make_unique<CDialog>(kHelpDialogPath, services, particles.get());
    // The mark is recorded as the dialog opens, so this player never gets it again.
    if (CProfileManager* profiles = services.GetProfiles()) profiles->AddLevelMedal(LevelKey(-1), kHelpMark);
    return;
  }
  if (highlightedRow < 0) return;
  Quor::Font* const font = RowFont();
  const float baseline = Baseline(highlightedRow);
  for (const RowText& piece : TextsOf(highlightedRow)) {
    if (piece.whole) {
      glyphs.AddWhole(piece.text, piece.left, baseline);
    } else {
      glyphs.AddLetters(piece.text, piece.left, baseline, font);
    }
  }
  if (!glyphs.IsEmpty()) services.PlaySoundFile(kGlyphSound);
}

void CHallOfFameBoard::TickLeaving() {
  // Leaving has three stages, one per branch. The panel climbs, gaining kLeaveAcceleration a tick
  // up to kLeaveTopSpeed, until it reaches kHiddenY. The fade-out starts on the next tick. The
  // board switches once the fader is idle.
  if (panelY > kHiddenY) {
    leaveSpeed = std::min(kLeaveTopSpeed, leaveSpeed + kLeaveAcceleration);
    panelY = std::max(kHiddenY, panelY - leaveSpeed);
    return;
  }
  if (!fadeStarted) {
    fadeStarted = true;
    CScreenFader::Get().StartFadeOut();
    return;
  }
  if (!switched && CScreenFader::Get().IsIdle()) {
    switched = true;
    // switched stops the switch from being requested again while this board waits to be deleted.
    services.SwitchBoard(kMenuPath, false);
  }
}

void CHallOfFameBoard::ButtonReleased(int32_t id) {
  if (id != kBackButtonId || leaving) return;
  services.PlaySoundFile(kClickSound);
  services.PlaySoundFile(kHideSound);
  leaving = true;
}

void CHallOfFameBoard::OnMouseDown(int32_t localX, int32_t localY, int32_t /*clickCount*/) {
  if (helpDialog) helpDialog->MousePress(localX, localY);
}

float CHallOfFameBoard::Baseline(int32_t row) {
  // Row 0 sits at 144 and row 9 at 144 + 40 * 9 = 504, relative to the panel.
  return static_cast<float>(kFirstBaseline + kRowSpacing * row);
}

std::vector<CHallOfFameBoard::RowText> CHallOfFameBoard::TextsOf(int32_t row) const {
  Quor::Font* const font = RowFont();
  // row must be below GetRowCount().
  const CHallOfFameEntry& entry = rows[static_cast<size_t>(row)];
  const CGameSettings& settings = services.GetSettings();
  char rank[16];
  std::snprintf(rank, sizeof rank, "%i. ", static_cast<int>(row + 1));
  // The rank holds only digits, a dot and a space, so each byte widens directly to one char16_t.
  std::u16string rankText(rank, rank + std::char_traits<char>::length(rank));
  // The name starts after the rank, and FitName gets only the space up to kNameRight.
  const float nameLeft = kNameLeft + Width(font, rankText);
  const std::u16string name(FitName(entry.name, font, kNameRight - nameLeft));
  const std::u16string scores = FormatNumber(entry.scores);
  // Scores are centred on kScoresCentre; medal counts start at their columns plus the tuning
  // offsets.
  return {
      RowText{std::move(rankText), kNameLeft, true},
      RowText{name, nameLeft, false},
      RowText{scores, kScoresCentre - Width(font, scores) / 2.0f, false},
      RowText{FormatNumber(entry.gold), kGoldLeft + static_cast<float>(settings.hall_of_fame_text_shift_gold),
              false},
      RowText{FormatNumber(entry.silver),
              kSilverLeft + static_cast<float>(settings.hall_of_fame_text_shift_silver), false},
      RowText{FormatNumber(entry.bronze),
              kBronzeLeft + static_cast<float>(settings.hall_of_fame_text_shift_bronze), false},
  };
}

// While help is shown no glyphs are queued, so the row is painted as plain text.
bool CHallOfFameBoard::GlyphsOwnHighlightedRow() const { return highlightedRow >= 0 && !showHelp; }

void CHallOfFameBoard::Paint(Quor::Graphics& g) {
  auto picture = [this](const std::string& name) { return services.GetImage(kFolder + name); };
  // The background stays fixed; the field, lines and texts move with panelY.
  if (Quor::DDImage* background = services.GetImage(kBackground)) g.DrawImage(background, 0, 0);
  const int32_t top = static_cast<int32_t>(panelY);
  if (Quor::DDImage* field = picture("hof_field")) g.DrawImage(field, 0, top);
  Quor::DDImage* const line = picture("hof_awards_line");
  if (highlightedRow >= 0) {
    if (Quor::DDImage* highlight = picture("hof_result_line"))
      g.DrawImage(highlight, kHighlightX, top + kLineTop + kRowSpacing * highlightedRow);
  }
  Quor::Font* const font = RowFont();
  // Without the row font, neither the texts nor the glyphs are drawn.
  if (font == nullptr) return;
  g.SetFont(font);
  g.SetColour(Quor::Color::White());
  for (int32_t row = 0; row < kRows; ++row) {
    const float baseline = panelY + Baseline(row);
    // Rows beyond the stored results show the empty-row text centred, with no line.
    if (row >= GetRowCount()) {
      const std::u16string& empty = services.GetText(kEmptyRowText);
      g.DrawStringF(empty, static_cast<float>(kScreenCentre) - Width(font, empty) / 2.0f, baseline);
      continue;
    }
    if (line != nullptr) g.DrawImage(line, kLineX, top + kLineTop + kRowSpacing * row);
    // The highlighted row stays blank even while the panel is still arriving, until its glyphs fly
    // in.
    if (row == highlightedRow && GlyphsOwnHighlightedRow()) continue;
    for (const RowText& piece : TextsOf(row)) g.DrawStringF(piece.text, piece.left, baseline);
  }
  g.PushState();
  // Glyph places are relative to the panel, so they are shifted by panelY.
  g.Translate(0.0f, panelY);
  glyphs.Draw(g);
  g.PopState();
}

void CHallOfFameBoard::PaintOverlay(Quor::Graphics& g) {
  // The help dialog is drawn before the fader, so a fade-out covers it too.
  if (helpDialog) helpDialog->Draw(g);
  CBaseBoard::PaintOverlay(g);
}

void CHallOfFameBoard::DumpState(Quor::JsonValue& board) const {
  CBaseBoard::DumpState(board);
  board["rows"] = GetRowCount();
  board["highlightedRow"] = highlightedRow;
  board["panelY"] = static_cast<double>(panelY);
  board["leaving"] = leaving;
  board["glyphs"] = static_cast<int32_t>(glyphs.Count());
  board["glyphsLanded"] = glyphs.HaveLanded();
  if (helpDialog) helpDialog->DumpState(board["dialog"]);
}
