// The hall of fame on its own, against the fake game: the rows the store holds, the newest one
// highlighted, the help that explains the screen once, and the way back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/ScreenFader.h"
#include "game/players/ProfileManager.h"
#include "game/screens/HallOfFameBoard.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

constexpr int kTickLimit = 3000;
constexpr const char* kMelody = "sounds/interface/win_melody.ogg";
constexpr const char* kGlyphSound = "sounds/interface/049_hall_of_fame_score";

class HallOfFameBoardTest : public ::testing::Test {
 protected:
  HallOfFameBoardTest() {
    store.Load();
    services.profiles = &store;
    services.texts[62] = u"--";
  }

  // A finished adventure of `name` worth `score`, added as the last level's win adds it.
  void Finish(const std::u16string& name, int32_t score) {
    if (!store.PlayerExists(name)) store.AddPlayer(name);
    store.SetCurrentPlayer(name);
    store.SetLevelScore(35, score);
    store.AddToHallOfFame();
  }

  std::unique_ptr<CHallOfFameBoard> Open(const std::string& previousScreen) {
    services.previousScreenName = previousScreen;
    return std::make_unique<CHallOfFameBoard>(services, "data/hall_of_fame.xml");
  }

  // Ticks until the panel is in place; false when it never gets there.
  static bool TickIntoPlace(CHallOfFameBoard& board) {
    for (int tick = 0; tick < kTickLimit && board.GetPanelY() < 0; ++tick) board.Tick();
    return board.GetPanelY() == 0;
  }

  std::vector<std::u16string> RowNames() const {
    std::vector<std::u16string> names;
    for (const CHallOfFameEntry& entry : store.GetHallOfFame()) names.push_back(entry.name);
    return names;
  }

  Quor::Platform::Testing::TempDir folder;
  CProfileManager store{folder.File("appdata")};
  DialogTestServices services;
};

}  // namespace

// The rows follow the store, best first, and the highlight finds the entry added last: below an
// equal older score, and nowhere once it has not made the ten best.
TEST_F(HallOfFameBoardTest, RowsFollowTheStoreAndTheNewestEntryIsHighlighted) {
  struct Case {
    const char* name;
    std::vector<int32_t> scores;  // in the order the adventures were finished, each by its own player
    int32_t highlighted;
  };
  const Case cases[] = {
      {"newest in the middle", {300, 500, 400}, 1},
      {"newest the best", {300, 500, 900}, 0},
      {"newest equal to an older one", {300, 500, 300}, 2},
      {"newest off the table", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quor::Platform::Testing::TempDir caseFolder;
    CProfileManager caseStore(caseFolder.File("appdata"));
    caseStore.Load();
    services.profiles = &caseStore;
    for (size_t i = 0; i < c.scores.size(); ++i) {
      const std::u16string name = u"p" + std::u16string(1, static_cast<char16_t>(u'a' + i));
      caseStore.AddPlayer(name);
      caseStore.SetLevelScore(35, c.scores[i]);
      caseStore.AddToHallOfFame();
    }
    const std::unique_ptr<CHallOfFameBoard> board = Open("game");
    board->Tick();
    std::vector<int32_t> sorted = c.scores;
    std::stable_sort(sorted.begin(), sorted.end(), std::greater<>());
    sorted.resize(std::min<size_t>(sorted.size(), 10));
    ASSERT_EQ(board->GetRowCount(), static_cast<int32_t>(sorted.size()));
    for (size_t row = 0; row < sorted.size(); ++row)
      EXPECT_EQ(caseStore.GetHallOfFame()[row].scores, sorted[row]);
    EXPECT_EQ(board->GetHighlightedRow(), c.highlighted);
  }
}

// Opened after a finished game the screen plays the melody, never explains itself, and spells the new
// entry out glyph by glyph once the panel is in place.
TEST_F(HallOfFameBoardTest, AfterAGameTheNewEntryFliesInAndNoHelpShows) {
  Finish(u"Ann", 700);
  Finish(u"Bob", 900);
  const std::unique_ptr<CHallOfFameBoard> board = Open("game");
  EXPECT_EQ(services.music, std::vector<std::string>{kMelody});
  ASSERT_TRUE(TickIntoPlace(*board));
  EXPECT_EQ(board->GetHighlightedRow(), 0);
  EXPECT_EQ(board->GetHelpDialog(), nullptr);
  EXPECT_FALSE(store.HasLevelMedal(-1, CHallOfFameBoard::kHelpMark));
  EXPECT_EQ(services.CountSoundFile(kGlyphSound), 1);
  // Rank, B, o, b, three digits of the score and the three medal counts.
  EXPECT_EQ(board->GetGlyphs().Count(), 10u);
  EXPECT_FALSE(board->GetGlyphs().HaveLanded());
  for (int tick = 0; tick < kTickLimit && !board->GetGlyphs().HaveLanded(); ++tick) board->Tick();
  EXPECT_TRUE(board->GetGlyphs().HaveLanded());
}

// From the menu the help story shows as the panel arrives, once per player: the mark under the
// player-wide key keeps it away afterwards, and another player sees it again. Without it the run's
// newest entry flies in, as after a game.
TEST_F(HallOfFameBoardTest, FromTheMenuTheHelpShowsOncePerPlayer) {
  Finish(u"Ann", 700);
  struct Visit {
    const char* name;
    std::u16string player;
    bool help;
  };
  const Visit visits[] = {{"first visit", u"Ann", true},
                          {"second visit", u"Ann", false},
                          {"another player", u"Bob", true},
                          {"back to the first", u"Ann", false}};
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.name);
    if (!store.PlayerExists(visit.player)) store.AddPlayer(visit.player);
    store.SetCurrentPlayer(visit.player);
    services.music.clear();
    const std::unique_ptr<CHallOfFameBoard> board = Open("menu");
    ASSERT_TRUE(TickIntoPlace(*board));
    EXPECT_EQ(board->GetHelpDialog() != nullptr, visit.help);
    EXPECT_TRUE(store.HasLevelMedal(-1, CHallOfFameBoard::kHelpMark));
    EXPECT_TRUE(services.music.empty()) << "the melody is for a finished game only";
    EXPECT_EQ(board->GetGlyphs().IsEmpty(), visit.help) << "the newest entry flies in unless the help shows";
  }
}

// An empty hall shows ten rows of the empty text, centred; a filled row shows its rank and name from
// the left and its numbers in their columns.
TEST_F(HallOfFameBoardTest, EmptyRowsShowTheEmptyTextCentred) {
  Finish(u"Ann", 700);
  // From the menu, where the new entry does not fly in but stands in its row.
  const std::unique_ptr<CHallOfFameBoard> board = Open("menu");
  ASSERT_TRUE(TickIntoPlace(*board));
  Quor::MemoryImage screen(800, 600);
  Quor::Graphics g(&screen);
  board->Paint(g);
  const auto lit = [&screen](int32_t x, int32_t y) { return (screen.GetPixel(x, y) & 0xFFFFFFu) != 0; };
  // The fixed font's glyphs stand 10 pixels tall on the baseline, 10 pixels apart.
  for (int32_t row = 0; row < CHallOfFameBoard::kRows; ++row) {
    SCOPED_TRACE(row);
    const int32_t y = 144 + 40 * row - 5;
    EXPECT_EQ(lit(112, y), row == 0) << "rank and name";
    EXPECT_EQ(lit(420, y), row == 0) << "the score, centred on its column";
    EXPECT_EQ(lit(391, y), row != 0) << "the empty text";
  }
}

// The back button sends the panel up, then the screen fades out and the menu follows, once.
TEST_F(HallOfFameBoardTest, BackSlidesThePanelAwayAndLeavesForTheMenu) {
  const std::unique_ptr<CHallOfFameBoard> board = Open("game");
  ASSERT_TRUE(TickIntoPlace(*board));
  board->ButtonReleased(CHallOfFameBoard::kBackButtonId);
  board->ButtonReleased(CHallOfFameBoard::kBackButtonId);
  EXPECT_EQ(services.CountSoundFile("sounds/interface/014_game_field_hide"), 1);
  int tick = 0;
  for (; tick < kTickLimit && board->GetPanelY() > CHallOfFameBoard::kHiddenY; ++tick) board->Tick();
  EXPECT_TRUE(services.switches.empty()) << "the menu waits for the fade";
  // Accelerating by 0.04 a tick to 3 pixels a tick: 75 ticks to full speed, 600 pixels in all.
  EXPECT_GT(tick, 200);
  EXPECT_LT(tick, 250);
  for (int more = 0; more < kTickLimit; ++more) board->Tick();
  EXPECT_EQ(services.switches, std::vector<std::string>{"data/mainmenu.xml"});
}

// A hand-edited hall: stray elements are no entries, numbers that do not read count 0, more than ten
// results show the first ten as the file orders them, and a name far too long stops before the scores.
TEST_F(HallOfFameBoardTest, AHandEditedHallShowsWhatReadsAsResults) {
  std::string longName;
  for (int i = 0; i < 5000; ++i) longName += "87 ";
  std::string xml =
      "<root><user/><hall_of_fame><junk scores='999'/>text<result scores='x' name='-1 zz 65 '/>"
      "<result scores='50' gold='-3' name='" +
      longName + "'/>";
  for (int i = 0; i < 12; ++i) xml += "<result scores='" + std::to_string(i) + "'/>";
  xml += "</hall_of_fame></root>";
  Quor::Platform::Testing::WriteTextFile(folder.File("appdata/profiles.xml"), xml);
  store.Load();
  ASSERT_EQ(store.GetHallOfFame().size(), 14u);
  EXPECT_EQ(store.GetHallOfFame()[0], (CHallOfFameEntry{0, std::u16string{u'\uffff', 0, u'A'}, 0, 0, 0}));

  const std::unique_ptr<CHallOfFameBoard> board = Open("menu");
  ASSERT_TRUE(TickIntoPlace(*board));
  EXPECT_EQ(board->GetRowCount(), CHallOfFameBoard::kRows);
  EXPECT_EQ(board->GetHighlightedRow(), -1);
  Quor::MemoryImage screen(800, 600);
  Quor::Graphics g(&screen);
  board->Paint(g);
  const int32_t nameRow = 144 + 40 - 5;
  EXPECT_NE(screen.GetPixel(300, nameRow) & 0xFFFFFFu, 0u);
  for (int32_t x = 341; x < 395; ++x) EXPECT_EQ(screen.GetPixel(x, nameRow) & 0xFFFFFFu, 0u) << x;
}
