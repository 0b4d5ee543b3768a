/*
 * Runs CBannerText through its whole life with fake hooks. Letters come one at a time from a
 * CBanners list and rise to places worked out from their widths. They flash, wait and then scatter
 * off screen, unless a fade ends the banner early. The fixture fills the start or win list with
 * solid pictures it owns and records each sound file the banner asks for. It answers the
 * win-dialog query from a flag and draws from the seeded random source, so every test replays the
 * same way. Tests count Update calls, 20 to a fifth of a second, and check pieces, alpha,
 * particles, drawing and the state dump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Random.h"
#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/Banners.h"
#include "game/app/DialogIds.h"
#include "game/board/BannerText.h"
#include "render/particles/ParticleManager.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

// NaN and infinity go into the width lists to check that bad widths take no room and never stall
// the banner.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Size of every letter picture; PixelAtLetter samples its middle, 20 across and 15 down.
constexpr int32_t kLetterWidth = 40;
constexpr int32_t kLetterHeight = 30;
// Letters are filled with kLetterPixel and the screen with kBackground, so one sampled pixel tells
// whether a letter was drawn there.
constexpr uint32_t kLetterPixel = 0xFF3060A0;
constexpr uint32_t kBackground = 0xFF000000;

// The banners with solid letter pictures, recorded sounds, a switchable win dialog and the board's
// particle manager, on a seeded random source.
class BannerTextTest : public ::testing::Test {
 protected:
  // A fixed seed makes the banner's random draws repeat from run to run, which keeps the counted
  // updates stable.
  void SetUp() override { Quor::SeedRandom(11); }

  // One entry per width; the entries whose index is in `missing` have no picture.
  void FillList(std::vector<CBannerImage>& list, const std::vector<float>& widths,
                const std::vector<size_t>& missing = {}) {
    for (size_t i = 0; i < widths.size(); ++i) {
      CBannerImage entry;
      entry.name = "images/hud/banners/letter_" + std::to_string(i);
      entry.width = widths[i];
      // An index listed in `missing` leaves entry.image as the entry was built, so the banner gets
      // a letter with a width but no picture.
      if (std::find(missing.begin(), missing.end(), i) == missing.end()) entry.image = MakeLetter();
      list.push_back(entry);
    }
  }
  // The banner only gets the raw pointer. It stays valid for the fixture's life because growing
  // `pictures` moves the unique_ptrs, not the pictures they own.
  Quor::DDImage* MakeLetter() {
    auto picture = std::make_unique<Quor::DDImage>();
    const std::vector<uint32_t> pixels(static_cast<size_t>(kLetterWidth * kLetterHeight), kLetterPixel);
    picture->SetBits(pixels, kLetterWidth, kLetterHeight);
    pictures.push_back(std::move(picture));
    return pictures.back().get();
  }
  // Fields in CBannerHooks order: particle manager, sound callback, win-dialog query, banner lists
  // and random draw. The sound and dialog lambdas capture this, so the fixture must outlive the
  // banner.
  CBannerHooks Hooks() {
    return {&particles, [this](const std::string& file) { sounds.push_back(file); },
            [this] { return winDialogOpen; }, &banners, [](float limit) { return Quor::RandFloat(limit); }};
  }
  static void Run(CBannerText& banner, int updates) {
    for (int i = 0; i < updates; ++i) banner.Update();
  }
  // Updates until the banner is finished; the number of updates, or -1 when it never is.
  static int RunToFinish(CBannerText& banner, int limit) {
    // Returns 1 when the first update finishes it; whether it was finished before any update is
    // not checked.
    for (int update = 1; update <= limit; ++update) {
      banner.Update();
      if (banner.IsFinished()) return update;
    }
    return -1;
  }
  static size_t CountLeaving(const CBannerText& banner) {
    return static_cast<size_t>(std::count_if(banner.GetPieces().begin(), banner.GetPieces().end(),
                                             [](const CBannerPiece& piece) { return piece.IsLeaving(); }));
  }
  static size_t CountArrived(const CBannerText& banner) {
    return static_cast<size_t>(std::count_if(banner.GetPieces().begin(), banner.GetPieces().end(),
                                             [](const CBannerPiece& piece) { return piece.HasArrived(); }));
  }
  // The banner drawn over a black 800 x 600 screen.
  static std::unique_ptr<Quor::MemoryImage> Render(const CBannerText& banner) {
    // Each call draws on a fresh screen, so no earlier frame shows through.
    auto screen = std::make_unique<Quor::MemoryImage>();
    const std::vector<uint32_t> black(800 * 600, kBackground);
    screen->SetBits(black, 800, 600);
    Quor::Graphics g(screen.get());
    banner.Draw(g);
    return screen;
  }
  // The screen pixel under the middle of a letter picture placed at (x, y).
  static uint32_t PixelAtLetter(const Quor::MemoryImage& screen, float x, float y) {
    // (x, y) is the picture's top-left corner; a letter placed at (350, 150) is sampled at (370,
    // 165).
    return screen.GetPixel(static_cast<int32_t>(x) + kLetterWidth / 2,
                           static_cast<int32_t>(y) + kLetterHeight / 2);
  }

  std::vector<std::unique_ptr<Quor::DDImage>> pictures;
  CBanners banners;
  // Tests read GetCount on this manager to see the letters' trails.
  Quor::ParticleManager particles{100.0f};
  std::vector<std::string> sounds;
  // Read on every call of the win-dialog hook, so flipping it mid-test is seen at the banner's
  // next check.
  bool winDialogOpen = false;
};

}  // namespace

TEST_F(BannerTextTest, LettersComeEveryFifthOfASecondStayFourAndAHalfSecondsThenAllScatter) {
  // Three letters, so they come at updates 20, 40 and 60.
  FillList(banners.start, {68, 68, 38});
  CBannerText banner(false, Hooks());
  banner.Start();
  struct Moment {
    int update;
    size_t pieces;
    size_t arrived;
    size_t leaving;
  };
  // The last letter comes at update 60; they all arrive within two seconds of coming and stay
  // until 4.5 s after the last one came.
  const Moment moments[] = {
      {19, 0, 0, 0},   // a fifth of a second passes before the first letter
      {20, 1, 0, 0},   // the first letter
      {39, 1, 0, 0},   // not a moment early
      {40, 2, 0, 0},   // the second letter
      {59, 2, 0, 0},   // not a moment early
      {60, 3, 0, 0},   // the last letter
      {260, 3, 3, 0},  // all settled
      {509, 3, 3, 0},  // the last update before the scatter
      {510, 3, 3, 3},  // all leave together
  };
  int done = 0;
  for (const Moment& moment : moments) {
    // Runs only the updates between one moment and the next, so the banner keeps its state across
    // the table.
    Run(banner, moment.update - done);
    done = moment.update;
    EXPECT_EQ(banner.GetPieces().size(), moment.pieces) << "update " << moment.update;
    EXPECT_EQ(CountArrived(banner), moment.arrived) << "update " << moment.update;
    EXPECT_EQ(CountLeaving(banner), moment.leaving) << "update " << moment.update;
    // None of the moments counts as finished, not even the scatter.
    EXPECT_FALSE(banner.IsFinished()) << "update " << moment.update;
  }
  // Counted from the scatter at update 510; fewer than 300 more updates must take every letter off
  // screen.
  const int flight = RunToFinish(banner, 1000);
  EXPECT_GT(flight, 0) << "the scattered letters leave the screen";
  EXPECT_LT(flight, 300);
  for (const CBannerPiece& piece : banner.GetPieces()) EXPECT_TRUE(piece.IsOffScreen());
}

TEST_F(BannerTextTest, ALetterRisesFromBelowSettlesOnItsPlaceFlashesOnceAndShowsFully) {
  FillList(banners.start, {100});
  banners.posY = 150;
  CBannerText banner(false, Hooks());
  banner.Start();
  // Twenty updates bring exactly the first letter.
  Run(banner, 20);
  ASSERT_EQ(banner.GetPieces().size(), 1u);
  const CBannerPiece& piece = banner.GetPieces()[0];
  // 400 minus half of its 100 width gives 350.
  EXPECT_EQ(piece.GetTargetX(), 350.0f);
  EXPECT_EQ(piece.GetTargetY(), 150.0f);
  EXPECT_NEAR(piece.GetX(), 335.0f, 0.01f) << "it comes 15 pixels left of its place";
  EXPECT_NEAR(piece.GetY(), 500.0f, 0.5f) << "and far below it";
  // The letter starts almost transparent at 2.5 and, as checked below, shows fully at 255.
  EXPECT_EQ(piece.GetAlpha(), 2.5f);

  float highest = 500;
  int updates = 0;
  // Capped at 400 updates, so a letter that never arrives fails the assertion instead of hanging.
  while (!piece.HasArrived() && updates < 400) {
    banner.Update();
    highest = std::min(highest, piece.GetY());
    ++updates;
  }
  ASSERT_TRUE(piece.HasArrived());
  // Smaller Y is higher on screen, so anything under 150 means it passed above its place.
  EXPECT_LT(highest, 150.0f) << "it overshoots its place before settling";
  EXPECT_LT(std::hypot(piece.GetX() - 350.0f, piece.GetY() - 150.0f), 1.0f);

  float brightest = 0;
  int glowing = 0;
  for (int i = 0; i < 200; ++i) {
    banner.Update();
    brightest = std::max(brightest, piece.GetGlow());
    if (piece.GetGlow() > 0) ++glowing;
  }
  EXPECT_EQ(brightest, 1.0f);
  // 34 updates up, half a second held, 34 down.
  EXPECT_NEAR(glowing, 34 + 50 + 33, 2);
  EXPECT_EQ(piece.GetGlow(), 0.0f);
  EXPECT_EQ(piece.GetAlpha(), 255.0f);
  EXPECT_TRUE(piece.HasArrived());
  EXPECT_LT(std::hypot(piece.GetX() - 350.0f, piece.GetY() - 150.0f), 1.0f) << "it stays on its place";
}

TEST_F(BannerTextTest, StartingPlaysTheBannersSoundOnce) {
  FillList(banners.start, {68});
  FillList(banners.win, {68});
  const std::pair<bool, const char*> cases[] = {
      {false, "sounds/interface/019_start_text"},
      {true, "sounds/interface/020_win_text"},
  };
  for (const auto& [isWin, file] : cases) {
    sounds.clear();
    CBannerText banner(isWin, Hooks());
    EXPECT_FALSE(banner.IsStarted());
    banner.Start();
    // The second Start adds no sound.
    banner.Start();
    EXPECT_TRUE(banner.IsStarted());
    EXPECT_EQ(sounds, std::vector<std::string>{file}) << isWin;
  }
}

TEST_F(BannerTextTest, AnIdleBannerStaysEmptyAndIgnoresFadesAndWinDialogs) {
  FillList(banners.start, {68, 68});
  CBannerText banner(false, Hooks());
  winDialogOpen = true;
  // Neither the open win dialog nor the fade request does anything before Start.
  banner.StartFadeOut();
  Run(banner, 600);
  EXPECT_TRUE(banner.GetPieces().empty());
  EXPECT_FALSE(banner.IsFadingOut());
  EXPECT_EQ(banner.GetAlpha(), 1.0f);
  EXPECT_FALSE(banner.IsFinished());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(BannerTextTest, LettersAreLaidOutByTheirWidthsAroundTheCentre) {
  struct Case {
    const char* name;
    std::vector<float> widths;
    float startX;
    std::vector<float> places;
  };
  // startX is 400 minus half the summed widths, and each place adds the previous width. For
  // "start", 378 gives 400 − 189 = 211, then 211 + 68 = 279. Bad widths count as 0, so that row
  // sums to 100 and starts at 350. The last row's −5 and 795 fit a width capped at 800: 400 − (800
  // + 10) / 2 = −5, then −5 + 800 = 795.
  const Case cases[] = {
      {"start", {68, 68, 68, 68, 68, 38}, 211, {211, 279, 347, 415, 483, 551}},
      {"win", {68, 38, 68, 38}, 294, {294, 362, 400, 468}},
      {"one letter", {100}, 350, {350}},
      {"zero widths share a place", {0, 0, 50}, 375, {375, 375, 375}},
      {"bad widths take no room",
       {kNaN, 50, -30, kInfinity, -kInfinity, 50},
       350,
       {350, 350, 400, 400, 400, 400}},
      {"a letter wider than the screen", {5000, 10}, -5, {-5, 795}},
  };
  for (const Case& c : cases) {
    // Clears the start list too, so only the case's win letters are built.
    banners = {};
    FillList(banners.win, c.widths);
    CBannerText banner(true, Hooks());
    // The start X is known before Start.
    EXPECT_EQ(banner.GetStartX(), c.startX) << c.name;
    banner.Start();
    // Twenty updates per letter bring every letter in the case.
    Run(banner, 20 * static_cast<int>(c.widths.size()));
    std::vector<float> places;
    for (const CBannerPiece& piece : banner.GetPieces()) places.push_back(piece.GetTargetX());
    EXPECT_EQ(places, c.places) << c.name;
  }
}

TEST_F(BannerTextTest, EachLetterTakesTheBannerHeightOfTheMomentItComes) {
  FillList(banners.start, {50, 50});
  banners.posY = 120;
  CBannerText banner(false, Hooks());
  banner.Start();
  Run(banner, 20);
  // The new height reaches only the letter that comes after the change.
  banners.posY = 180;
  Run(banner, 20);
  ASSERT_EQ(banner.GetPieces().size(), 2u);
  EXPECT_EQ(banner.GetPieces()[0].GetTargetY(), 120.0f);
  EXPECT_EQ(banner.GetPieces()[1].GetTargetY(), 180.0f);
}

TEST_F(BannerTextTest, SettledLettersAreDrawnOnTheirPlacesAndMissingPicturesLeaveGaps) {
  // Index 1 has no picture.
  FillList(banners.start, {68, 68, 68}, {1});
  CBannerText banner(false, Hooks());
  banner.Start();
  // 509 is the last update before the scatter at 510, so all three letters are settled.
  Run(banner, 60 + 449);
  ASSERT_EQ(CountArrived(banner), 3u) << "a letter without a picture keeps its time and place";
  const std::unique_ptr<Quor::MemoryImage> screen = Render(banner);
  const std::vector<CBannerPiece>& pieces = banner.GetPieces();
  EXPECT_EQ(PixelAtLetter(*screen, pieces[0].GetTargetX(), pieces[0].GetTargetY()), kLetterPixel);
  EXPECT_EQ(PixelAtLetter(*screen, pieces[1].GetTargetX(), pieces[1].GetTargetY()), kBackground);
  EXPECT_EQ(PixelAtLetter(*screen, pieces[2].GetTargetX(), pieces[2].GetTargetY()), kLetterPixel);
  EXPECT_EQ(screen->GetPixel(400, 400), kBackground) << "nothing is drawn below the banner";
}

TEST_F(BannerTextTest, AFlashingLetterIsDrawnBrighter) {
  FillList(banners.start, {68});
  CBannerText banner(false, Hooks());
  banner.Start();
  const CBannerPiece* piece = nullptr;
  // Stops on the update the first letter's glow first reaches 1.
  for (int i = 0; i < 400 && (piece == nullptr || piece->GetGlow() < 1); ++i) {
    banner.Update();
    if (!banner.GetPieces().empty()) piece = &banner.GetPieces()[0];
  }
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(piece->GetGlow(), 1.0f);
  const uint32_t flashing = PixelAtLetter(*Render(banner), piece->GetTargetX(), piece->GetTargetY());
  // Brighter here means each of the two lowest bytes of the drawn pixel exceeds that of
  // kLetterPixel.
  EXPECT_GT(flashing & 0xFF, kLetterPixel & 0xFF);
  EXPECT_GT((flashing >> 8) & 0xFF, (kLetterPixel >> 8) & 0xFF);
}

TEST_F(BannerTextTest, BadListsNeverStopTheBannerFromFinishing) {
  struct Case {
    const char* name;
    std::vector<float> widths;
    std::vector<size_t> missing;
  };
  // Each case must finish within 3000 updates with finite positions.
  const Case cases[] = {
      {"no pictures at all", {68, 68, 38}, {0, 1, 2}},
      {"zero widths", {0, 0, 0}, {}},
      {"negative widths", {-1e30f, -68}, {}},
      {"widths that are not numbers", {kNaN, kInfinity, -kInfinity}, {}},
      {"huge widths", {1e30f, 1e30f, 1e30f, 1e30f}, {}},
  };
  for (const Case& c : cases) {
    banners = {};
    FillList(banners.start, c.widths, c.missing);
    CBannerText banner(false, Hooks());
    banner.Start();
    EXPECT_GT(RunToFinish(banner, 3000), 0) << c.name;
    for (const CBannerPiece& piece : banner.GetPieces()) {
      EXPECT_TRUE(std::isfinite(piece.GetX()) && std::isfinite(piece.GetY())) << c.name;
    }
    // Drawn once so the drawing code also meets these pieces.
    Render(banner);
  }
}

TEST_F(BannerTextTest, AnEmptyBannerStillSoundsAndIsFinishedAtOnce) {
  FillList(banners.start, {68, 68});
  // "empty win list" builds a win banner while only the start list has letters; "no banners at
  // all" takes the lists out of the hooks.
  const std::pair<const char*, bool> cases[] = {{"empty win list", true}, {"no banners at all", false}};
  for (const auto& [name, withBanners] : cases) {
    sounds.clear();
    CBannerHooks hooks = Hooks();
    if (!withBanners) hooks.banners = nullptr;
    CBannerText banner(true, std::move(hooks));
    // An empty banner is finished even before Start, yet Start still plays its sound.
    EXPECT_TRUE(banner.IsFinished()) << name;
    banner.Start();
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/interface/020_win_text"}) << name;
    Run(banner, 100);
    EXPECT_TRUE(banner.IsFinished()) << name;
    EXPECT_TRUE(banner.GetPieces().empty()) << name;
    // Nothing is drawn at (400, 150).
    EXPECT_EQ(Render(banner)->GetPixel(400, 150), kBackground) << name;
  }
}

TEST_F(BannerTextTest, InTheGameTheLettersAndTheirHeightComeFromTheBoardServices) {
  FakeBoardServices services;
  FillList(services.banners.win, {68, 68});
  services.banners.posY = 210;
  // The hooks come from the services: their lists, their sound record and their open dialogs, with
  // the given particle manager.
  CBannerText banner(true, CBannerHooks::ForGame(services, particles));
  EXPECT_EQ(banner.CountPending(), 2u);
  // Two 68-wide letters: 400 − 136 / 2 = 332.
  EXPECT_EQ(banner.GetStartX(), 332.0f);
  banner.Start();
  EXPECT_EQ(services.soundFiles, std::vector<std::string>{"sounds/interface/020_win_text"});
  Run(banner, 20);
  services.banners.posY = 230;
  Run(banner, 20);
  ASSERT_EQ(banner.GetPieces().size(), 2u);
  EXPECT_EQ(banner.GetPieces()[0].GetTargetY(), 210.0f);
  EXPECT_EQ(banner.GetPieces()[1].GetTargetY(), 230.0f);
  // Opening the win dialog is seen at the next update.
  services.openDialogs.insert(kWinDialogId);
  banner.Update();
  EXPECT_TRUE(banner.IsFadingOut()) << "the game's win dialog fades the banner";
}

TEST_F(BannerTextTest, AFadeEndsTheBannerInAFifthOfASecondEvenWhileLettersArePending) {
  struct Case {
    const char* name;
    bool byWinDialog;
    // The fade takes 20 updates; the win dialog is only noticed at the first update.
    int updatesToFinish;
  };
  // The win dialog takes one update more because it is only noticed when the banner next checks
  // it.
  const Case cases[] = {{"fade asked for", false, 20}, {"win dialog opened", true, 21}};
  for (const Case& c : cases) {
    banners = {};
    FillList(banners.start, {68, 68, 68, 68});
    winDialogOpen = false;
    CBannerText banner(false, Hooks());
    banner.Start();
    // By update 45 two of the four letters have come, at 20 and 40.
    Run(banner, 45);
    ASSERT_EQ(banner.GetPieces().size(), 2u);
    if (c.byWinDialog) {
      winDialogOpen = true;
    } else {
      banner.StartFadeOut();
    }
    EXPECT_EQ(RunToFinish(banner, 100), c.updatesToFinish) << c.name;
    // The fade ends the banner without bringing the letters still waiting.
    EXPECT_GT(banner.CountPending(), 0u) << c.name;
    EXPECT_EQ(banner.GetAlpha(), 0.0f) << c.name;
    EXPECT_EQ(Render(banner)->GetPixel(400, 150), kBackground) << c.name;
  }
}

TEST_F(BannerTextTest, LettersThatNeverSettleStillScatterOnTime) {
  // Letters that come at their own height never cross it, so they never settle.
  banners.posY = CBannerPiece::kRiseY;
  FillList(banners.start, {68, 68});
  CBannerText banner(false, Hooks());
  banner.Start();
  // Last letter at update 40, so 489 is the last update before the scatter at 490.
  Run(banner, 40 + 449);
  EXPECT_EQ(CountArrived(banner), 0u);
  EXPECT_EQ(CountLeaving(banner), 0u);
  banner.Update();
  EXPECT_EQ(CountLeaving(banner), 2u);
  EXPECT_GT(RunToFinish(banner, 1000), 0);
}

TEST_F(BannerTextTest, ScatteringLettersTrailParticlesThatDieWithTheBanner) {
  FillList(banners.win, {68, 68, 68});
  {
    CBannerText banner(true, Hooks());
    banner.Start();
    // 60 + 450 = 510, the update on which all three scatter, each making one particle system for
    // its trail.
    Run(banner, 60 + 450);
    EXPECT_EQ(particles.GetCount(), 3);
    for (const CBannerPiece& piece : banner.GetPieces()) EXPECT_TRUE(piece.HasTrail());
    Run(banner, 50);
    EXPECT_EQ(particles.GetCount(), 3) << "trails live while their letters fly";
  }
  // Leaving the block destroys the banner, and its trails go with it.
  EXPECT_EQ(particles.GetCount(), 0);
}

TEST_F(BannerTextTest, TrailsDroppedByTheManagerOrNotMadeAtAllAreDoneWithout) {
  FillList(banners.win, {68, 68});
  // One short of kMaxSystems, so of the two letters scattering at 490 only one gets a trail.
  for (int i = 0; i < Quor::ParticleManager::kMaxSystems - 1; ++i) particles.CreateParticles("other", 0, 0);
  CBannerText banner(true, Hooks());
  banner.Start();
  Run(banner, 40 + 450);
  EXPECT_EQ(particles.GetCount(), Quor::ParticleManager::kMaxSystems) << "one letter found room for a trail";
  // The manager lets go of systems that have nothing to show (their effect files do not exist here).
  particles.Advance(0.01f);
  EXPECT_EQ(particles.GetCount(), 0);
  EXPECT_GT(RunToFinish(banner, 1000), 0);
  // A trail the manager dropped is no longer reported by its letter.
  for (const CBannerPiece& piece : banner.GetPieces()) EXPECT_FALSE(piece.HasTrail());
  Render(banner);
}

TEST_F(BannerTextTest, TheStateDumpTellsHowFarTheBannerHasGot) {
  FillList(banners.start, {68, 68});
  CBannerText banner(false, Hooks());
  banner.Start();
  Run(banner, 20);
  Quor::JsonValue state = Quor::JsonValue::MakeObject();
  banner.DumpState(state);
  // After 20 updates one of the two letters has come, so one is pending and one piece exists.
  EXPECT_EQ(
      state.Serialize(),
      R"({"started":true,"finished":false,"fadingOut":false,"alpha":1,"pending":1,"pieces":1,"leaving":0})");
}
