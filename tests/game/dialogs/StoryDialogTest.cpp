/*
 * Checks the story dialog, which reads pages from an XML file and shows them one by one. It covers
 * typing speed and the pen sound around it, clicks that finish, turn and close pages, the click
 * hint, the big layout's portrait, the bottle, the arrow and the blinking eyes. Each test writes
 * its file into a temporary folder and builds CDialog from that path with the fake services. The
 * dialog is then driven only with Tick, MousePress, SetArrow and Draw, and Tick returns true once
 * it has completely faded out. The typing and blink timings show 100 ticks a second, and the tick
 * counts throughout rest on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/dialogs/Dialog.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

constexpr const char* kPageTurn = "sounds/interface/023_spell_book_list";
constexpr const char* kPaper = "sounds/interface/012_paper_show";
// Far more ticks than any fade of a dialog takes.
constexpr int32_t kPatience = 2000;

class StoryDialogTest : public testing::Test {
 protected:
  StoryDialogTest() {
    // At 30 characters a second and 100 ticks a second, 11 characters take 36.7 ticks, counted as
    // 37.
    services.texts[1] = u"Eleven char";  // 11 characters: 37 ticks of writing
    services.texts[2] = u"Second page, a little longer.";
    services.texts[3] = u"Last.";
    services.AddPicture("images/hud/dialogs/dialog_frame", 600, 150);
  }

  // Writes the markup to a file in the temporary folder and returns its path for the dialog to
  // read.
  std::string Write(const std::string& name, const std::string& xml) {
    const std::string path = folder.File(name);
    Quor::Platform::Testing::WriteTextFile(path, xml);
    return path;
  }

  // Ticks until the dialog finishes; the ticks it took, or -1 when it did not within kPatience.
  static int32_t TicksToFinish(CDialog& dialog) {
    for (int32_t tick = 1; tick <= kPatience; ++tick) {
      if (dialog.Tick()) return tick;
    }
    return -1;
  }

  // Bounded by kPatience, so a page that never finishes ends the loop instead of hanging.
  static void TickUntilPageFinished(CDialog& dialog) {
    for (int32_t tick = 0; tick < kPatience && !dialog.GetPage()->IsFinished(); ++tick) dialog.Tick();
  }

  // Draws the dialog once, so that every picture and text it shows is asked for and laid out.
  static void DrawOnce(const CDialog& dialog) {
    Quor::MemoryImage canvas{800, 600};
    Quor::Graphics g{&canvas};
    dialog.Draw(g);
  }

  Quor::Platform::Testing::TempDir folder;
  DialogTestServices services;
};

TEST_F(StoryDialogTest, PagesAreWrittenAtThirtyCharactersASecondWithThePenRunningWhileTheyAre) {
  CDialog dialog(Write("d.xml", "<dialog><p text='1'/><p text='2'/><p text='3'/></dialog>"), services,
                 nullptr);
  ASSERT_EQ(dialog.GetPageCount(), 3);
  EXPECT_EQ(dialog.GetPage()->duration, 37);

  for (int32_t page = 0; page < 3; ++page) {
    ASSERT_EQ(dialog.GetPageIndex(), page);
    // A second's pause before the first letter, then the writing.
    for (int32_t tick = 0; tick < CDialogPage::kPauseTicks + 1; ++tick) dialog.Tick();
    EXPECT_EQ(services.penStarts, page) << "page " << page;
    // The tick after the pause starts the pen for this page; penStarts counts the pages started so
    // far.
    dialog.Tick();
    EXPECT_TRUE(dialog.IsTyping());
    EXPECT_EQ(services.penStarts, page + 1);
    const int32_t duration = dialog.GetPage()->duration;
    // Up to tick duration - 2 the page is unfinished, the tick that completes duration writing
    // ticks finishes it, and the pen stops one tick after that.
    for (int32_t tick = 2; tick < duration - 1; ++tick) dialog.Tick();
    EXPECT_FALSE(dialog.GetPage()->IsFinished()) << "page " << page;
    dialog.Tick();
    EXPECT_TRUE(dialog.GetPage()->IsFinished()) << "page " << page;
    EXPECT_EQ(services.penStops, page);
    dialog.Tick();
    EXPECT_FALSE(dialog.IsTyping());
    EXPECT_TRUE(dialog.HasTypingStopped());
    EXPECT_EQ(services.penStops, page + 1);
    // A finished page waits for its click, however long.
    for (int32_t tick = 0; tick < kPatience; ++tick) ASSERT_FALSE(dialog.Tick());
    EXPECT_EQ(dialog.GetPageIndex(), page);
    // The click turns the page, or closes the dialog after the last one, and either way plays the
    // page turn, which is why three pages give three of them.
    dialog.MousePress(400, 300);
    dialog.Tick();
  }
  EXPECT_EQ(services.penStarts, 3);
  EXPECT_EQ(services.penStops, 3);
  EXPECT_EQ(services.CountSoundFile(kPageTurn), 3);
  EXPECT_EQ(services.CountSoundFile(kPaper), 1) << "the paper comes in once";
}

TEST_F(StoryDialogTest, AClickWritesThePageOutTheNextTurnsItAndTheLastOneClosesTheDialog) {
  CDialog dialog(Write("d.xml", "<dialog><p text='1'/><p text='2'/></dialog>"), services, nullptr);
  // The test asserts that 110 ticks leave the first page still being written.
  for (int32_t tick = 0; tick < 110; ++tick) dialog.Tick();
  ASSERT_TRUE(dialog.IsTyping());

  // A click while writing only finishes the page: no page turn sound plays and the index stays 0.
  dialog.MousePress(0, 0);
  EXPECT_TRUE(dialog.GetPage()->IsFinished()) << "the whole page shows at once";
  EXPECT_EQ(services.CountSoundFile(kPageTurn), 0);
  dialog.Tick();
  EXPECT_EQ(services.penStops, 1) << "the pen stops with the writing";
  EXPECT_EQ(dialog.GetPageIndex(), 0);

  // The second click lands while the page is already turning and is ignored.
  dialog.MousePress(0, 0);
  dialog.MousePress(0, 0);
  EXPECT_EQ(services.CountSoundFile(kPageTurn), 1) << "the page turns once";
  dialog.Tick();
  EXPECT_EQ(dialog.GetPageIndex(), 1);

  TickUntilPageFinished(dialog);
  dialog.MousePress(0, 0);
  // The closing click starts a fade-out, so Tick returns false until it ends, and the last page
  // stays drawn meanwhile.
  EXPECT_FALSE(dialog.Tick());
  EXPECT_TRUE(dialog.IsClosing());
  EXPECT_EQ(dialog.GetPageIndex(), 1) << "the last page stays while it fades";
  const int32_t fadeTicks = TicksToFinish(dialog);
  // Everything fades at 5 a tick: from 255 in 51 ticks.
  EXPECT_EQ(fadeTicks, 51);
  EXPECT_FLOAT_EQ(dialog.GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(dialog.GetHintAlpha(), 0.0f);
}

TEST_F(StoryDialogTest, TheClickHintShowsOnlyUnderAFinishedPage) {
  CDialog dialog(Write("d.xml", "<dialog><p text='1'/><p text='2'/></dialog>"), services, nullptr);
  // At 120 ticks the first page is still being written, so the hint is hidden.
  for (int32_t tick = 0; tick < 120; ++tick) dialog.Tick();
  EXPECT_FLOAT_EQ(dialog.GetHintAlpha(), 0.0f);
  TickUntilPageFinished(dialog);
  for (int32_t tick = 0; tick < 100; ++tick) dialog.Tick();
  EXPECT_FLOAT_EQ(dialog.GetHintAlpha(), 255.0f);
  dialog.MousePress(0, 0);
  // Two ticks after the turn the hint has dropped below full, since the new page is not finished.
  dialog.Tick();
  dialog.Tick();
  EXPECT_LT(dialog.GetHintAlpha(), 255.0f) << "the next page is not finished yet";
}

TEST_F(StoryDialogTest, TheBigLayoutBringsThePortraitInFirstAndTakesItOutLast) {
  CDialog dialog(Write("d.xml", "<dialog big_dialog='1'><p text='3'/></dialog>"), services, nullptr);
  // At 50 ticks the portrait is partly in, while the page and its paper sound have not started.
  for (int32_t tick = 0; tick < 50; ++tick) dialog.Tick();
  EXPECT_GT(dialog.GetPortraitIn(), 0.0f);
  EXPECT_FLOAT_EQ(dialog.GetAlpha(), 0.0f) << "the page waits for the portrait";
  EXPECT_EQ(services.CountSoundFile(kPaper), 0);
  for (int32_t tick = 0; tick < 300; ++tick) dialog.Tick();
  EXPECT_FLOAT_EQ(dialog.GetPortraitIn(), 1.0f);
  EXPECT_FLOAT_EQ(dialog.GetAlpha(), 255.0f);

  TickUntilPageFinished(dialog);
  dialog.MousePress(0, 0);
  const int32_t fadeTicks = TicksToFinish(dialog);
  // The page alone would be gone in 51 ticks; the portrait starts once the page is below 125 (after 27)
  // and takes 67 more.
  EXPECT_GE(fadeTicks, 27 + 67);
  EXPECT_LE(fadeTicks, 27 + 67 + 2);
  EXPECT_FLOAT_EQ(dialog.GetPortraitIn(), 0.0f);
}

TEST_F(StoryDialogTest, FilesThatCannotBeShownInFullShowWhatTheyCanAndClose) {
  std::string manyPages = "<dialog>";
  for (int32_t page = 0; page < 10000; ++page) manyPages += "<p text='3'/>";
  manyPages += "</dialog>";
  struct Case {
    const char* name;
    std::string xml;
    int32_t pages;
  };
  // Files that do not parse or hold no pages show nothing, while pages with unknown or missing
  // text still count. Oversized numbers still give their one page, and ten thousand pages are cut
  // to kMostPages.
  const Case cases[] = {
      {"missing", "", 0},
      {"broken", "<dialog><p text='1'/>", 0},
      {"no pages", "<dialog big_dialog='0' pos_y='100'/>", 0},
      {"not XML", "\x01\x02 binary", 0},
      {"unknown texts and no text", "<dialog><p text='99999'/><p/><p text='abc'/></dialog>", 3},
      {"hostile sizes",
       "<dialog pos_y='2147483647999' draw_image='images/none 99999999999 -99999999999' "
       "arrow='arrow_1 -2147483648 2147483647'><p text='1'/></dialog>",
       1},
      {"ten thousand pages", manyPages, static_cast<int32_t>(CDialogFile::kMostPages)},
      {"unclosed markup", std::string(200, '<'), 0},
  };
  for (const Case& c : cases) {
    // An empty case writes no file, so the dialog is given a path that does not exist.
    const std::string path = c.xml.empty() ? folder.File("absent.xml") : Write("hostile.xml", c.xml);
    CDialog dialog(path, services, nullptr);
    EXPECT_EQ(dialog.GetPageCount(), c.pages) << c.name;
    DrawOnce(dialog);
    bool finished = false;
    // Clicking every 20th tick and drawing every 500th takes each file through writing, turning,
    // closing and drawing, and every case must finish within 100000 ticks.
    for (int32_t tick = 0; tick < 100000 && !finished; ++tick) {
      finished = dialog.Tick();
      // A click now and then, as a player who wants it over would.
      if (tick % 20 == 0) dialog.MousePress(400, 300);
      if (tick % 500 == 0) DrawOnce(dialog);
    }
    EXPECT_TRUE(finished) << c.name;
  }
}

TEST_F(StoryDialogTest, AFileWithoutPagesFinishesAtOnce) {
  CDialog dialog(Write("d.xml", "<dialog/>"), services, nullptr);
  // With no pages, the very first tick reports the dialog finished and the pen never starts.
  EXPECT_TRUE(dialog.Tick());
  EXPECT_EQ(services.penStarts, 0);
}

TEST_F(StoryDialogTest, TheFileSetsArrowPictureAndFramePosition) {
  services.AddArrowFrames("arrow_7", 20);
  services.AddPicture("images/extra", 10, 10);
  // draw_image and arrow each give a name followed by x and y.
  CDialog dialog(Write("d.xml",
                       "<dialog pos_y='100' draw_image='images/extra 5 6' arrow='arrow_7 30 40'>"
                       "<p text='1'/></dialog>"),
                 services, nullptr);
  EXPECT_EQ(dialog.GetArrow().GetFrameCount(), 20);
  EXPECT_FLOAT_EQ(dialog.GetArrow().GetX(), 30.0f);
  EXPECT_FLOAT_EQ(dialog.GetArrow().GetY(), 40.0f);
  // The extra picture is asked for only when the dialog is drawn after these ticks.
  for (int32_t tick = 0; tick < 120; ++tick) dialog.Tick();
  DrawOnce(dialog);
  EXPECT_TRUE(services.askedPictures.contains("images/extra"));

  Quor::JsonValue dump = Quor::JsonValue::MakeObject();
  dialog.DumpState(dump);
  // The dump gives the kind, the arrow's name and the page count.
  EXPECT_EQ(dump["kind"].AsString(), "story");
  EXPECT_EQ(dump["arrow"].AsString(), "arrow_7");
  EXPECT_EQ(dump["pageCount"].AsNumber(), 1.0);
}

TEST_F(StoryDialogTest, PicturesAndArrowsThatDoNotSplitInThreePartsAreIgnored) {
  services.AddArrowFrames("arrow_1", 20);
  // The picture has two parts and the arrow four, so neither is used: the arrow stays hidden and
  // the picture is never asked for.
  CDialog dialog(
      Write("d.xml", "<dialog draw_image='images/extra 5' arrow='arrow_1 1 2 3'><p text='1'/></dialog>"),
      services, nullptr);
  EXPECT_FALSE(dialog.GetArrow().IsShown());
  DrawOnce(dialog);
  EXPECT_FALSE(services.askedPictures.contains("images/extra"));
}

TEST_F(StoryDialogTest, OnlyTheFourKnownArrowsShowAndTheSameOneOnlyMoves) {
  for (const char* name : {"arrow_1", "arrow_3", "arrow_7", "arrow_9", "arrow_5"})
    services.AddArrowFrames(name, 20);
  CDialog dialog(Write("d.xml", "<dialog><p text='1'/></dialog>"), services, nullptr);
  // All four known names load their 20 frames; arrow_5 has frames too but is refused, which hides
  // the arrow.
  for (const char* name : {"arrow_1", "arrow_3", "arrow_7", "arrow_9"}) {
    dialog.SetArrow(name, 1, 2);
    EXPECT_EQ(dialog.GetArrow().GetFrameCount(), 20) << name;
  }
  dialog.SetArrow("arrow_5", 1, 2);
  EXPECT_FALSE(dialog.GetArrow().IsShown());

  dialog.SetArrow("arrow_3", 10, 20);
  // At 25 frames a second and 100 ticks a second a frame lasts 4 ticks, so 13 ticks land on frame
  // 3.
  for (int32_t tick = 0; tick < 13; ++tick) dialog.Tick();
  const int32_t clock = dialog.GetArrow().GetClock();
  ASSERT_EQ(dialog.GetArrow().GetFrameIndex(), 3) << "25 frames a second";
  services.askedPictures.clear();
  dialog.SetArrow("arrow_3", 50, 60);
  EXPECT_TRUE(services.askedPictures.empty()) << "no frame is loaded again";
  EXPECT_EQ(dialog.GetArrow().GetClock(), clock);
  EXPECT_FLOAT_EQ(dialog.GetArrow().GetX(), 50.0f);
  EXPECT_FLOAT_EQ(dialog.GetArrow().GetY(), 60.0f);
  // The loop wraps after its twenty frames.
  for (int32_t tick = 0; tick < 80; ++tick) dialog.Tick();
  // 80 ticks is 20 frames of 4 ticks, one whole loop, so the clock reads what it did before.
  EXPECT_EQ(dialog.GetArrow().GetClock(), clock);
}

TEST_F(StoryDialogTest, TheEyesBlinkAfterTwoToEightSecondsAndThenEveryFourToTen) {
  CDialog dialog(Write("d.xml", "<dialog big_dialog='1'><p text='1'/></dialog>"), services, nullptr);
  int32_t firstBlink = -1;
  int32_t secondBlink = -1;
  bool wasBlinking = false;
  // 2000 ticks covers the longest first wait, a blink and the longest second wait, 800 + 45 +
  // 1000; the loop stops once the second blink has begun.
  for (int32_t tick = 1; tick <= 2000 && secondBlink < 0; ++tick) {
    dialog.Tick();
    // The start of a blink goes to firstBlink if that is still unset, otherwise to secondBlink.
    if (dialog.IsBlinking() && !wasBlinking) (firstBlink < 0 ? firstBlink : secondBlink) = tick;
    wasBlinking = dialog.IsBlinking();
  }
  // Two to eight seconds at 100 ticks a second.
  EXPECT_GE(firstBlink, 200);
  EXPECT_LE(firstBlink, 800);
  ASSERT_GT(secondBlink, 0);
  // The blink itself lasts four frames at nine a second, then the wait begins.
  EXPECT_GE(secondBlink - firstBlink, 45 + 400);
  // Four frames at nine a second is 44.4 ticks, counted as 45, followed by a wait of 400 to 1000
  // ticks.
  EXPECT_LE(secondBlink - firstBlink, 45 + 1000);
}

TEST_F(StoryDialogTest, TheBottleComesFromTheSecondPageWithItsGlass) {
  services.AddPicture("images/hud/bottles/hud_bottle_green");
  // The marker attribute asks for the bottle. It stays hidden on the first page and comes in with
  // the glass sound after the turn to the second.
  CDialog dialog(
      Write("d.xml", "<dialog specail_marker='need_draw_bottle'><p text='3'/><p text='3'/></dialog>"),
      services, nullptr);
  TickUntilPageFinished(dialog);
  EXPECT_FLOAT_EQ(dialog.GetBottleAlpha(), 0.0f);
  dialog.MousePress(0, 0);
  for (int32_t tick = 0; tick < 300; ++tick) dialog.Tick();
  EXPECT_FLOAT_EQ(dialog.GetBottleAlpha(), 255.0f);
  EXPECT_EQ(services.CountSoundFile("sounds/interface/050_glass"), 1);
  DrawOnce(dialog);
  EXPECT_TRUE(services.askedPictures.contains("images/hud/bottles/hud_bottle_green"));
}

TEST_F(StoryDialogTest, DeletingADialogInTheMiddleOfAPageStopsThePen) {
  {
    // Destroying the dialog while page text 2 is being written must stop the pen that its writing
    // started.
    CDialog dialog(Write("d.xml", "<dialog><p text='2'/></dialog>"), services, nullptr);
    for (int32_t tick = 0; tick < 110; ++tick) dialog.Tick();
    ASSERT_EQ(services.penStarts, 1);
  }
  EXPECT_EQ(services.penStops, 1);
}

}  // namespace
