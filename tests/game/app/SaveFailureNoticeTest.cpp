/*
 * Checks that CSaveFailureNotice writes a save_failed trace event and a stderr line for each
 * failed file in a report. TakePlayerMessage yields true once, after the first reports that hold
 * failures, and false after that.
 */
#include <gtest/gtest.h>

#include "framework/app/automation/Trace.h"
#include "game/app/SaveFailureNotice.h"
#include "tests/framework/platform/TempDir.h"

using Quor::Platform::Testing::ReadTextFile;
using Quor::Platform::Testing::TempDir;

namespace {

// Counts overlapping matches too, since each search resumes one character after the last match.
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

// A full disk fails every save of a level's win: each failure is recorded, the player is told once.
TEST(SaveFailureNoticeTest, EveryFailureIsRecordedAndThePlayerIsToldOnce) {
  TempDir dir;
  std::string errorText;
  ASSERT_TRUE(Quor::Trace::Open(dir.File("trace.jsonl"), errorText)) << errorText;
  CSaveFailureNotice notice;
  EXPECT_FALSE(notice.TakePlayerMessage()) << "nothing failed yet";
  // An empty report stands for a save that succeeded and leaves no message to take.
  notice.Report({});
  EXPECT_FALSE(notice.TakePlayerMessage()) << "a save that succeeded";

  ::testing::internal::CaptureStderr();
  notice.Report({{"/home/ann/.local/share/Zundo/profiles.xml", "cannot write: No space left on device"},
                 {"/home/ann/.local/share/Zundo/best_results.dat", "cannot write: No space left on device"}});
  notice.Report({{"/home/ann/.local/share/Zundo/profiles.xml", "cannot write: No space left on device"}});
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  // The two failing reports before this point yield a single message.
  EXPECT_TRUE(notice.TakePlayerMessage());
  notice.Report({{"/home/ann/.local/share/Zundo/profiles.names", "cannot write: Read-only file system"}});
  EXPECT_FALSE(notice.TakePlayerMessage()) << "once in the run";
  Quor::Trace::Close();

  const std::string trace = ReadTextFile(dir.File("trace.jsonl"));
  // Three failed files in the first two reports plus the read-only one make four trace events,
  // while stderr saw only the first three.
  EXPECT_EQ(CountOf(trace, "\"event\":\"save_failed\""), 4) << trace;
  EXPECT_NE(trace.find("\"event\":\"save_failed\",\"file\":\"/home/ann/.local/share/Zundo/best_results.dat\","
                       "\"reason\":\"cannot write: No space left on device\""),
            std::string::npos)
      << trace;
  EXPECT_EQ(CountOf(stderrText, "progress not saved to "), 3) << stderrText;
  EXPECT_NE(
      stderrText.find("/home/ann/.local/share/Zundo/profiles.xml: cannot write: No space left on device"),
      std::string::npos)
      << stderrText;
}
