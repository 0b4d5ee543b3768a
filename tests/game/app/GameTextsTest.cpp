/*
 * Checks that CGameTexts reads lines of "number text" from UTF-16 little- or big-endian, UTF-16
 * without a mark, or UTF-8 with a mark. It keeps numbered lines and skips blanks, comments, ids of
 * 0 or below, and lines with no text. Load reads only a loose file, never one packed in an
 * archive, and a failed Load leaves the table empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/Utf.h"
#include "game/app/GameTexts.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/framework/platform/TempDir.h"

namespace {

enum class Mark { kNone, kUtf16Little, kUtf16Big, kUtf8 };

// The text as a file would hold it.
std::string Encode(const std::u16string& text, Mark mark) {
  // UTF-8 is the byte-order mark plus the converted text; every other mark writes each 16-bit unit
  // as two bytes.
  if (mark == Mark::kUtf8) return "\xEF\xBB\xBF" + Quor::ToUtf8(text);
  std::string bytes = mark == Mark::kUtf16Little ? "\xFF\xFE" : mark == Mark::kUtf16Big ? "\xFE\xFF" : "";
  for (const char16_t c : text) {
    const char low = static_cast<char>(c & 0xFF);
    const char high = static_cast<char>(c >> 8);
    // Big-endian puts the high byte first; kNone has no mark but keeps little-endian order, e.g.
    // u'A' (0x0041) becomes 0x41 0x00.
    bytes += mark == Mark::kUtf16Big ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

CGameTexts TableOf(const std::string& bytes) {
  CGameTexts texts;
  texts.LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return texts;
}

// Lines cover id 0, a negative id, a line starting with letters, a leading space, an id with no
// text, a repeated id 7, an escaped \n, a tab, digits running into letters, an id beyond int32,
// and a last line with no line break.
const std::u16string kTable =
    u"42 Hello world\r\n"
    u"43  starts with a space\r\n"
    u"\r\n"
    u"# a comment\r\n"
    u"0 id zero\r\n"
    u"-3 negative\r\n"
    u"abc 5\r\n"
    u" 6 leading space\r\n"
    u"44\r\n"
    u"7 first\r\n"
    u"45 two\\nlines\r\n"
    u"46 a\tb\r\n"
    u"47 \u0417\u0443\u043d\u0434\u043e\r\n"
    u"7 second\r\n"
    u"48abc digits then letters\r\n"
    u"99999999999 too big\r\n"
    u"49 last line without a line feed";

TEST(GameTexts, ReadsNumberedLinesAndSkipsTheRest) {
  const CGameTexts texts = TableOf(Encode(kTable, Mark::kUtf16Little));
  // The later 7 replaces the earlier one; one space after the id is dropped and a second is kept;
  // "\\n" becomes a line break; the tab becomes four spaces; "48abc" keeps id 48 and drops the
  // letters joined to it; 99999999999 is held at 2147483647.
  const std::pair<int32_t, std::u16string> expected[] = {
      {42, u"Hello world"},
      {43, u" starts with a space"},
      {7, u"second"},
      {45, u"two\nlines"},
      {46, u"a    b"},
      {47, u"\u0417\u0443\u043d\u0434\u043e"},
      {48, u"digits then letters"},
      {2147483647, u"too big"},
      {49, u"last line without a line feed"},
  };
  for (const auto& [id, text] : expected) {
    EXPECT_TRUE(texts.HasText(id)) << id;
    EXPECT_EQ(Quor::ToUtf8(texts.GetText(id)), Quor::ToUtf8(text)) << id;
  }
  // 0 and -3 are rejected ids, 5 comes from a line starting with letters, 6 from one with a
  // leading space, 44 has no text, and 1000 never appears.
  for (const int32_t missing : {0, -3, 5, 6, 44, 1000}) {
    EXPECT_FALSE(texts.HasText(missing)) << missing;
    EXPECT_TRUE(texts.GetText(missing).empty()) << missing;
  }
}

TEST(GameTexts, ReadsEveryEncodingOfTheFile) {
  for (const Mark mark : {Mark::kNone, Mark::kUtf16Little, Mark::kUtf16Big, Mark::kUtf8}) {
    SCOPED_TRACE(static_cast<int>(mark));
    const CGameTexts texts = TableOf(Encode(kTable, mark));
    EXPECT_EQ(Quor::ToUtf8(texts.GetText(42)), "Hello world");
    EXPECT_EQ(Quor::ToUtf8(texts.GetText(47)), "\u0417\u0443\u043d\u0434\u043e");
  }
  // Bytes that are no table at all leave it empty without harm.
  EXPECT_FALSE(TableOf(std::string("\x01\xD8\x02", 3)).HasText(1));
}

TEST(GameTexts, LoadsTheFileAndWithoutItTheTableIsEmpty) {
  const Quor::Platform::Testing::TempDir folder;
  Quor::Platform::Testing::WriteTextFile(folder.File("gametexts.txt"), Encode(u"1 Zundo\r\n", Mark::kNone));
  CGameTexts texts;
  ASSERT_TRUE(texts.Load(folder.File("gametexts.txt")));
  EXPECT_EQ(Quor::ToUtf8(texts.GetText(1)), "Zundo");
  // The failed load also drops the text loaded just before it, as the next check shows.
  EXPECT_FALSE(texts.Load(folder.File("missing.txt")));
  EXPECT_FALSE(texts.HasText(1));
}

// The table is always a loose file, so that a translation replaces one file; a packed one is not read.
TEST(GameTexts, TheTableIsReadFromARealFileNeverFromTheArchive) {
  const Quor::Testing::TempFolder folder;
  const std::unique_ptr<Quor::PakInterface> layer = Quor::Testing::LayerWithArchive(
      folder, {{CGameTexts::kDefaultPath, Encode(u"1 Packed\n", Mark::kNone)}});
  const Quor::ScopedPakInterface published(layer.get());
  CGameTexts texts;
  EXPECT_FALSE(texts.Load());
  EXPECT_FALSE(texts.HasText(1));
  // A loose copy at the same default path makes the same call succeed, and its text is the one
  // read.
  folder.Write(CGameTexts::kDefaultPath, Encode(u"1 Loose\n", Mark::kNone));
  ASSERT_TRUE(texts.Load());
  EXPECT_EQ(Quor::ToUtf8(texts.GetText(1)), "Loose");
}

}  // namespace
