// The spell book against fake services: leafing, the tabs and the closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/widgets/ButtonWidget.h"
#include "game/app/DialogIds.h"
#include "game/dialogs/BookDialog.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

// The sound each page turn plays. Counting it tells a real turn from a refused press.
constexpr const char* kLeafSound = "sounds/interface/023_spell_book_list";

// Builds count entries whose headers are the prefix followed by one character, u'0' plus the
// index. Only counts up to ten give plain digits.
std::vector<CBookEntry> Entries(const std::u16string& prefix, int count) {
  std::vector<CBookEntry> entries;
  for (int index = 0; index < count; ++index) {
    entries.push_back({"", nullptr, prefix + static_cast<char16_t>(u'0' + index), u""});
  }
  return entries;
}

class BookDialogTest : public ::testing::Test {
 protected:
  // Builds a book from the two lists and registers it under the book's id. It then ticks the book
  // until it is live, for at most a thousand ticks, so every test starts with presses accepted.
  // The close callback only counts its calls.
  CBookDialog& Open(int spells, int elements) {
    auto book = std::make_unique<CBookDialog>(services, Entries(u"spell ", spells), Entries(u"element ", elements),
                                              [this] { ++closedCalls; });
    CBookDialog& opened = *book;
    services.AddDialog(kBookDialogId, std::move(book));
    for (int tick = 0; tick < 1000 && opened.GetPhase() != CFadingDialog::Phase::Live; ++tick) opened.Tick();
    EXPECT_EQ(opened.GetPhase(), CFadingDialog::Phase::Live);
    return opened;
  }

  // Counts page turns among all the sound files the services were asked to play.
  int CountLeafSounds() const {
    return static_cast<int>(std::count(services.soundFiles.begin(), services.soundFiles.end(), kLeafSound));
  }

  // Shows a missing entry as "-", so an empty side of a spread compares as a string and is never
  // dereferenced.
  static std::u16string HeaderOf(const CBookEntry* entry) { return entry != nullptr ? entry->header : u"-"; }

  FakeBoardServices services;
  int closedCalls = 0;
};

}  // namespace

// With three spells the spreads start at pages 0 and 2, because the right arrow moves the page by
// two. Page 2 holds spell 2 on the left and nothing on the right.
TEST_F(BookDialogTest, TheLastSpreadOfAnOddListShowsOnlyItsLeftEntryAndTheRightArrowStopsThere) {
  CBookDialog& book = Open(3, 0);
  EXPECT_EQ(HeaderOf(book.LeftEntry()), u"spell 0");
  EXPECT_EQ(HeaderOf(book.RightEntry()), u"spell 1");

  book.ButtonReleased(CBookDialog::kRightArrowId);
  EXPECT_EQ(book.GetPage(), 2);
  EXPECT_EQ(HeaderOf(book.LeftEntry()), u"spell 2");
  EXPECT_EQ(book.RightEntry(), nullptr);

  // A press on the last spread neither turns the page nor plays the sound, which is why the count
  // stays at one.
  book.ButtonReleased(CBookDialog::kRightArrowId);
  EXPECT_EQ(book.GetPage(), 2) << "nothing follows the last spread";
  EXPECT_EQ(CountLeafSounds(), 1);

  // The arrows follow over a second: the right one goes out of reach, the left one comes in.
  for (int tick = 0; tick < 110; ++tick) book.Tick();
  // The buttons are read only after the ticks, because the arrows' shown and disabled state
  // follows the page with a delay.
  const Quor::ButtonWidget* right = book.FindButton(CBookDialog::kRightArrowId);
  const Quor::ButtonWidget* left = book.FindButton(CBookDialog::kLeftArrowId);
  EXPECT_FALSE(right->shown);
  EXPECT_TRUE(left->shown && !left->disabled);

  // From page 2 the first left press turns back to page 0 with a sound. The second is refused at
  // the first spread, so the sounds total two.
  book.ButtonReleased(CBookDialog::kLeftArrowId);
  book.ButtonReleased(CBookDialog::kLeftArrowId);
  EXPECT_EQ(book.GetPage(), 0) << "never before the first spread";
  EXPECT_EQ(CountLeafSounds(), 2);
}

TEST_F(BookDialogTest, EachTabKeepsItsOwnPlaceAndItsBookmarkStandsUpWhileItShows) {
  CBookDialog& book = Open(4, 2);
  book.ButtonReleased(CBookDialog::kRightArrowId);
  ASSERT_EQ(book.GetPage(), 2);

  // Switching tab opens that tab at its own remembered page, 0 for a tab never visited.
  book.ButtonReleased(CBookDialog::kElementsMarkId);
  EXPECT_EQ(book.GetTab(), "elements");
  EXPECT_EQ(book.GetPage(), 0);
  EXPECT_EQ(HeaderOf(book.LeftEntry()), u"element 0");
  EXPECT_EQ(book.GetFacts().value, 0.0);
  // After 60 ticks the marks have settled. The showing tab's mark stands at y 0 and is disabled;
  // the other rests at kMarkTuckedIn and can be pressed.
  for (int tick = 0; tick < 60; ++tick) book.Tick();
  const Quor::ButtonWidget* spells = book.FindButton(CBookDialog::kSpellsMarkId);
  const Quor::ButtonWidget* elements = book.FindButton(CBookDialog::kElementsMarkId);
  EXPECT_EQ(elements->y, 0);
  EXPECT_TRUE(elements->disabled);
  EXPECT_EQ(spells->y, static_cast<int32_t>(CBookDialog::kMarkTuckedIn));
  EXPECT_FALSE(spells->disabled);

  book.ButtonReleased(CBookDialog::kSpellsMarkId);
  EXPECT_EQ(book.GetPage(), 2) << "the spells open where they were left";
  EXPECT_EQ(HeaderOf(book.LeftEntry()), u"spell 2");
}

TEST_F(BookDialogTest, TheCloseBookmarkSinksThenTheBookFadesAndTellsItsBoardOnce) {
  CBookDialog& book = Open(4, 0);
  // Once the close mark is pressed, the arrow press is ignored, so the page stays at 0.
  book.ButtonReleased(CBookDialog::kCloseMarkId);
  book.ButtonReleased(CBookDialog::kRightArrowId);
  EXPECT_EQ(book.GetPage(), 0) << "a closing book takes no more presses";

  // Counts the ticks the book stays live while the mark sinks. The close callback must not have
  // run yet.
  int ticks = 0;
  while (book.GetPhase() == CFadingDialog::Phase::Live && ticks < 1000) {
    book.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 29) << "the mark sinks past 14 pixels at half a pixel a tick";
  EXPECT_EQ(closedCalls, 0);
  // The fade then runs until the services no longer hold the book, and only then is the callback
  // called, exactly once.
  while (services.IsDialogOpen(kBookDialogId) && ticks < 1000) {
    book.Tick();
    ++ticks;
  }
  EXPECT_EQ(closedCalls, 1);
}
