/*
 * Tests how the profile store survives damaged, missing, odd or hostile files and failed or
 * interrupted saves, mostly by copying a known good folder, breaking one file and loading it
 * through CProfileManager. The fixture builds that folder with several saves and keeps two JSON
 * dumps: before, the state the .bak files hold, and after, the state the live files hold. Loaded
 * stores are compared with these section by section. Damaged player files are expected to give way
 * to their backups as a pair and to be kept as .unreadable copies. The last tests drive the
 * readers and formatters from the detail headers directly with seeded random edits, requiring that
 * whatever is read formats and reads back unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <random>

#include "framework/app/automation/JsonValue.h"
#include "game/players/ProfileManager.h"
#include "game/players/detail/BestResultsFile.h"
#include "game/players/detail/ProfileNames.h"
#include "game/players/detail/ProfilesXml.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/players/PlayersTestSupport.h"

using Quor::JsonValue;
using Quor::Platform::Testing::ReadTextFile;
using Quor::Platform::Testing::TempDir;
using Quor::Platform::Testing::WriteTextFile;

namespace {

namespace fs = std::filesystem;

// The three files of one save, in the order failures are reported; a random round picks one by
// index.
const char* const kFiles[] = {"profiles.xml", "profiles.names", "best_results.dat"};

std::unique_ptr<CProfileManager> Open(const std::string& folder) {
  auto store = std::make_unique<CProfileManager>(folder);
  store->Load();
  return store;
}

JsonValue Dump(const CProfileManager& store) {
  JsonValue state;
  store.DumpState(state);
  return state;
}

// Find is dereferenced without a check, so the key has to be a top-level section of the dump.
std::string Section(const JsonValue& state, const std::string& key) { return state.Find(key)->Serialize(); }

// Sorting makes the comparison independent of the order in which the directory is listed.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A store saved several times, so that its backups hold the state before the last change.
class ProfileStoreRecoveryTest : public ::testing::Test {
 protected:
  // Each change saves on its own and the files are backed up before being rewritten, so once
  // SetLevelScore has saved, the .bak files hold the state dumped just before it.
  void SetUp() override {
    const auto store = Open(good);
    store->AddPlayer(u"Ann");
    store->AddLevelMedal("1", "level_complete_flag");
    store->AddPlayer(u"Bob Ray");
    store->AddBestResult("small", 300, 40);
    store->AddToHallOfFame();
    before = Dump(*store);
    store->SetLevelScore(1, 77);
    after = Dump(*store);
  }

  // A recursive copy gives each case a folder of its own to damage, leaving good and its backups
  // intact for comparison.
  std::string CopyOfGood(const std::string& name) const {
    const std::string copy = dir.File(name);
    fs::copy(good, copy, fs::copy_options::recursive);
    return copy;
  }

  TempDir dir;
  // Members are initialized in declaration order, so dir must stay declared before good, which is
  // built from it.
  const std::string good = dir.File("good");
  JsonValue before;  // what the backups hold
  JsonValue after;   // what the files hold
};

}  // namespace

TEST_F(ProfileStoreRecoveryTest, SavingLeavesTheFilesAndTheirPreviousStateAndNothingElse) {
  EXPECT_EQ(FolderEntries(good),
            (std::vector<std::string>{"best_results.dat", "best_results.dat.bak", "profiles.names",
                                      "profiles.names.bak", "profiles.xml", "profiles.xml.bak"}));
  const std::string backups = dir.File("backups");
  fs::create_directory(backups);
  // The backups are copied under the plain file names so that they load as a store of their own.
  for (const char* file : kFiles) fs::copy(good + "/" + file + ".bak", backups + "/" + file);
  EXPECT_EQ(Dump(*Open(backups)).Serialize(), before.Serialize());
  EXPECT_EQ(Dump(*Open(good)).Serialize(), after.Serialize());
}

TEST_F(ProfileStoreRecoveryTest, ADamagedFileFallsBackToItsBackupAndIsKeptAside) {
  const std::string xml = ReadTextFile(good + "/profiles.xml");
  const std::string names = ReadTextFile(good + "/profiles.names");
  const std::string results = ReadTextFile(good + "/best_results.dat");
  std::string deep;
  // 200,000 unclosed nested user elements check that reading survives deep nesting.
  for (int i = 0; i < 200'000; ++i) deep += "<user>";
  struct Case {
    const char* file;
    const char* damage;
    std::string bytes;
  };
  const Case cases[] = {
      {"profiles.xml", "emptied", ""},
      {"profiles.xml", "cut in half", xml.substr(0, xml.size() / 2)},
      {"profiles.xml", "saved as UTF-16", LittleEndian(std::u16string(xml.begin(), xml.end()))},
      {"profiles.xml", "nested 200,000 deep", xml.substr(0, xml.find("<user")) + deep},
      {"profiles.xml", "overwritten with zeros", std::string(xml.size(), '\0')},
      {"profiles.names", "odd byte count", names + "x"},
      {"profiles.names", "cut inside a line", names.substr(0, names.size() - 4)},
      {"best_results.dat", "odd byte count", results.substr(0, results.size() - 1)},
      {"best_results.dat", "emptied to a half line", LittleEndian(u"small Ev")},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.damage);
    const std::string folder = CopyOfGood("case" + std::to_string(index++));
    WriteTextFile(folder + "/" + c.file, c.bytes);
    // Damage to either player file is expected to fall back to both player backups together.
    const bool playerFile = std::string(c.file) != "best_results.dat";

    auto store = Open(folder);
    const JsonValue loaded = Dump(*store);
    // Players come from before when a player file was damaged, and from after when only the
    // results were. The current name and the tables are the same in both dumps, because the last
    // change only set a level score, so those checks hold for every case.
    EXPECT_EQ(Section(loaded, "players"), Section(playerFile ? before : after, "players"));
    EXPECT_EQ(Section(loaded, "currentPlayer"), Section(before, "currentPlayer"));
    EXPECT_EQ(Section(loaded, "bestResults"), Section(before, "bestResults"));
    // The damaged bytes are kept aside unchanged under .unreadable.
    EXPECT_EQ(ReadTextFile(folder + "/" + c.file + ".unreadable"), c.bytes);

    // The next save writes the files anew and keeps the backups read in their place.
    store->SetCurrentPlayer(u"Ann");
    EXPECT_EQ(Section(Dump(*Open(folder)), "players"), Section(loaded, "players"));
    // Only the backups that were read in place of damaged files are checked: both player files'
    // backups, or the results file's backup alone.
    const std::vector<std::string> kept = playerFile
                                              ? std::vector<std::string>{"profiles.xml", "profiles.names"}
                                              : std::vector<std::string>{c.file};
    for (const std::string& file : kept)
      EXPECT_EQ(ReadTextFile(folder + "/" + file + ".bak"), ReadTextFile(good + "/" + file + ".bak")) << file;
  }
}

// Saving writes the backups first, then "profiles.xml", then "profiles.names". A crash in between leaves a
// names file that does not belong to the players; read together, a deleted player's name would go to the
// next.
TEST_F(ProfileStoreRecoveryTest, ACrashBetweenTheFilesOfOneSaveLoadsThePreviousSave) {
  // finished holds one complete save made after deleting Ann.
  const std::string finished = CopyOfGood("finished");
  Open(finished)->DeletePlayer(u"Ann");
  const std::string crashed = CopyOfGood("crashed");
  // crashed takes the new XML and all three new backups from finished but keeps the old names and
  // results files from good.
  for (const std::string file :
       {"profiles.xml", "profiles.xml.bak", "profiles.names.bak", "best_results.dat.bak"})
    fs::copy_file(finished + "/" + file, crashed + "/" + file, fs::copy_options::overwrite_existing);

  // crashed loads the previous save, the one finished's backups hold, rather than pairing a
  // one-player XML with a names file that still starts with Ann.
  EXPECT_EQ(Dump(*Open(crashed)).Serialize(), after.Serialize());
  // In the completed save Bob Ray has moved to index 0, which is the position the stale names file
  // would give Ann.
  EXPECT_EQ(Open(finished)->GetPlayer(0)->name, u"Bob Ray");
}

TEST_F(ProfileStoreRecoveryTest, AStoreThatCannotBeWrittenKeepsItsStateAndSavesItLater) {
  // A plain file named blocked keeps the store folder from being created under it.
  WriteTextFile(dir.File("blocked"), "a file where the folder should be");
  const std::string folder = dir.File("blocked/Zundo");
  CProfileManager store(folder);
  store.Load();
  store.AddPlayer(u"Ann");
  store.AddBestResult("big", 10, 1);
  // The save fails, but the player and the result stay in memory.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(store.GetCurrentPlayer()->name, u"Ann");

  fs::remove(dir.File("blocked"));
  // This change saves on its own once the blocker is gone; the explicit Save that follows succeeds
  // too.
  store.SetLevelScore(4, 40);
  EXPECT_TRUE(store.Save());
  // The reloaded store includes the player and the result added while saving was blocked.
  EXPECT_EQ(Dump(*Open(folder)).Serialize(), Dump(store).Serialize());
}

// Every change saves on its own, so nobody would hear of a failed save but the listener.
TEST_F(ProfileStoreRecoveryTest, AFailedSaveTellsTheListenerWhichFilesAndWhy) {
  WriteTextFile(dir.File("blocked"), "a file where the folder should be");
  const std::string folder = dir.File("blocked/Zundo");
  std::vector<std::vector<CSaveFailure>> heard;
  // The listener is passed as the second constructor argument and gets one list of failures per
  // failed save.
  CProfileManager store(folder,
                        [&](const std::vector<CSaveFailure>& failures) { heard.push_back(failures); });
  store.Load();
  store.AddPlayer(u"Ann");
  store.CompleteLevel(1);
  // AddPlayer and CompleteLevel each saved, and both saves failed.
  ASSERT_EQ(heard.size(), 2u) << "once for each save";
  std::vector<std::string> paths;
  for (const CSaveFailure& failure : heard[0]) {
    paths.push_back(failure.path);
    // The reason carries the operating system's error text for a path component that is a file.
    EXPECT_NE(failure.reason.find("Not a directory"), std::string::npos) << failure.reason;
  }
  EXPECT_EQ(paths, (std::vector<std::string>{folder + "/profiles.xml", folder + "/profiles.names",
                                             folder + "/best_results.dat"}));

  fs::remove(dir.File("blocked"));
  store.CompleteLevel(2);
  EXPECT_EQ(heard.size(), 2u) << "a save that succeeds is not reported";
  // CompleteLevel(1) raised the level to 2 in memory despite its failed save; CompleteLevel(2)
  // takes it to 3, and that is what reaches disk.
  EXPECT_EQ(Open(folder)->GetCurrentPlayer()->level, 3) << "what failed to save before is saved now";
}

// A save killed halfway leaves its temporary file; the next start clears them, and only them.
TEST_F(ProfileStoreRecoveryTest, TemporariesOfSavesKilledHalfwayAreRemovedAtTheNextStart) {
  // A leftover is a dot, a store file name or its .bak name, a dot and exactly six letters or
  // digits.
  const std::vector<std::string> leftovers = {".profiles.xml.a1B2c3", ".profiles.names.ZZZZZZ",
                                              ".best_results.dat.000000", ".profiles.xml.bak.Qw3rty",
                                              ".best_results.dat.bak.xyzXYZ"};
  // Each of these breaks one rule: five characters, seven, a hyphen, no leading dot, a name not of
  // the store, no suffix at all.
  const std::vector<std::string> others = {".profiles.xml.a1B2c",  ".profiles.xml.a1B2c3d",
                                           ".profiles.xml.a1-2c3", "profiles.xml.a1B2c3",
                                           ".registry.ini.a1B2c3", ".profiles.xml.bak"};
  for (const std::string& name : leftovers) WriteTextFile(good + "/" + name, "half a save");
  for (const std::string& name : others) WriteTextFile(good + "/" + name, "not the store's");
  // The name fits the pattern, since "folder" is six letters, but a directory is left alone.
  fs::create_directory(good + "/.profiles.names.folder");
  fs::create_directory(good + "/inner");
  // Only the store folder itself is cleared, not the folders inside it.
  WriteTextFile(good + "/inner/.profiles.xml.a1B2c3", "another folder's");
  // This name fits too, yet neither the link nor its target may be removed.
  fs::create_symlink(dir.File("elsewhere"), good + "/.best_results.dat.linked");
  WriteTextFile(dir.File("elsewhere"), "a link's target");

  // Clearing leftovers does not change what loads.
  const JsonValue loaded = Dump(*Open(good));
  EXPECT_EQ(loaded.Serialize(), after.Serialize());
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(good + "/" + name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(good + "/" + name)) << name;
  EXPECT_TRUE(fs::is_directory(good + "/.profiles.names.folder"));
  EXPECT_TRUE(fs::exists(good + "/inner/.profiles.xml.a1B2c3"));
  EXPECT_TRUE(fs::is_symlink(good + "/.best_results.dat.linked"));
  EXPECT_EQ(ReadTextFile(dir.File("elsewhere")), "a link's target");
}

TEST(ProfileStoreReadingTest, OddFilesAreReadByTheFileRules) {
  TempDir dir;
  const std::string folder = dir.Path();
  const std::string twoPlayers =
      "<root><user level='3'/><user time_to_boss='9'/><hall_of_fame><result "
      "scores='5'/></hall_of_fame></root>";
  // Attributes may be single-quoted, and missing ones take defaults; there is no names file yet.
  WriteTextFile(folder + "/profiles.xml", twoPlayers);
  auto store = Open(folder);
  ASSERT_EQ(store->GetPlayerCount(), 2);
  EXPECT_EQ(store->GetPlayer(0)->name, u"dummy") << "without a names file";
  // Without a names file the current name is empty and the players are called "dummy".
  EXPECT_EQ(store->GetCurrentPlayerName(), u"");
  // A hall entry with only scores keeps every other field at its default.
  EXPECT_EQ(store->GetHallOfFame(), std::vector<CHallOfFameEntry>{CHallOfFameEntry{5}});

  // Blank lines are skipped: "Bob" becomes the current name, the next line gives player 0 with the
  // backslash-n turned into a newline, and player 1 gets no line. The current "Bob" then matches
  // nobody.
  WriteTextFile(folder + "/profiles.names", LittleEndian(u"\n\nBob\n\nBob\\nJr\n"));
  store = Open(folder);
  EXPECT_EQ(store->GetCurrentPlayerName(), u"Bob");
  EXPECT_EQ(store->GetPlayer(0)->name, u"Bob\nJr");
  EXPECT_EQ(store->GetPlayer(1)->name, u"") << "players past the end of the names get an empty name";
  EXPECT_EQ(store->GetCurrentPlayer(), nullptr);

  // In this UTF-8 file, Zoë is current, Ann is player 0 and Zoë is player 1.
  WriteTextFile(folder + "/profiles.names", "Zo\xC3\xAB\nAnn\nZo\xC3\xAB\n");
  store = Open(folder);
  ASSERT_NE(store->GetCurrentPlayer(), nullptr) << "a names file saved as UTF-8 is still read";
  EXPECT_EQ(store->GetCurrentPlayer(), store->GetPlayer(1));
  EXPECT_EQ(store->GetPlayer(1)->name, u"Zo\u00eb");

  // A double space between board and name still reads; the table is padded to ten with
  // default-constructed entries.
  WriteTextFile(folder + "/best_results.dat", LittleEndian(u"small Ann 5\nsmall  Ann 7 8 \nmid Bob 9 9 \n"));
  store = Open(folder);
  ASSERT_EQ(store->GetBestResults("small")->size(), 10u);
  EXPECT_EQ(store->GetBestResults("small")->front(), (CBestResult{7, 8, u"Ann"}));
  EXPECT_EQ(store->GetBestResults("small")->back(), CBestResult{});

  // Writing the store back turns the files into the game's own form, and that form reads back unchanged.
  store->SetCurrentPlayer(u"Bob\nJr");
  const std::string saved = Dump(*store).Serialize();
  EXPECT_EQ(Dump(*Open(folder)).Serialize(), saved);
}

TEST(ProfileStoreReadingTest, HostileFilesNeverCrashOrHang) {
  TempDir dir;
  const std::u16string longName(10'000, u'\u0416');
  std::string thousands = "<root>";
  // The first line, p4999, names the current player, followed by p0 to p4999, so the current
  // player is the last one, at level 4999.
  std::u16string thousandNames = u"p4999\n";
  for (int i = 0; i < 5000; ++i) {
    // Levels start at 0, which must be raised to at least 1 on reading.
    thousands += "<user level='" + std::to_string(i) + "'><medals><level_1 level_scores='" +
                 std::to_string(i) + "'/></medals></user>";
    const std::string number = std::to_string(i);
    thousandNames += u"p" + std::u16string(number.begin(), number.end()) + u"\n";
  }
  thousands += "</root>";

  struct Case {
    const char* name;
    std::string xml;
    std::string names;
    std::string results;
  };
  // The hall name is built as the decimal UTF-16 units, each followed by a space, which is the
  // form the XML stores it in.
  const std::string longNameUnits = [&] {
    std::string units;
    for (const char16_t unit : longName) units += std::to_string(unit) + ' ';
    return units;
  }();
  const Case cases[] = {
      {"5,000 players", thousands, LittleEndian(thousandNames), ""},
      {"names of 10,000 characters",
       "<root><user/><hall_of_fame><result scores='1' name='" + longNameUnits + "'/></hall_of_fame></root>",
       LittleEndian(longName + u"\n" + longName + u"\n"), LittleEndian(u"big " + longName + u" 5 5 \n")},
      {"huge numbers",
       "<root><user level='99999999999999999999' difficult='-99999999999' time_to_boss='1e99'>"
       "<medals><level_99999999999999999999 level_scores='-99999999999999999'/></medals></user>"
       "<hall_of_fame><result scores='99999999999999' name='99999999 -5 65536 '/></hall_of_fame></root>",
       LittleEndian(u"A\nA\n"), LittleEndian(u"big A 99999999999999999999 -99999999999999999999 \n")},
      {"100,000 attributes",
       "<root><user" +
           [] {
             std::string attributes;
             for (int i = 0; i < 100'000; ++i) attributes += " a" + std::to_string(i) + "='1'";
             return attributes;
           }() +
           "/></root>",
       LittleEndian(u"A\n"), ""},
      {"binary noise", std::string(4096, '\x9C'), std::string(4097, '\xFF'), std::string(3, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.File(c.name);
    fs::create_directory(folder);
    WriteTextFile(folder + "/profiles.xml", c.xml);
    WriteTextFile(folder + "/profiles.names", c.names);
    WriteTextFile(folder + "/best_results.dat", c.results);
    auto store = Open(folder);
    // Whatever is read keeps level at least 1 and difficulty within 0 to 2.
    for (int i = 0; i < store->GetPlayerCount(); ++i) {
      EXPECT_GE(store->GetPlayer(i)->level, 1);
      EXPECT_GE(store->GetPlayer(i)->difficulty, 0);
      EXPECT_LE(store->GetPlayer(i)->difficulty, 2);
    }
    // These changes force a save of what was read, and the reload must match it exactly.
    store->IncreaseDifficulty();
    store->AddBestResult("big", 3, 3);
    store->AddToHallOfFame();
    const std::string saved = Dump(*store).Serialize();
    EXPECT_EQ(Dump(*Open(folder)).Serialize(), saved);
  }
  EXPECT_EQ(Open(dir.File("5,000 players"))->GetCurrentPlayer()->level, 4999);
  EXPECT_EQ(Open(dir.File("names of 10,000 characters"))->GetHallOfFame()[0].name, longName);
}

TEST(ProfileStoreReadingTest, SomethingOtherThanAFileInPlaceOfOneIsNotRead) {
  TempDir dir;
  // A directory, a FIFO (opening it for reading would wait for a writer) and a link to /dev/zero,
  // which never ends.
  fs::create_directory(dir.File("profiles.xml"));
  ASSERT_EQ(mkfifo(dir.File("profiles.names").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.File("best_results.dat"));
  const auto store = Open(dir.Path());
  EXPECT_EQ(store->GetPlayerCount(), 0);
  // Nothing is read, so the tables are ten default-constructed entries, not the first-run "empty"
  // rows.
  EXPECT_EQ(*store->GetBestResults("big"), std::vector<CBestResult>(10));
}

// Seeded random damage to one file of a good store, loaded through the whole store: nothing crashes, a
// "profiles.xml" that no longer reads gives way to the backups, and whatever is read saves and reads back as
// it is.
TEST_F(ProfileStoreRecoveryTest, RandomDamageToAFileNeverLosesWhatCanBeRead) {
  // The fixed seed makes any failing round repeat the same way.
  std::mt19937 random(7341);
  for (int round = 0; round < 30; ++round) {
    const char* file = kFiles[round % 3];
    SCOPED_TRACE(std::string(file) + " round " + std::to_string(round));
    const std::string folder = CopyOfGood("round" + std::to_string(round));
    std::string bytes = ReadTextFile(folder + "/" + file);
    // One to four edits: overwrite a byte, erase up to 16, insert a copy of up to 32 bytes taken
    // from elsewhere, or truncate; the loop stops once nothing is left.
    for (int edits = 1 + random() % 4; edits > 0 && !bytes.empty(); --edits) {
      const size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0:
          bytes[at] = static_cast<char>(random());
          break;
        case 1:
          bytes.erase(at, 1 + random() % 16);
          break;
        case 2:
          bytes.insert(at, bytes.substr(random() % bytes.size(), 1 + random() % 32));
          break;
        default:
          bytes.resize(at);
          break;
      }
    }
    WriteTextFile(folder + "/" + file, bytes);

    auto store = Open(folder);
    // Fallback is required only when the damaged XML fails to parse by itself; other damage may
    // still read.
    if (std::string(file) == "profiles.xml" && !ParseProfilesXml(bytes)) {
      EXPECT_EQ(Section(Dump(*store), "players"), Section(before, "players"));
      EXPECT_EQ(ReadTextFile(folder + "/profiles.xml.unreadable"), bytes);
    }
    ASSERT_TRUE(store->Save());
    // After one save and load, a second save and load must change nothing.
    const std::string once = Dump(*Open(folder)).Serialize();
    ASSERT_TRUE(Open(folder)->Save());
    EXPECT_EQ(Dump(*Open(folder)).Serialize(), once) << "a second round trip changes nothing";
  }
}

// The readers alone, driven from memory as a fuzzer would drive them.
TEST(ProfileStoreReadingTest, TheReadersTakeAnyBytes) {
  // The sample player has a name with a space, and medals and a score on level 3.
  CPlayerProfile player;
  player.name = u"Ann Lee";
  player.medals["3"] = {"award_level_gold", "level_complete_flag"};
  player.levelScores["3"] = 120;
  const std::string samples[] = {
      FormatProfilesXml({player, player}, {CHallOfFameEntry{5, u"\u0416x"}}),
      FormatProfileNames(u"Ann Lee", {player, player}),
      FormatBestResults({{{5, 6, u"Ann Lee"}}, {{1, 2, u"Bob"}}, {}}),
  };
  std::mt19937 random(99);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = samples[round % 3];
    // One to eight edits: about a third erase up to 8 bytes, and the rest overwrite a single byte.
    for (int edits = 1 + random() % 8; edits > 0 && !bytes.empty(); --edits) {
      const size_t at = random() % bytes.size();
      if (random() % 3 == 0)
        bytes.erase(at, 1 + random() % 8);
      else
        bytes[at] = static_cast<char>(random());
    }
    // Every mutated sample goes to all three readers, whichever format it started from.
    if (const std::optional<CProfilesXml> xml = ParseProfilesXml(bytes)) {
      for (const CPlayerProfile& read : xml->players) {
        ASSERT_GE(read.level, 1);
        ASSERT_TRUE(read.difficulty >= 0 && read.difficulty <= 2);
      }
      const std::optional<CProfilesXml> again =
          ParseProfilesXml(FormatProfilesXml(xml->players, xml->hallOfFame));
      ASSERT_TRUE(again) << "whatever is read can be written readably";
      ASSERT_EQ(again->players, xml->players);
      ASSERT_EQ(again->hallOfFame, xml->hallOfFame);
    }
    // ParseProfileNames returns a value for any bytes; formatting what it read, reading that back
    // and formatting again must give the same bytes.
    const CProfileNames names = ParseProfileNames(bytes);
    std::vector<CPlayerProfile> named(names.players.size());
    for (size_t i = 0; i < named.size(); ++i) named[i].name = names.players[i];
    const std::string written = FormatProfileNames(names.current, named);
    ASSERT_EQ(FormatProfileNames(ParseProfileNames(written).current, named), written);
    const CBestResultTables tables = ParseBestResults(bytes);
    // Results that were read must survive a format-and-parse round trip unchanged on every board.
    const CBestResultTables reread = ParseBestResults(FormatBestResults(tables));
    ASSERT_EQ(reread.big, tables.big);
    ASSERT_EQ(reread.medium, tables.medium);
    ASSERT_EQ(reread.small, tables.small);
  }
}
