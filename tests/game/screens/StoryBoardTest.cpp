// The two story screens against the fake game: captions read from the story file and typed out,
// the clicks that complete and turn them, the pen, the pictures that come in with their captions,
// the options over the story, and files that name no usable caption.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/DialogIds.h"
#include "game/data/XmlDocument.h"
#include "game/screens/EndStoryBoard.h"
#include "game/screens/StoryBoard.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

using Quor::Platform::Testing::TempDir;
using Quor::Platform::Testing::WriteTextFile;

// The sound counted by PageSounds, one play per caption turn.
constexpr const char* kPageSound = "sounds/interface/023_spell_book_list";
// ASCII escape, passed to OnKeyDown as the Escape key.
constexpr int32_t kEscape = 27;
// Far longer than any caption of these tests takes to type, or the screen to fade out.
constexpr int kTickLimit = 2000;

// Which story a case opens, and where that story leads.
struct StoryKind {
  // Used in SCOPED_TRACE so a failure names the story it came from.
  const char* name;
  std::function<std::unique_ptr<CStoryScreen>(CBoardServices&, const std::string&)> open;
  // The single screen the story is expected to switch to once it has been clicked through.
  const char* next;
};

// Built once as a function-local static; both screens are driven through the CStoryScreen base, so
// each test can loop over the two alike.
const std::vector<StoryKind>& BothStories() {
  static const std::vector<StoryKind> kinds = {
      {"start story",
       [](CBoardServices& services, const std::string& path) {
         return std::make_unique<CStoryBoard>(services, path);
       },
       "data/map.xml"},
      {"end story",
       [](CBoardServices& services, const std::string& path) {
         return std::make_unique<CEndStoryBoard>(services, path);
       },
       "data/hall_of_fame.xml"},
  };
  return kinds;
}

class StoryBoardTest : public ::testing::Test {
 protected:
  StoryBoardTest() {
    // Texts 11 to 13 are the captions named by ThreeCaptions. Text 99, named by that file's child
    // element, is left unset.
    services.texts[11] = u"The waterfall feeds the pools.";
    services.texts[12] = u"Guardians crept in at night and scattered every ball.";
    services.texts[13] = u"Will you help?";
    services.texts[83] = u"Click";
  }

  // A story file of that text under the temporary folder.
  std::string StoryFile(const std::string& xml) {
    // The counter gives every file in a test its own name, so a later StoryFile never overwrites
    // an earlier one.
    const std::string path = dir.File("story_" + std::to_string(++files) + ".xml");
    WriteTextFile(path, xml);
    return path;
  }
  std::string ThreeCaptions() {
    return StoryFile(R"(<story c1="11" c2="12" c3="13"><p text="99"/></story>)");
  }

  CStoryScreen& Open(const StoryKind& kind, const std::string& path) {
    // Assigning a new screen destroys the previous one, which is what stops a pen left running
    // mid-caption.
    board = kind.open(services, path);
    return *board;
  }
  CStoryBoard& OpenStart(const std::string& path) {
    // The typed reference is taken before the move, so CStoryBoard-only getters such as GetPanX
    // stay reachable while board owns the screen through its base.
    auto start = std::make_unique<CStoryBoard>(services, path);
    CStoryBoard& opened = *start;
    board = std::move(start);
    return opened;
  }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      board->Tick();
      // The options tick with the screen, as in the game.
      if (Quor::Dialog* options = services.FindDialog(kOptionsDialogId)) options->Tick();
    }
  }
  const CStoryCaptions& Captions() const { return board->GetCaptions(); }
  void TypeOut() {
    // The tick cap makes a caption that never completes fail the assertion instead of hanging the
    // test. The ASSERT returns only from this helper.
    for (int i = 0; i < kTickLimit && !Captions().IsComplete(); ++i) Ticks(1);
    ASSERT_TRUE(Captions().IsComplete());
  }
  void Click() { board->OnMouseDown(400, 300, 1); }
  // Ticks until the screen has asked for the next one.
  void TickUntilLeft() {
    // Stops at the first switch the screen asks for, or after kTickLimit ticks, so a screen that
    // never leaves shows up as an empty switches list.
    for (int i = 0; i < kTickLimit && services.switches.empty(); ++i) Ticks(1);
  }
  int PageSounds() const { return services.CountSoundFile(kPageSound); }

  TempDir dir;
  int files = 0;
  DialogTestServices services;
  std::unique_ptr<CStoryScreen> board;
};

}  // namespace

// Each of the three captions is typed out, then clicked: the click turns the page and plays the
// page sound, and the click after the last caption does so too while starting "to_game". Every
// later click must do nothing.
TEST_F(StoryBoardTest, ThreeCaptionsAreTypedAndTurnedAndTheClickAfterTheLastLeaves) {
  for (const StoryKind& kind : BothStories()) {
    SCOPED_TRACE(kind.name);
    services.switches.clear();
    services.soundFiles.clear();
    Open(kind, ThreeCaptions());
    ASSERT_EQ(Captions().GetCount(), 3) << "every root attribute is a caption, the child is not";
    for (int32_t caption = 0; caption < 3; ++caption) {
      EXPECT_EQ(Captions().GetIndex(), caption);
      TypeOut();
      Click();
      EXPECT_EQ(PageSounds(), caption + 1) << "every turn, the last too, is heard";
    }
    EXPECT_EQ(Captions().GetIndex(), 2) << "the last caption stays while the screen fades";
    EXPECT_EQ(board->GetPendingCommand(), "to_game");
    Click();
    EXPECT_EQ(PageSounds(), 3) << "clicks during the fade do nothing";
    TickUntilLeft();
    EXPECT_EQ(services.switches, std::vector<std::string>{kind.next});
    Ticks(50);
    EXPECT_EQ(services.switches.size(), 1u) << "the next screen is asked for once";
  }
}

TEST_F(StoryBoardTest, AClickWhileTypingCompletesTheCaptionAndStopsThePenAtOnce) {
  for (const StoryKind& kind : BothStories()) {
    SCOPED_TRACE(kind.name);
    services.penStarts = services.penStops = 0;
    services.soundFiles.clear();
    Open(kind, ThreeCaptions());
    // Caption 11 has 30 characters, which take 100 ticks to type, so after 20 ticks it is still
    // being typed.
    Ticks(20);
    ASSERT_TRUE(Captions().IsTyping());
    EXPECT_TRUE(Captions().IsPenRunning());
    EXPECT_EQ(services.penStarts, 1) << "the pen starts once for the caption";
    const size_t length = services.texts[11].size();
    EXPECT_LT(Captions().GetShownCharacters(), length);

    // A click on a caption still being typed shows all of it and stops the pen in the same call;
    // only a click on a complete caption turns the page.
    Click();
    EXPECT_EQ(Captions().GetIndex(), 0) << "the click completes, it does not turn";
    EXPECT_EQ(Captions().GetShownCharacters(), length);
    EXPECT_FALSE(Captions().IsPenRunning());
    EXPECT_EQ(services.penStops, 1) << "the pen stops with the click, not a tick later";
    EXPECT_EQ(PageSounds(), 0);

    Ticks(20);
    EXPECT_EQ(services.penStarts, 1) << "a complete caption writes nothing";
    Click();
    EXPECT_EQ(Captions().GetIndex(), 1);
    Ticks(20);
    EXPECT_EQ(services.penStarts, 2) << "the next caption is written with the pen again";
    // The screen is destroyed while caption 12 is being typed, which must stop the pen a second
    // time.
    board.reset();
    EXPECT_EQ(services.penStops, 2) << "a screen that goes mid-caption leaves no pen running";
  }
}

TEST_F(StoryBoardTest, CaptionsAreTypedAtThirtyCharactersASecond) {
  struct Case {
    size_t length;
    int typingTicks;
  };
  // Ticks to type a caption of n characters at 30 a second and 100 ticks a second: ceil(100 n /
  // 30). For example 31 characters take 103.3, rounded up to 104 ticks, and 1 character takes 4.
  const std::vector<Case> cases = {{30, 100}, {1, 4}, {31, 104}, {90, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    services.texts[21] = std::u16string(c.length, u'a');
    services.penStarts = services.penStops = 0;
    OpenStart(StoryFile(R"(<story a="21"/>)"));
    // One tick short of done, shown = length * (ticks − 1) / ticks in integer division. For 31
    // characters that is 31 * 103 / 104 = 30; for 1 character it is 1 * 3 / 4 = 0.
    Ticks(c.typingTicks - 1);
    EXPECT_TRUE(Captions().IsTyping());
    EXPECT_TRUE(Captions().IsPenRunning());
    EXPECT_EQ(Captions().GetShownCharacters(),
              c.length * static_cast<size_t>(c.typingTicks - 1) / static_cast<size_t>(c.typingTicks));
    EXPECT_EQ(Captions().GetHintAlpha(), 0.0f) << "no hint while the caption is typed";
    Ticks(1);
    EXPECT_TRUE(Captions().IsComplete());
    EXPECT_EQ(Captions().GetShownCharacters(), c.length);
    EXPECT_FALSE(Captions().IsPenRunning()) << "the pen stops on the tick the caption is complete";
    EXPECT_EQ(services.penStops, 1);
    // The hint is expected at 5 on the completing tick and at the full 255 a hundred ticks later.
    EXPECT_EQ(Captions().GetHintAlpha(), 5.0f) << "the hint fades in from then on";
    Ticks(100);
    EXPECT_EQ(Captions().GetHintAlpha(), 255.0f);
  }
}

TEST_F(StoryBoardTest, EachLaterPictureFadesInWithItsCaption) {
  // The first picture stays alone on the first caption; each later picture starts fading in when
  // its caption comes up, reaching 0.5 after 50 ticks and 1.0 after 100.
  CStoryBoard& start = OpenStart(ThreeCaptions());
  TypeOut();
  Ticks(100);
  EXPECT_EQ(start.GetSecondFade(), 0.0f) << "the first caption shows the first picture alone";
  Click();
  Ticks(50);
  EXPECT_NEAR(start.GetSecondFade(), 0.5f, 1e-6f) << "the second picture is in a second after its caption";
  EXPECT_EQ(start.GetThirdFade(), 0.0f);
  // Caption 12 has 53 characters, about 177 ticks of typing, and is still being typed here. This
  // click only completes it, so the third picture stays out until the next click.
  Click();
  Ticks(50);
  EXPECT_EQ(start.GetSecondFade(), 1.0f);
  Click();
  Ticks(100);
  EXPECT_EQ(start.GetThirdFade(), 1.0f);

  // A second screen is kept next to board and ticked directly. The 300 ticks type out caption 0;
  // the first click then turns to caption 1 and the second only completes it, leaving index 1.
  auto end = std::make_unique<CEndStoryBoard>(services, ThreeCaptions());
  for (int i = 0; i < 300; ++i) end->Tick();
  EXPECT_EQ(end->GetSecondFade(), 0.0f);
  end->OnMouseDown(0, 0, 1);
  end->OnMouseDown(0, 0, 1);
  ASSERT_EQ(end->GetCaptions().GetIndex(), 1);
  for (int i = 0; i < 100; ++i) end->Tick();
  EXPECT_EQ(end->GetSecondFade(), 1.0f) << "the end story's second picture comes with its second caption";
  EXPECT_NE(std::find(services.music.begin(), services.music.end(), CEndStoryBoard::kMelody),
            services.music.end())
      << "the end story is told over the win melody";
}

// The pan must never decrease and must end at kPanEnd within 6000 ticks.
TEST_F(StoryBoardTest, TheStartStoryPansAlongTheWaterfallAndStopsAtTheEnd) {
  CStoryBoard& start = OpenStart(ThreeCaptions());
  float previous = start.GetPanX();
  for (int i = 0; i < 6000; ++i) {
    Ticks(1);
    ASSERT_GE(start.GetPanX(), previous) << "the pan never goes back";
    previous = start.GetPanX();
  }
  EXPECT_EQ(start.GetPanX(), CStoryBoard::kPanEnd);
  for (int i = 0; i < 30; ++i) {
    // The check comes before each tick, so the screen has had 6000 + i ticks: a quarter of a frame
    // per tick, wrapping after frame 20. At i = 0 that is 1500 % 21 = frame 9.
    EXPECT_EQ(start.GetWaterfallFrame(), (6000 + i) * 25 / 100 % 21);
    Ticks(1);
  }
}

TEST_F(StoryBoardTest, EscapeOpensTheOptionsAndTheStoryWaitsUntilTheyAreGone) {
  Open(BothStories()[0], ThreeCaptions());
  Ticks(20);
  // Escape while typing opens the options in the menu variant and sets "start_options".
  board->OnKeyDown(kEscape);
  ASSERT_TRUE(services.IsDialogOpen(kOptionsDialogId));
  auto* options = dynamic_cast<COptionsDialog*>(services.FindDialog(kOptionsDialogId));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->GetVariant(), OptionsVariant::Menu);
  EXPECT_EQ(board->GetPendingCommand(), "start_options");

  const size_t shown = Captions().GetShownCharacters();
  Ticks(1);
  EXPECT_FALSE(Captions().IsPenRunning()) << "nothing is written while the options are open";
  // Clicks and a second Escape while the options are up must change neither the caption nor the
  // typing, nor open a second dialog.
  Click();
  Click();
  board->OnKeyDown(kEscape);
  // Long enough for the options to come in.
  Ticks(200);
  EXPECT_EQ(Captions().GetIndex(), 0) << "clicks wait for the options";
  EXPECT_EQ(Captions().GetShownCharacters(), shown) << "so does the typing";
  EXPECT_EQ(services.CountDialogs(), 1);
  Quor::JsonValue dump = Quor::JsonValue::MakeObject();
  board->DumpState(dump);
  EXPECT_GT(dump["dimAlpha"].AsNumber(), 0.0) << "the story darkens under the options";

  // Escape sent to the dialog itself closes it. The screen moves through "close_options" and back
  // to no command before the caption resumes.
  options->OnKeyDown(kEscape);
  Ticks(1);
  EXPECT_EQ(board->GetPendingCommand(), "close_options");
  Ticks(100);
  ASSERT_FALSE(services.IsDialogOpen(kOptionsDialogId));
  EXPECT_EQ(board->GetPendingCommand(), "");
  EXPECT_GT(Captions().GetShownCharacters(), shown) << "the caption goes on once they are gone";
  TypeOut();
  Click();
  EXPECT_EQ(Captions().GetIndex(), 1);
}

TEST_F(StoryBoardTest, EscapeOnTheWayOutDoesNotKeepTheScreen) {
  // A one-caption end story is clicked to "to_game" first, so Escape arrives only on the way out
  // and must not open the options.
  Open(BothStories()[1], StoryFile(R"(<story c1="13"/>)"));
  TypeOut();
  Click();
  ASSERT_EQ(board->GetPendingCommand(), "to_game");
  board->OnKeyDown(kEscape);
  EXPECT_FALSE(services.IsDialogOpen(kOptionsDialogId));
  TickUntilLeft();
  EXPECT_EQ(services.switches, std::vector<std::string>{"data/hall_of_fame.xml"});
}

TEST_F(StoryBoardTest, StoryFilesNameTheirCaptionsByEveryRootAttributeInOrder) {
  // Attributes are read in document order, not name order. z, a and m give 3, 1 and 2, the spaces
  // around 2 being accepted. "two", "4x" and the empty value give no id, and the child's k gives
  // none.
  const std::optional<CXmlElement> root =
      ParseXml(R"(<s z="3" a="1" m=" 2 " x="two" y="4x" w=""><c k="5"/></s>)");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(ReadStoryCaptionIds(*root), (std::vector<int32_t>{3, 1, 2}))
      << "only whole numbers name captions, children none";
  // A file that does not exist gives no ids.
  EXPECT_TRUE(ReadStoryCaptionIds(dir.File("missing.xml")).empty());
}

// However little a story file gives, the screen can be clicked through to where it leads.
TEST_F(StoryBoardTest, BadStoryFilesNeverKeepThePlayer) {
  std::string many = "<story";
  // A thousand root attributes c0 to c999 whose values cycle through 11, 12 and 13, all of which
  // have texts.
  for (int i = 0; i < 1000; ++i) many += " c" + std::to_string(i) + "=\"" + std::to_string(11 + i % 3) + "\"";
  many += "/>";
  struct Case {
    const char* name;
    std::string xml;
    int32_t captions;
  };
  const std::vector<Case> cases = {
      {"no file", "", 0},
      {"no attributes", "<story/>", 0},
      {"not XML", "<story c1=\"11\"", 0},
      {"words for ids", R"(<story c1="eleven" c2="12b"/>)", 0},
      {"unknown ids", R"(<story c1="999" c2="-4" c3="13"/>)", 1},
      {"a thousand captions", many, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.switches.clear();
    // An empty xml means no file is written, so the screen is pointed at a path that does not
    // exist.
    const std::string path = c.xml.empty() ? dir.File("absent.xml") : StoryFile(c.xml);
    for (const StoryKind& kind : BothStories()) {
      SCOPED_TRACE(kind.name);
      services.switches.clear();
      Open(kind, path);
      ASSERT_EQ(Captions().GetCount(), c.captions);
      // Two clicks a caption at most, a tick apart, and one to leave.
      for (int32_t click = 0; click <= 2 * c.captions && board->GetPendingCommand().empty(); ++click) {
        Ticks(1);
        Click();
      }
      EXPECT_EQ(board->GetPendingCommand(), "to_game");
      TickUntilLeft();
      EXPECT_EQ(services.switches, std::vector<std::string>{kind.next});
    }
  }
}

TEST_F(StoryBoardTest, AStoryWithoutCaptionsShowsItsHintAndLeavesAtTheFirstClick) {
  Open(BothStories()[0], StoryFile("<story/>"));
  // After 99 ticks the hint is still at 0 and after 109 it must be up: no captions still means a
  // hint after about a second.
  Ticks(99);
  EXPECT_EQ(Captions().GetHintAlpha(), 0.0f);
  Ticks(10);
  EXPECT_GT(Captions().GetHintAlpha(), 0.0f) << "the hint asks for the click after a second";
  EXPECT_EQ(services.penStarts, 0) << "nothing to write";
  Click();
  EXPECT_EQ(board->GetPendingCommand(), "to_game");
}

// The screen draws whatever of its pictures there are: none at all, or every one.
TEST_F(StoryBoardTest, PaintsWithMissingOrPresentPictures) {
  // Paints into an 800×600 memory image and counts pixels on row 415, from x 57 to 399, whose low
  // three bytes are non-zero. The top byte of each pixel is ignored.
  const auto paintCaptionArea = [this]() {
    Quor::MemoryImage screen(800, 600);
    Quor::Graphics g(&screen);
    board->Paint(g);
    int lit = 0;
    for (int32_t x = 57; x < 400; ++x) lit += (screen.GetPixel(x, 415) & 0xFFFFFFu) != 0 ? 1 : 0;
    return lit;
  };
  for (const StoryKind& kind : BothStories()) {
    SCOPED_TRACE(kind.name);
    Open(kind, ThreeCaptions());
    // The first round registers no pictures at all, so only the typed caption can light the row.
    EXPECT_EQ(paintCaptionArea(), 0) << "nothing typed yet";
    Ticks(30);
    EXPECT_GT(paintCaptionArea(), 0) << "the typed part of the caption shows under the pictures";
  }
  const std::string folder = "images/mainmenu/story_menuparts/";
  // Registers five pictures of three layers each plus the waterfall, curtain and dialog images,
  // under the names the screens ask for.
  for (int picture = 1; picture <= 5; ++picture) {
    for (int layer = 1; layer <= 3; ++layer) {
      services.AddPicture(
          folder + "stoty_pic_0" + std::to_string(picture) + "_layer_0" + std::to_string(layer), 682, 345);
    }
  }
  services.AddPicture(folder + "waterfall/waterfall_0000", 120, 164);
  services.AddPicture(folder + "stoty_pic_03_curtain", 256, 256);
  services.AddPicture(folder + "story_dialog", 800, 600);
  for (const StoryKind& kind : BothStories()) {
    SCOPED_TRACE(kind.name);
    Open(kind, ThreeCaptions());
    // This round expects nothing: every caption must paint with all pictures present. Two clicks
    // per caption complete it and turn it whether or not it was still being typed.
    for (int caption = 0; caption < 3; ++caption) {
      Ticks(40);
      paintCaptionArea();
      Click();
      Click();
    }
  }
}
