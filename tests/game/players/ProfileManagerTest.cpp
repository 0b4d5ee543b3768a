/*
 * Tests CProfileManager through its public calls on a fresh temporary folder: each test opens a
 * store, changes it, then either reads the saved files byte for byte or opens a second store on
 * the same folder to see what was kept. The fixture's Open runs Load right after construction, and
 * the tests count on each change being saved at once, so a reopened store shows what reached disk.
 * Dump turns DumpState into one JSON string, so that two stores can be compared whole.
 * LittleEndian from the support header spells out the expected UTF-16 bytes of the names and
 * results files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "framework/app/automation/JsonValue.h"
#include "game/players/ProfileManager.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/players/PlayersTestSupport.h"

using Quor::JsonValue;
using Quor::Platform::Testing::ReadTextFile;
using Quor::Platform::Testing::TempDir;

namespace {

// Each test gets its own TempDir, so the store folder starts absent and Load has to create it.
class ProfileManagerTest : public ::testing::Test {
 protected:
  // The application-data folder comes with a trailing slash.
  std::string Folder() const { return dir.File("share/Zundo/"); }
  // Folder() already ends in a slash, so a file name is appended with no separator.
  std::string FilePath(const std::string& name) const { return Folder() + name; }

  // Reopening through this helper is how tests see what the previous store saved, since Load reads
  // whatever the folder holds.
  std::unique_ptr<CProfileManager> Open() const {
    auto store = std::make_unique<CProfileManager>(Folder());
    store->Load();
    return store;
  }

  // Comparing serialized dumps checks every player, table and hall entry in one expectation.
  static std::string Dump(const CProfileManager& store) {
    JsonValue state;
    store.DumpState(state);
    return state.Serialize();
  }

  TempDir dir;
};

std::vector<int32_t> Scores(const std::vector<CBestResult>& table) {
  std::vector<int32_t> scores;
  for (const CBestResult& result : table) scores.push_back(result.score);
  return scores;
}

}  // namespace

// Each of the three boards starts with ten entries of score 0, seconds 0 and name "empty"; a board
// name the store doesn't know gives nullptr, not an empty table.
TEST_F(ProfileManagerTest, FirstRunHasNoPlayersAndTablesOfTenEmptyEntries) {
  const auto store = Open();
  EXPECT_EQ(store->GetPlayerCount(), 0);
  EXPECT_EQ(store->GetCurrentPlayer(), nullptr);
  EXPECT_EQ(store->GetCurrentLevelFile(), "data/levels/level_1.xml");
  for (const char* board : {"small", "medium", "big"})
    EXPECT_EQ(*store->GetBestResults(board), std::vector<CBestResult>(10, CBestResult{0, 0, u"empty"}))
        << board;
  EXPECT_EQ(store->GetBestResults("huge"), nullptr);
  EXPECT_TRUE(store->GetHallOfFame().empty());
  // The folder is made private for the files to come; loading writes none.
  struct stat info {};
  // Load has created the folder with mode 0700 even though no file exists yet.
  ASSERT_EQ(stat(Folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

TEST_F(ProfileManagerTest, SavesTheThreeFilesInTheirExactFormatsAndReadsThemBack) {
  const auto store = Open();
  ASSERT_TRUE(store->AddPlayer(u"Bob"));
  store->ClearLevelMedals("1");
  EXPECT_TRUE(store->AddLevelMedal("1", "level_complete_flag"));
  EXPECT_TRUE(store->AddLevelMedal("1", "award_level_gold"));
  store->SetLevelScore(1, 1200);
  store->CompleteLevel(1);
  // The key "-1" holds marks for the player as a whole rather than for one level.
  store->AddLevelMedal("-1", "dialog_on_hall_of_fame");
  store->AddBestResult("small", 300, 75);
  // The hall entry takes 1200, the sum of Bob's level scores, and one gold from award_level_gold.
  store->AddToHallOfFame();
  // A new player becomes current, so IncreaseDifficulty moves Zoë from 1 to 2; SetCurrentPlayer
  // then makes Bob current again before the last save.
  ASSERT_TRUE(store->AddPlayer(u"Zo\u00eb"));
  store->IncreaseDifficulty();
  store->SetCurrentPlayer(u"Bob");

  // Users carry no names in the XML. Medal keys and medal names are sorted as strings ("-1" before
  // "1", award before level). level_scores comes before the medals, and a player without any
  // writes an empty medals element. The hall name is written as the decimal UTF-16 units, each
  // followed by a space.
  EXPECT_EQ(ReadTextFile(FilePath("profiles.xml")),
            "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n"
            "<root>\n"
            "    <user time_to_boss=\"0\" level=\"2\" difficult=\"1\">\n"
            "        <medals>\n"
            "            <level_-1 medal_0=\"dialog_on_hall_of_fame\" />\n"
            "            <level_1 level_scores=\"1200\" medal_0=\"award_level_gold\" "
            "medal_1=\"level_complete_flag\" />\n"
            "        </medals>\n"
            "    </user>\n"
            "    <user time_to_boss=\"0\" level=\"1\" difficult=\"2\">\n"
            "        <medals />\n"
            "    </user>\n"
            "    <hall_of_fame>\n"
            "        <result scores=\"1200\" gold=\"1\" silver=\"0\" bronze=\"0\" name=\"66 111 98 \" />\n"
            "    </hall_of_fame>\n"
            "</root>\n");
  // The first line is the current name, then one line per player in list order, so "Bob" appears
  // twice.
  EXPECT_EQ(ReadTextFile(FilePath("profiles.names")), LittleEndian(u"Bob\nBob\nZo\u00eb\n"));
  std::u16string results;
  // Boards are written in the order big, medium, small, each row being board, name, score and
  // seconds with a trailing space; Bob's 300 heads the small board.
  for (int i = 0; i < 10; ++i) results += u"big empty 0 0 \n";
  for (int i = 0; i < 10; ++i) results += u"medium empty 0 0 \n";
  results += u"small Bob 300 75 \n";
  for (int i = 0; i < 9; ++i) results += u"small empty 0 0 \n";
  EXPECT_EQ(ReadTextFile(FilePath("best_results.dat")), LittleEndian(results));

  // A store reopened from the three files matches the live one exactly.
  EXPECT_EQ(Dump(*Open()), Dump(*store));
}

TEST_F(ProfileManagerTest, KeepsAListOfUniquelyNamedPlayersWithOneCurrent) {
  auto store = Open();
  EXPECT_FALSE(store->DeletePlayer(u"nobody"));
  EXPECT_FALSE(std::filesystem::exists(FilePath("profiles.xml"))) << "deleting nobody saves nothing";
  for (const char16_t* name : {u"Ann", u"Bob", u"Cy"}) ASSERT_TRUE(store->AddPlayer(name));
  EXPECT_FALSE(store->AddPlayer(u"Bob"));
  EXPECT_FALSE(store->AddPlayer(u""));
  EXPECT_TRUE(store->PlayerExists(u"Cy"));
  EXPECT_FALSE(store->PlayerExists(u"cy")) << "names are compared exactly";
  EXPECT_EQ(store->GetCurrentPlayerName(), u"Cy") << "a new player becomes current";
  // The three players take indices 0 to 2, so both 3 and -1 are out of range.
  EXPECT_EQ(store->GetPlayer(3), nullptr);
  EXPECT_EQ(store->GetPlayer(-1), nullptr);

  store->SetCurrentPlayer(u"Bob");
  ASSERT_TRUE(store->DeletePlayer(u"Cy"));
  EXPECT_EQ(store->GetCurrentPlayerName(), u"Bob") << "deleting another player keeps the current one";
  ASSERT_TRUE(store->DeletePlayer(u"Bob"));
  EXPECT_EQ(store->GetCurrentPlayerName(), u"Ann")
      << "deleting the current player makes the first one current";
  ASSERT_TRUE(store->DeletePlayer(u"Ann"));
  EXPECT_EQ(store->GetCurrentPlayerName(), u"Ann") << "the last player's name stays, naming nobody";
  EXPECT_EQ(store->GetCurrentPlayer(), nullptr);

  // Reopening shows that the emptied list and the leftover current name were both saved.
  store = Open();
  EXPECT_EQ(store->GetPlayerCount(), 0);
  EXPECT_EQ(store->GetCurrentPlayerName(), u"Ann");
  store->AddPlayer(u"Dee");
  // Eve is not a player, yet SetCurrentPlayer takes and saves the name, so the reopened store
  // finds nobody to match it.
  store->SetCurrentPlayer(u"Eve");
  EXPECT_EQ(Open()->GetCurrentPlayer(), nullptr) << "a current name that matches nobody is kept as it is";
}

TEST_F(ProfileManagerTest, RecordsTheCurrentPlayersProgress) {
  auto store = Open();
  store->AddPlayer(u"Ann");
  // Completing 1 through 7 in turn opens level 8; 3 is already behind and 12 lies beyond, so
  // neither one moves it.
  for (int level = 1; level < 8; ++level) store->CompleteLevel(level);
  store->CompleteLevel(3);
  store->CompleteLevel(12);
  EXPECT_EQ(store->GetCurrentLevelFile(), "data/levels/level_8.xml")
      << "only the frontier level opens the next";

  // Winning level 5 again while level 8 is open replaces its score and marks and nothing else.
  store->AddLevelMedal("5", "award_level_gold");
  // The first win's score and marks are cleared before the replay's own are added, so only bronze
  // and the complete flag remain.
  store->AddLevelMedal("5", "award_rich_man_gold");
  store->SetLevelScore(5, 900);
  store->ClearLevelMedals("5");
  store->AddLevelMedal("5", "level_complete_flag");
  store->AddLevelMedal("5", "award_level_bronze");
  store->SetLevelScore(5, 400);
  store->CompleteLevel(5);
  store->AddLevelMedal("6", "award_level_bronze");
  store->SetLevelScore(6, 2147483647);
  // 2147483000 + 1000 exceeds the int32 maximum by 353, so the time stops at 2147483647.
  store->AddTimeToBoss(2147483000);
  store->AddTimeToBoss(1000);

  store = Open();
  EXPECT_EQ(store->GetCurrentLevelFile(), "data/levels/level_8.xml");
  EXPECT_EQ(store->GetLevelMedals(5), (std::set<std::string>{"award_level_bronze", "level_complete_flag"}));
  EXPECT_EQ(store->GetLevelScore(5), 400);
  EXPECT_TRUE(store->HasPlayedLevel(5));
  // Level 7 was completed but has no mark or score kept, so HasPlayedLevel goes by the per-level
  // record and not by the level reached.
  EXPECT_FALSE(store->HasPlayedLevel(7));
  EXPECT_TRUE(store->HasLevelMedal(6, "award_level_bronze"));
  EXPECT_FALSE(store->HasLevelMedal(6, "award_level_gold"));
  // Bronze is held on levels 5 and 6.
  EXPECT_EQ(store->CountLevelsWithMedal("award_level_bronze"), 2);
  // 400 + 2147483647 would overflow int32, so the total is held at 2147483647.
  EXPECT_EQ(store->GetTotalScore(), 2147483647) << "the sum stays in range";
  EXPECT_EQ(store->GetCurrentPlayer()->timeToBoss, 2147483647);
  // A negative time is stored just as given.
  store->SetTimeToBoss(-3);
  EXPECT_EQ(Open()->GetCurrentPlayer()->timeToBoss, -3);
  EXPECT_FALSE(store->AddLevelMedal("a b", "x")) << "a key that cannot name an element is refused";
  EXPECT_FALSE(store->AddLevelMedal("5", "&#x41;")) << "a mark the file would not give back is refused";
}

TEST_F(ProfileManagerTest, DifficultyWrapsWithinItsThreeValues) {
  const auto store = Open();
  store->AddPlayer(u"Ann");
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    store->IncreaseDifficulty();
    seen.push_back(store->GetCurrentPlayer()->difficulty);
  }
  for (int i = 0; i < 4; ++i) {
    store->DecreaseDifficulty();
    seen.push_back(store->GetCurrentPlayer()->difficulty);
  }
  // Starting from 1, three steps up give 2, 0, 1, 2 and steps down give 1, 0, 2, 1; the final 1 is
  // what reached disk.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 0, 1, 2, 1, 0, 2, 1}));
  EXPECT_EQ(Open()->GetCurrentPlayer()->difficulty, 1);
}

TEST_F(ProfileManagerTest, WithoutACurrentPlayerOnlyDifficultyChangesSave) {
  struct Case {
    const char* name;
    std::function<void(CProfileManager&)> change;
    bool saves;
  };
  const Case cases[] = {
      {"CompleteLevel", [](CProfileManager& s) { s.CompleteLevel(1); }, false},
      {"AddTimeToBoss", [](CProfileManager& s) { s.AddTimeToBoss(5); }, false},
      {"SetTimeToBoss", [](CProfileManager& s) { s.SetTimeToBoss(5); }, false},
      {"SetLevelScore", [](CProfileManager& s) { s.SetLevelScore(1, 5); }, false},
      {"ClearLevelMedals", [](CProfileManager& s) { s.ClearLevelMedals("1"); }, false},
      {"AddLevelMedal", [](CProfileManager& s) { s.AddLevelMedal("1", "level_complete_flag"); }, false},
      {"AddToHallOfFame", [](CProfileManager& s) { s.AddToHallOfFame(); }, false},
      {"AddBestResult on no board", [](CProfileManager& s) { s.AddBestResult("tiny", 5, 5); }, false},
      {"IncreaseDifficulty", [](CProfileManager& s) { s.IncreaseDifficulty(); }, true},
      {"DecreaseDifficulty", [](CProfileManager& s) { s.DecreaseDifficulty(); }, true},
  };
  // Removing the folder first keeps one case's saved file from showing up in the next.
  for (const Case& c : cases) {
    std::filesystem::remove_all(Folder());
    const auto store = Open();
    c.change(*store);
    // With no player, a difficulty change still writes profiles.xml, while every other change
    // writes nothing.
    EXPECT_EQ(std::filesystem::exists(FilePath("profiles.xml")), c.saves) << c.name;
    // The refused changes leave no trace in memory either.
    EXPECT_EQ(store->GetLevelScore(1), 0) << c.name;
    EXPECT_FALSE(store->HasPlayedLevel(1)) << c.name;
    EXPECT_TRUE(store->GetLevelMedals(1).empty()) << c.name;
    EXPECT_EQ(store->GetTotalScore(), 0) << c.name;
    EXPECT_TRUE(store->GetHallOfFame().empty()) << c.name;
  }
}

TEST_F(ProfileManagerTest, SurvivalTablesKeepTheTenBestWithEqualScoresAfterEarlierOnes) {
  auto store = Open();
  store->AddPlayer(u"Ann Lee");
  // Seconds are the score divided by ten, so Ann's 90 carries 9 seconds.
  for (const int32_t score : {50, 80, 80, 20, 90, 70, 60, 40, 30, 10})
    store->AddBestResult("medium", score, score / 10);
  // Bob is no player, yet the result is recorded under the current name.
  store->SetCurrentPlayer(u"Bob");
  // Bob's 80 goes in after Ann's two 80s, at index 3, and pushes 10 off the bottom; the table is
  // then full down to 20, so 0 and -5 do not enter.
  store->AddBestResult("medium", 80, 1);
  store->AddBestResult("medium", 0, 1);
  store->AddBestResult("medium", -5, 1);

  store = Open();
  const std::vector<CBestResult>& table = *store->GetBestResults("medium");
  EXPECT_EQ(Scores(table), (std::vector<int32_t>{90, 80, 80, 80, 70, 60, 50, 40, 30, 20})) << "10 fell off";
  EXPECT_EQ(table[3], (CBestResult{80, 1, u"Bob"})) << "an equal score goes after the earlier ones";
  EXPECT_EQ(table[0], (CBestResult{90, 9, u"Ann Lee"})) << "a name with a space survives the reload";
  EXPECT_EQ(Scores(*store->GetBestResults("small")), std::vector<int32_t>(10, 0));
}

TEST_F(ProfileManagerTest, TheHallOfFameKeepsTheTenBestAndMarksTheNewest) {
  auto store = Open();
  store->AddPlayer(u"\u0416\u00e9 \U0001F600");
  store->AddLevelMedal("1", "award_level_gold");
  store->AddLevelMedal("2", "award_level_silver");
  store->AddLevelMedal("3", "award_level_silver");
  // Gold is held on one level and silver on two, and bronze is held under the player-wide key.
  store->AddLevelMedal("-1", "award_level_bronze");
  std::vector<int32_t> expected;
  // Each pass sets the one level score and so the total; eleven entries go in, so 100, the lowest,
  // falls out.
  for (const int32_t score : {500, 300, 700, 300, 100, 900, 300, 800, 200, 600, 400}) {
    store->SetLevelScore(1, score);
    store->AddToHallOfFame();
  }
  EXPECT_EQ(store->GetNewestHallEntry(), (CHallOfFameEntry{400, u"\u0416\u00e9 \U0001F600", 1, 2, 1}))
      << "every key counts, the player-wide one too";

  store = Open();
  EXPECT_FALSE(store->GetNewestHallEntry().has_value()) << "the newest entry is news of this run only";
  std::vector<int32_t> scores;
  for (const CHallOfFameEntry& entry : store->GetHallOfFame()) scores.push_back(entry.scores);
  EXPECT_EQ(scores, (std::vector<int32_t>{900, 800, 700, 600, 500, 400, 300, 300, 300, 200}));
  EXPECT_EQ(store->GetHallOfFame()[0], (CHallOfFameEntry{900, u"\u0416\u00e9 \U0001F600", 1, 2, 1}));

  // A new entry with an equal score goes below the older ones.
  store->AddPlayer(u"Newest");
  // Newest has no medals and a total of 300, tying with three older entries; it lands at index 9
  // and pushes 200 out.
  store->SetLevelScore(1, 300);
  store->AddToHallOfFame();
  EXPECT_EQ(store->GetHallOfFame()[9].name, u"Newest");
  EXPECT_EQ(store->GetHallOfFame()[8].name, u"\u0416\u00e9 \U0001F600");
}

TEST_F(ProfileManagerTest, DumpsTheWholeStoreForTheStateDump) {
  const auto store = Open();
  store->AddPlayer(u"Zo\u00eb");
  store->AddLevelMedal("3", "award_level_gold");
  store->SetLevelScore(3, 250);
  store->AddBestResult("big", 40, 12);
  store->AddToHallOfFame();
  JsonValue state;
  store->DumpState(state);
  JsonValue scratch;
  // FindPath walks dotted keys and array indices, and "#" yields an array's length.
  const auto at = [&](const std::string& path) { return state.FindPath(path, scratch)->ToPlainText(); };
  // Names are dumped in UTF-8; difficulty and level show a new player's defaults of 1.
  EXPECT_EQ(at("currentPlayer"), "Zo\xC3\xAB");
  EXPECT_EQ(at("players.#"), "1");
  EXPECT_EQ(at("players.0.name"), "Zo\xC3\xAB");
  EXPECT_EQ(at("players.0.difficulty"), "1");
  EXPECT_EQ(at("players.0.level"), "1");
  EXPECT_EQ(at("players.0.medals.3.0"), "award_level_gold");
  EXPECT_EQ(at("players.0.levelScores.3"), "250");
  EXPECT_EQ(at("bestResults.big.0.score"), "40");
  EXPECT_EQ(at("bestResults.big.0.seconds"), "12");
  EXPECT_EQ(at("bestResults.small.#"), "10");
  EXPECT_EQ(at("hallOfFame.0.scores"), "250");
  EXPECT_EQ(at("hallOfFame.0.gold"), "1");
}
