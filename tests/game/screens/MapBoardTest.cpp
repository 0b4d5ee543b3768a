// The world map on its own, against the fake game: how each point looks for a player's progress, which
// points answer the mouse, what a click leads to and when, the arrow and the star after a win, and the
// options' way back to the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/BossLevels.h"
#include "game/app/DialogIds.h"
#include "game/app/ScreenFader.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/ReplayDialogs.h"
#include "game/players/ProfileManager.h"
#include "game/screens/MapBoard.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

using Quor::Platform::Testing::TempDir;

constexpr int kTickLimit = 3000;
constexpr const char* kStarSound = "sounds/interface/047_map_star";
constexpr const char* kPointOverSound = "sounds/interface/046_blue_button_over";
constexpr const char* kPointClickSound = "sounds/interface/045_blue_button_click";
// Boss levels of the test's adventure.
const std::set<int32_t> kBosses = {5, 10, 15, 20, 25, 30, 35};
// Ticks of the fade to black before a board leaves.
constexpr int kFadeOutTicks = 64;

// Level n's point: seven to a row, 80 pixels apart, so that no two hover areas touch.
float PointX(int32_t level) { return 100.0f + 80.0f * static_cast<float>((level - 1) % 7); }
float PointY(int32_t level) { return 100.0f + 80.0f * static_cast<float>((level - 1) / 7); }

// One letter per point, as a table of expectations reads best: c closed, f frontier, r boss
// frontier, g s b gold silver bronze, e completed without a medal, B completed boss.
char LetterOf(const std::string& state) {
  static const std::map<std::string, char> letters = {{"closed", 'c'}, {"frontier", 'f'}, {"frontier_boss", 'r'},
                                                      {"gold", 'g'},   {"silver", 's'},   {"bronze", 'b'},
                                                      {"empty", 'e'},  {"boss", 'B'}};
  const auto found = letters.find(state);
  return found == letters.end() ? '?' : found->second;
}

class MapBoardTest : public ::testing::Test {
 protected:
  MapBoardTest() : savedBosses(gBossLevels) {
    gBossLevels = kBosses;
    for (int32_t level = 1; level <= 35; ++level) {
      services.settings.map_markers.push_back(
          {"level_" + std::to_string(level) + ".xml", level, PointX(level), PointY(level)});
    }
  }
  ~MapBoardTest() override { gBossLevels = savedBosses; }

  // A players' store in a folder of its own holding one player, "A", whose profiles.xml entry is
  // `user`; a whole adventure is read in one go where recording it win by win would save each step.
  static std::unique_ptr<CProfileManager> LoadStore(const TempDir& dir, const std::string& user) {
    const std::string appdata = dir.File("appdata");
    std::filesystem::create_directories(appdata);
    Quor::Platform::Testing::WriteTextFile(appdata + "/profiles.xml", "<root>" + user + "</root>");
    Quor::Platform::Testing::WriteTextFile(appdata + "/profiles.names", std::string("A\0\n\0A\0\n\0", 8));
    auto loaded = std::make_unique<CProfileManager>(appdata);
    loaded->Load();
    return loaded;
  }
  // A player who has passed levels 1, 2, ... with these level medals ("" for none).
  static std::string PassedUser(const std::vector<std::string>& medals) {
    std::string user = "<user level='" + std::to_string(medals.size() + 1) + "'><medals>";
    for (size_t i = 0; i < medals.size(); ++i) {
      user += "<level_" + std::to_string(i + 1) + " level_scores='10' medal_0='level_complete_flag'";
      if (!medals[i].empty()) user += " medal_1='" + medals[i] + "'";
      user += "/>";
    }
    return user + "</medals></user>";
  }

  // The fixture's player, who has passed levels 1, 2, ... with these level medals.
  void UsePlayer(const std::vector<std::string>& medals) {
    store = LoadStore(folder, PassedUser(medals));
    services.profiles = store.get();
  }

  CMapBoard& Open() {
    map = std::make_unique<CMapBoard>(services, "data/map.xml");
    return *map;
  }

  // Open dialogs tick with the screen, as in the game.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      map->Tick();
      for (const int32_t id : {kOptionsDialogId, kAchievementsDialogId, kReplayLevelsDialogId, kReplayBossDialogId}) {
        if (Quor::Dialog* dialog = services.FindDialog(id)) dialog->Tick();
      }
    }
  }
  void TickUntilFadedIn() {
    for (int tick = 0; tick < kTickLimit && !CScreenFader::Get().IsIdle(); ++tick) Tick();
  }
  void TickUntilSwitched() {
    for (int tick = 0; tick < kTickLimit && services.switches.empty(); ++tick) Tick();
  }
  template <typename DialogType>
  DialogType& TickUntilLive(int32_t dialogId) {
    auto* dialog = dynamic_cast<DialogType*>(services.FindDialog(dialogId));
    EXPECT_NE(dialog, nullptr);
    for (int tick = 0; tick < kTickLimit && dialog->GetPhase() != CFadingDialog::Phase::Live; ++tick) Tick();
    return *dialog;
  }

  // Points the mouse at a place and presses there.
  void Point(float atX, float atY) { map->OnMouseMove(static_cast<int32_t>(atX), static_cast<int32_t>(atY)); }
  void Press(float atX, float atY) {
    map->OnMouseDown(static_cast<int32_t>(atX), static_cast<int32_t>(atY), 1);
  }

  std::string Letters() const {
    Quor::JsonValue state = Quor::JsonValue::MakeObject();
    map->DumpState(state);
    std::string letters;
    const Quor::JsonValue& points = *state.Find("points");
    for (size_t i = 0; i < points.Size(); ++i) letters += LetterOf(points.At(i)->Find("state")->AsString());
    return letters;
  }

  const std::set<int32_t> savedBosses;
  TempDir folder;
  std::unique_ptr<CProfileManager> store;
  DialogTestServices services;
  std::unique_ptr<CMapBoard> map;
};

}  // namespace

// Every point takes its look from where its level stands against the player's frontier, its medal and
// whether a boss waits there; the arrow stands over the frontier, and is gone once the last level is
// played.
TEST_F(MapBoardTest, EachPointLooksAsTheProfileSays) {
  struct Case {
    const char* name;
    // Level medals of the levels passed, in order; "" for none.
    std::vector<std::string> passed;
    std::string letters;
    bool arrow;
    // The level the arrow stands over.
    int32_t arrowLevel;
  };
  const std::string gold = "award_level_gold";
  const std::string silver = "award_level_silver";
  const std::string bronze = "award_level_bronze";
  std::vector<std::string> allGold(35, gold);
  std::string allLetters;
  for (int32_t level = 1; level <= 35; ++level) allLetters += kBosses.contains(level) ? 'B' : 'g';
  const Case cases[] = {
      {"a fresh player", {}, "f" + std::string(34, 'c'), true, 1},
      {"a boss waits next", {"", silver, "", bronze}, "eseb" "r" + std::string(30, 'c'), true, 5},
      {"ten levels with mixed medals and two bosses beaten",
       {gold, silver, bronze, "", "", gold, silver, bronze, "", ""},
       "gsbeB" "gsbeB" "f" + std::string(24, 'c'), true, 11},
      // A boss level shows its own colour whatever medal a profile claims for it. Past the last level
      // no point is the frontier, so the arrow stands on the first (and is not drawn).
      {"the whole adventure", allGold, allLetters, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseFolder;
    const std::unique_ptr<CProfileManager> caseStore = LoadStore(caseFolder, PassedUser(c.passed));
    services.profiles = caseStore.get();
    // Mixed medals: the best one counts.
    if (c.passed.size() >= 7) caseStore->AddLevelMedal(LevelKey(6), bronze);
    Open();
    EXPECT_EQ(Letters(), c.letters);
    EXPECT_EQ(map->ShowsArrow(), c.arrow);
    EXPECT_EQ(map->GetArrow().GetX(), PointX(c.arrowLevel) - 45.0f);
    EXPECT_EQ(map->GetArrow().GetY(), PointY(c.arrowLevel) - 45.0f);
    EXPECT_EQ(map->GetFrontierLevel(), static_cast<int32_t>(c.passed.size()) + 1);
    EXPECT_EQ(map->GetLastLevel(), static_cast<int32_t>(c.passed.size()));
  }
}

// Only the frontier and the completed points answer the mouse, and only closer than 15 pixels to their
// centre; the sound comes when the mouse arrives from nowhere, not when it passes from point to point.
TEST_F(MapBoardTest, PointsAnswerTheMouseWithinTheirRadiusAndClosedOnesNever) {
  UsePlayer({"", "award_level_gold"});
  Open();
  TickUntilFadedIn();
  struct Case {
    float x;
    float y;
    int32_t hovered;
    int32_t sounds;
  };
  const Case cases[] = {
      {PointX(2), PointY(2), 2, 1},
      {PointX(2) + 10, PointY(2) + 10, 2, 1},
      {PointX(2) + 14, PointY(2), 2, 1},
      {PointX(2) + 15, PointY(2), -1, 1},
      {PointX(2) + 11, PointY(2) + 11, -1, 1},
      {PointX(3), PointY(3), 3, 2},
      {PointX(1), PointY(1), 1, 2},
      {PointX(4), PointY(4), -1, 2},
      {PointX(5) + 3, PointY(5), -1, 2},
      {PointX(3) - 5, PointY(3), 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Point(c.x, c.y);
    Tick();
    EXPECT_EQ(map->GetHoveredLevel(), c.hovered);
    EXPECT_EQ(services.CountSoundFile(kPointOverSound), c.sounds);
  }

  // A press on a closed point starts nothing.
  Press(PointX(4), PointY(4));
  Tick(100);
  EXPECT_EQ(map->GetClickTicks(), CMapBoard::kClickIdle);
  EXPECT_EQ(services.CountSoundFile(kPointClickSound), 0);
  EXPECT_EQ(services.CountDialogs(), 0);
  EXPECT_EQ(map->GetPendingCommand(), "");
}

// A pressed point shows itself pressed for 0.2 s: then a completed point opens its statistics (a boss
// level's own), and the frontier starts its level once the screen has faded to black.
TEST_F(MapBoardTest, APressedPointActsAfterItsDelay) {
  struct Case {
    int32_t level;
    int32_t dialog;
    std::string switchedTo;
  };
  const Case cases[] = {
      {3, kReplayLevelsDialogId, ""},
      {5, kReplayBossDialogId, ""},
      {7, -1, "data/levels/level_7.xml"},
  };
  const std::string silver = "award_level_silver";
  UsePlayer({silver, silver, silver, silver, "", silver});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    services.switches.clear();
    services.CloseDialog(kReplayLevelsDialogId);
    services.CloseDialog(kReplayBossDialogId);
    Open();
    TickUntilFadedIn();
    Point(PointX(c.level), PointY(c.level));
    Tick();
    Press(PointX(c.level), PointY(c.level));
    EXPECT_EQ(services.CountSoundFile(kPointClickSound), 1);
    services.soundFiles.clear();
    // The mouse wandering off during the delay changes nothing.
    Point(0, 0);
    for (int tick = 1; tick < CMapBoard::kClickDelay; ++tick) {
      Tick();
      ASSERT_EQ(services.CountDialogs(), 0) << tick;
      ASSERT_EQ(map->GetPendingCommand(), "") << tick;
      ASSERT_EQ(map->GetHoveredLevel(), c.level) << "the pressed point keeps its look";
    }
    Tick();
    if (c.dialog >= 0) {
      EXPECT_TRUE(services.IsDialogOpen(c.dialog));
      EXPECT_EQ(dynamic_cast<CReplayDialog*>(services.FindDialog(c.dialog))->GetLevelNumber(), c.level);
      EXPECT_EQ(map->GetClickTicks(), CMapBoard::kClickIdle);
      Tick(kFadeOutTicks * 2);
      EXPECT_TRUE(services.switches.empty());
      continue;
    }
    EXPECT_EQ(map->GetPendingCommand(), "to_game");
    for (int tick = 1; tick < kFadeOutTicks; ++tick) {
      Tick();
      ASSERT_TRUE(services.switches.empty()) << tick;
    }
    Tick();
    EXPECT_EQ(services.switches, std::vector<std::string>{c.switchedTo});
  }
}

// The statistics' replay button plays the level again once the dialog has gone; its back button only
// closes it, and the map answers the mouse again.
TEST_F(MapBoardTest, TheStatisticsReplayButtonLeadsToTheLevel) {
  UsePlayer(std::vector<std::string>(4, "award_level_bronze"));
  for (const int32_t button : {CReplayDialog::kBackButton, CReplayDialog::kReplayButton}) {
    SCOPED_TRACE(button);
    services.switches.clear();
    Open();
    TickUntilFadedIn();
    Point(PointX(2), PointY(2));
    Tick();
    Press(PointX(2), PointY(2));
    Tick(CMapBoard::kClickDelay);
    CReplayDialog& statistics = TickUntilLive<CReplayDialog>(kReplayLevelsDialogId);
    statistics.ButtonReleased(button);
    for (int tick = 0; tick < kTickLimit && services.switches.empty() && services.CountDialogs() > 0; ++tick) Tick();
    ASSERT_EQ(services.CountDialogs(), 0);
    if (button == CReplayDialog::kBackButton) {
      Tick(kFadeOutTicks * 2);
      EXPECT_TRUE(services.switches.empty());
      EXPECT_EQ(map->GetHoveredLevel(), 2);
      continue;
    }
    TickUntilSwitched();
    EXPECT_EQ(services.switches, std::vector<std::string>{"data/levels/level_2.xml"});
  }
}

// A win that opened the next level: the won point and the arrow wait for the screen to fade in; then the
// arrow travels 1.5 pixels a tick to the next point and snaps onto it, the level's best medal bursts as a
// star over its point with its sound, and the map comes to rest once both are done. A boss level has
// no medal to burst.
TEST_F(MapBoardTest, AWinThatOpenedALevelMovesTheArrowThereAfterTheFadeIn) {
  struct Case {
    int32_t won;
    std::string medal;
    MapMedal star;
  };
  const Case cases[] = {
      {3, "award_level_gold", MapMedal::Gold},
      {5, "", MapMedal::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    TempDir caseFolder;
    std::vector<std::string> medals(static_cast<size_t>(c.won), "award_level_bronze");
    medals.back() = c.medal;
    const std::unique_ptr<CProfileManager> caseStore = LoadStore(caseFolder, PassedUser(medals));
    services.profiles = caseStore.get();
    services.soundFiles.clear();
    Open();
    map->ShowWonLevel(c.won, true);
    const float startX = PointX(c.won) - 45.0f;
    const float endX = PointX(c.won + 1) - 45.0f;
    EXPECT_EQ(map->GetAnimation(), CMapBoard::Animation::WaitingForFade);
    EXPECT_EQ(map->GetLastLevel(), c.won);
    EXPECT_EQ(map->GetFrontierLevel(), c.won + 1);
    EXPECT_EQ(map->GetArrow().GetX(), startX);
    EXPECT_EQ(map->GetArrow().GetTargetX(), endX);
    EXPECT_EQ(map->GetArrow().GetTargetY(), PointY(c.won + 1) - 45.0f);
    EXPECT_EQ(map->GetAnimatedLevel(), c.star == MapMedal::None ? -1 : c.won);
    EXPECT_EQ(map->GetStar().GetMedal(), c.star);

    int fadeTicks = 0;
    while (!CScreenFader::Get().IsIdle() && fadeTicks < kTickLimit) {
      ASSERT_EQ(map->GetAnimation(), CMapBoard::Animation::WaitingForFade);
      Tick();
      ++fadeTicks;
      if (!CScreenFader::Get().IsIdle()) {
        ASSERT_EQ(map->GetArrow().GetX(), startX) << "nothing moves while the screen fades in";
        ASSERT_EQ(map->GetStar().GetFrame(), 0);
      }
    }
    EXPECT_GT(fadeTicks, 100);
    EXPECT_EQ(map->GetAnimation(), CMapBoard::Animation::ArrowTravelling);
    EXPECT_EQ(services.CountSoundFile(kStarSound), 0);

    const int travel = 53;  // 80 pixels at 1.5 a tick: 53 whole steps, then the snap
    for (int tick = 1; tick <= travel; ++tick) {
      Tick();
      ASSERT_FLOAT_EQ(map->GetArrow().GetX(), startX + 1.5f * static_cast<float>(tick)) << tick;
    }
    EXPECT_EQ(services.CountSoundFile(kStarSound), c.star == MapMedal::None ? 0 : 1);
    Tick();
    EXPECT_EQ(map->GetArrow().GetX(), endX);
    EXPECT_TRUE(map->GetArrow().HasArrived());
    for (int tick = 0; tick < kTickLimit && map->GetAnimation() != CMapBoard::Animation::Idle; ++tick) Tick();
    EXPECT_EQ(map->GetAnimation(), CMapBoard::Animation::Idle);
    EXPECT_FALSE(map->GetStar().IsRunning());
    EXPECT_EQ(map->GetAnimatedLevel(), -1);
    EXPECT_EQ(services.CountSoundFile(kStarSound), c.star == MapMedal::None ? 0 : 1);
    EXPECT_EQ(map->GetArrow().GetX(), endX);
  }
}

// A level won again bursts its best medal over its point, once the screen has faded in, and leaves the
// arrow where it is; a boss level or a win without a medal shows nothing. The star plays its 50 frames
// at 37.5 a second.
TEST_F(MapBoardTest, ALevelWonAgainOnlyBurstsItsMedal) {
  struct Case {
    int32_t level;
    std::vector<std::string> marks;
    MapMedal star;
  };
  const Case cases[] = {
      {2, {"award_level_bronze", "award_level_gold"}, MapMedal::Gold},
      {3, {"award_level_silver", "award_level_bronze"}, MapMedal::Silver},
      {4, {"award_level_bronze"}, MapMedal::Bronze},
      {6, {}, MapMedal::None},
      {5, {"award_level_gold"}, MapMedal::None},
  };
  UsePlayer(std::vector<std::string>(8, ""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    for (const std::string& mark : c.marks) store->AddLevelMedal(LevelKey(c.level), mark);
    services.soundFiles.clear();
    Open();
    const float arrowX = map->GetArrow().GetX();
    map->ShowWonLevel(c.level, false);
    EXPECT_EQ(map->GetAnimation(), CMapBoard::Animation::Idle);
    EXPECT_EQ(map->GetFrontierLevel(), 9);
    EXPECT_EQ(map->GetStar().GetMedal(), c.star);
    EXPECT_EQ(map->GetStar().IsRunning(), c.star != MapMedal::None);
    if (c.star != MapMedal::None) {
      EXPECT_EQ(map->GetStar().GetX(), PointX(c.level));
      EXPECT_EQ(map->GetStar().GetY(), PointY(c.level));
      EXPECT_EQ(map->GetAnimatedLevel(), c.level);
    }
    // The star waits for the screen to come out of black, and starts on the tick the fade ends.
    int ticks = 0;
    for (int tick = 0; tick < kTickLimit && !CScreenFader::Get().IsIdle(); ++tick) {
      ASSERT_EQ(services.CountSoundFile(kStarSound), 0);
      Tick();
    }
    if (c.star != MapMedal::None) ticks = 1;
    while (map->GetStar().IsRunning() && ticks < kTickLimit) {
      Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.star == MapMedal::None ? 0 : 134) << "50 frames at 3 frames every 8 ticks";
    EXPECT_EQ(services.CountSoundFile(kStarSound), c.star == MapMedal::None ? 0 : 1);
    EXPECT_EQ(map->GetArrow().GetX(), arrowX);
    EXPECT_EQ(map->GetAnimatedLevel(), -1);
  }
}

// Escape and the options button open the options in the map's own form; while they are open the points
// and buttons rest, and their menu button leads back to the main menu once the dialog has gone. Back
// only closes them.
TEST_F(MapBoardTest, TheOptionsOfferTheWayBackToTheMenu) {
  UsePlayer({""});
  struct Case {
    const char* name;
    bool byEscape;
    int32_t button;
    std::string switchedTo;
  };
  const Case cases[] = {
      {"Escape, then to the menu", true, COptionsDialog::kMenuButtonId, CMapBoard::kMenuPath},
      {"the button, then to the menu", false, COptionsDialog::kMenuButtonId, CMapBoard::kMenuPath},
      {"Escape, then back", true, COptionsDialog::kOkButtonId, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.switches.clear();
    services.closedDialogs.clear();
    Open();
    TickUntilFadedIn();
    if (c.byEscape) {
      map->OnKeyDown(CMapBoard::kEscapeKey);
    } else {
      map->ButtonReleased(CMapBoard::kOptionsButton);
    }
    auto* options = dynamic_cast<COptionsDialog*>(services.FindDialog(kOptionsDialogId));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetVariant(), OptionsVariant::Map);
    EXPECT_EQ(map->GetPendingCommand(), "start_options");
    map->OnKeyDown(CMapBoard::kEscapeKey);
    map->ButtonReleased(CMapBoard::kOptionsButton);
    map->ButtonReleased(CMapBoard::kAwardsButton);
    EXPECT_EQ(services.closedDialogs.size(), 0u) << "nothing opens over the options";
    EXPECT_EQ(services.CountDialogs(), 1);
    Press(PointX(2), PointY(2));
    EXPECT_EQ(map->GetClickTicks(), CMapBoard::kClickIdle) << "the points rest under the options";

    TickUntilLive<COptionsDialog>(kOptionsDialogId).ButtonReleased(c.button);
    for (int tick = 0; tick < kTickLimit && services.switches.empty() && services.CountDialogs() > 0; ++tick) Tick();
    EXPECT_FALSE(services.IsDialogOpen(kOptionsDialogId));
    Tick(kFadeOutTicks * 2);
    EXPECT_EQ(services.switches.empty() ? std::string() : services.switches.front(), c.switchedTo);
    if (c.switchedTo.empty()) {
      EXPECT_EQ(map->GetPendingCommand(), "");
      map->ButtonReleased(CMapBoard::kAwardsButton);
      EXPECT_TRUE(services.IsDialogOpen(kAchievementsDialogId)) << "the buttons answer again";
      services.CloseDialog(kAchievementsDialogId);
    }
  }
}

// Hostile settings and profiles, and no pictures at all: the map still builds, animates, paints, takes
// clicks everywhere and offers the way back to the menu.
TEST_F(MapBoardTest, BadSettingsAndProfilesNeverCrashTheMap) {
  std::vector<CMapMarker> twoHundred;
  for (int32_t i = 0; i < 200; ++i) {
    twoHundred.push_back({"level_" + std::to_string(i % 60 - 10) + ".xml", i % 60 - 10,
                          static_cast<float>((i * 37) % 820) - 10.0f, static_cast<float>((i * 53) % 620) - 10.0f});
  }
  struct Case {
    const char* name;
    std::vector<CMapMarker> markers;
    // The player's entry of profiles.xml; empty: no players' store at all.
    std::string profile;
  };
  const std::string medals =
      "<medals><level_77 medal_0='award_level_gold' level_scores='9'/><level_-3 medal_0='award_level_silver'/>"
      "<level_0 medal_0='award_level_bronze'/></medals>";
  const Case cases[] = {
      {"no markers", {}, "<user level='3'/>"},
      {"two hundred markers, some for no level", twoHundred, "<user level='12'>" + medals + "</user>"},
      {"a player at level 500", services.settings.map_markers, "<user level='500'/>"},
      {"medals for levels that do not exist", services.settings.map_markers, "<user level='2'>" + medals + "</user>"},
      {"a level beyond counting", services.settings.map_markers, "<user level='99999999999999'/>"},
      {"a level below nothing", services.settings.map_markers, "<user level='-99999999999999'/>"},
      {"no players' store", services.settings.map_markers, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.settings.map_markers = c.markers;
    services.switches.clear();
    TempDir caseFolder;
    const std::unique_ptr<CProfileManager> caseStore = LoadStore(caseFolder, c.profile);
    services.profiles = c.profile.empty() ? nullptr : caseStore.get();

    for (const auto& won : {std::pair{34, true}, std::pair{0, false}, std::pair{77, true},
                                              std::pair{-3, false}, std::pair{2147483647, true}}) {
      Open();
      map->ShowWonLevel(won.first, won.second);
      Quor::MemoryImage screen(800, 600);
      Quor::Graphics g(&screen);
      for (int tick = 0; tick < 400; ++tick) {
        Point(static_cast<float>(tick * 7 % 800), static_cast<float>(tick * 13 % 600));
        if (tick % 3 == 0) Press(static_cast<float>(tick * 7 % 800), static_cast<float>(tick * 13 % 600));
        Tick();
        if (tick % 50 == 0) map->Paint(g);
      }
      services.CloseDialog(kReplayLevelsDialogId);
      services.CloseDialog(kReplayBossDialogId);
    }
    Quor::JsonValue state = Quor::JsonValue::MakeObject();
    map->DumpState(state);
    EXPECT_EQ(state.Find("points")->Size(), c.markers.size());

    // However the map was left, Escape still finds the way back to the menu.
    services.switches.clear();
    Open();
    TickUntilFadedIn();
    map->OnKeyDown(CMapBoard::kEscapeKey);
    TickUntilLive<COptionsDialog>(kOptionsDialogId).ButtonReleased(COptionsDialog::kMenuButtonId);
    TickUntilSwitched();
    EXPECT_EQ(services.switches, std::vector<std::string>{CMapBoard::kMenuPath});
  }
}
