/*
 * Checks that LoadBook fills the global spell and award lists from the Spells and Awards sections
 * of a book file, taking each entry's header and text by id from the game texts and its icon from
 * the image getter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/graphics/DDImage.h"
#include "game/app/GameTexts.h"
#include "game/app/SpellBook.h"
#include "tests/framework/platform/TempDir.h"

namespace {

using Quor::Platform::Testing::TempDir;
using Quor::Platform::Testing::WriteTextFile;

class SpellBookTest : public ::testing::Test {
 protected:
  // The book lists are globals, so each test starts and ends with them empty.
  void SetUp() override { ClearBook(); }
  void TearDown() override { ClearBook(); }
  static void ClearBook() {
    gBookSpells.clear();
    gBookAwards.clear();
  }

  // Every picture exists except those named "missing".
  ImageGetter images = [this](const std::string& path) -> Quor::DDImage* {
    return path == "missing" ? nullptr : &picture;
  };
  Quor::DDImage picture;
  TempDir folder;
};

}  // namespace

TEST_F(SpellBookTest, BookEntriesTakeTheirTextsAndIconsBySection) {
  CGameTexts texts;
  // Raw UTF-16 with a leading byte-order mark; the byte count is twice the length in units.
  const std::u16string table = u"\uFEFF10 Slow motion\r\n11 Time runs at half speed.\r\n12 First award\r\n";
  texts.LoadFromBytes({reinterpret_cast<const uint8_t*>(table.data()), table.size() * 2});
  WriteTextFile(folder.File("book.xml"), R"(<book>
    <Awards><a icon="images/award" header="12" text="99"/></Awards>
    <Spells><s icon="images/slowmo" header="10" text="11"/><t icon="missing" header="x" text="10"/></Spells>
  </book>)");
  // Entries keep their order within a section. The second spell's header "x" reads as id 0 and its
  // icon resolves to null, yet the entry is kept. Award text 99 has no line, so that text is
  // empty.
  LoadBook(folder.File("book.xml"), images, texts);
  ASSERT_EQ(gBookSpells.size(), 2u);
  EXPECT_EQ(gBookSpells[0].header, u"Slow motion");
  EXPECT_EQ(gBookSpells[0].text, u"Time runs at half speed.");
  EXPECT_EQ(gBookSpells[0].icon, &picture);
  EXPECT_EQ(gBookSpells[1].icon, nullptr);
  EXPECT_EQ(gBookSpells[1].header, u"") << "an unreadable id is text 0, which no table has";
  ASSERT_EQ(gBookAwards.size(), 1u);
  EXPECT_EQ(gBookAwards[0].header, u"First award");
  EXPECT_EQ(gBookAwards[0].text, u"");
}
