/*
 * Tests the credits dialog against fake services: reading a text file's lines in UTF-8 or UTF-16,
 * the roll that lifts the lines and starts them again from below, closing through OK, and speed
 * with a very long list. The fixture writes each case's bytes into a scratch folder. Before the
 * roll is measured, it ticks each dialog through its hold and fade-in.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/dialogs/CreditsDialog.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"

namespace {

using Quor::Platform::Testing::TempDir;
using Lines = std::vector<std::u16string>;

class CreditsDialogTest : public ::testing::Test {
 protected:
  // The dialog's background is given a picture of the screen's size, so the lookup through the
  // services finds it.
  CreditsDialogTest() { services.AddPicture(CCreditsDialog::kBackground, 800, 600); }

  // Writes the bytes unchanged to credits.txt in the scratch folder, over the previous case's
  // file, and returns the path.
  std::string Write(const std::string& bytes) {
    const std::string path = dir.File("credits.txt");
    Quor::Platform::Testing::WriteTextFile(path, bytes);
    return path;
  }
  // Ticks the dialog past its hold and fade-in, then `more` ticks of rolling.
  static void Roll(CCreditsDialog& dialog, int32_t more) {
    for (int32_t tick = 0; tick < CFadingDialog::kHoldTicks + CFadingDialog::kFadeTicks + more; ++tick) dialog.Tick();
  }

  TempDir dir;
  DialogTestServices services;
};

}  // namespace

TEST_F(CreditsDialogTest, ReadsEveryLineOfTheFileInItsEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  // A UTF-16 little-endian file: the FF FE mark, then "A", a newline, a newline and "B", two bytes
  // a character. The explicit lengths keep the zero bytes, which a plain literal would cut short.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("A\0\n\0\n\0B\0", 8);
  const std::vector<Case> cases = {
      {"utf-8 with a mark, empty lines kept", "\xEF\xBB\xBFZundo\r\n\r\nThe Zundo team\n", {u"Zundo", u"", u"The Zundo team"}},
      {"last line without a break", "\xEF\xBB\xBF" "one\ntwo", {u"one", u"two"}},
      {"utf-16 with a mark", utf16, {u"A", u"", u"B"}},
      {"empty file", "", {}},
  };
  // Each case writes its own file. A CRLF counts as one break, and an empty line stays as an empty
  // entry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CCreditsDialog::ReadLines(Write(c.bytes)), c.lines);
  }
  // A file that does not exist gives no lines rather than a failure.
  EXPECT_EQ(CCreditsDialog::ReadLines(dir.File("missing.txt")), Lines{});
}

// An empty list still rolls for 5000 ticks, paints and closes. A second OK brings no second reply.
TEST_F(CreditsDialogTest, WithoutLinesTheDialogStillRollsPaintsAndCloses) {
  std::vector<std::string> replies;
  CCreditsDialog dialog(services, {}, [&replies](const std::string& reply) { replies.push_back(reply); });
  Roll(dialog, 5000);
  Quor::MemoryImage screen(800, 600);
  Quor::Graphics g(&screen);
  dialog.Paint(g);
  dialog.ButtonReleased(CCreditsDialog::kOkButtonId);
  dialog.ButtonReleased(CCreditsDialog::kOkButtonId);
  EXPECT_EQ(replies, std::vector<std::string>{CCreditsDialog::kCloseReply}) << "one answer however often OK is hit";
}

TEST_F(CreditsDialogTest, TheLinesRiseAndComeRoundAgainFromTheBottom) {
  CCreditsDialog dialog(services, Lines{u"a", u"b", u"c"}, {});
  Roll(dialog, 0);
  // Right after the fade-in no rolling tick has run yet, so the scroll still equals kStartScroll.
  EXPECT_FLOAT_EQ(dialog.GetScroll(), CCreditsDialog::kStartScroll);
  for (int tick = 0; tick < 100; ++tick) dialog.Tick();
  // A hundred ticks lower the scroll by one line, so each tick moves it a hundredth of a line.
  EXPECT_NEAR(dialog.GetScroll(), CCreditsDialog::kStartScroll - 1.0f, 0.02f);
  // The last line (2) leaves the top once (scroll + 2) * 25 < -5; then the roll starts again below.
  float lowest = dialog.GetScroll();
  for (int tick = 0; tick < 3000; ++tick) {
    dialog.Tick();
    lowest = std::min(lowest, dialog.GetScroll());
  }
  // The last line has index 2 and lines are 25 pixels apart. At s = -2.2, (s + 2) * 25 is exactly
  // -5, so the roll restarts just below -2.2. The lowest scroll seen in 3000 ticks therefore sits
  // at -2.2, within a step.
  EXPECT_GT(lowest, -2.2f - 0.02f);
  EXPECT_LT(lowest, -2.2f + 0.02f);
}

TEST_F(CreditsDialogTest, AHundredThousandLinesReadAndPaintQuickly) {
  std::string text = "\xEF\xBB\xBF";
  // Each line is "Line " and its number, under a UTF-8 mark, so the file reads back as exactly
  // 100000 lines.
  for (int i = 0; i < 100000; ++i) text += "Line " + std::to_string(i) + "\n";
  // The two-second limit covers reading, building the dialog, the fade and a hundred ticked and
  // painted frames.
  const auto start = std::chrono::steady_clock::now();
  Lines lines = CCreditsDialog::ReadLines(Write(text));
  ASSERT_EQ(lines.size(), 100000u);
  CCreditsDialog dialog(services, std::move(lines), {});
  Roll(dialog, 0);
  Quor::MemoryImage screen(800, 600);
  Quor::Graphics g(&screen);
  for (int frame = 0; frame < 100; ++frame) {
    dialog.Tick();
    dialog.Paint(g);
  }
  // VisibleLines gives the half-open range of line indices painted in the last frame.
  const auto [first, end] = dialog.VisibleLines();
  EXPECT_LE(end - first, 25u) << "only the lines in the window are drawn";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}
