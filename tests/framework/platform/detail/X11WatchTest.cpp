// Google Test first: Xlib's macros (None among them) must not reach its templates.
#include <gtest/gtest.h>
#include <X11/X.h>

#include "framework/platform/detail/X11Watch.h"

namespace Quor::Platform::X11Watch {
namespace {

// Each case pairs an X error code and the resource it names with the watched window. Only
// BadWindow or BadDrawable that names that very window counts as gone. A watched value of 0 stands
// for no window watched yet, so even a matching BadWindow then gives false.
TEST(X11WatchTest, OnlyAMissingWatchedWindowCountsAsGone) {
  constexpr unsigned long kOurs = 0x200008;
  const struct {
    const char* name;
    int errorCode;
    unsigned long resource;
    unsigned long watched;
    bool gone;
  } cases[] = {
      {"our window is unknown to the server", BadWindow, kOurs, kOurs, true},
      {"drawing into our window failed for want of it", BadDrawable, kOurs, kOurs, true},
      {"another window is gone", BadWindow, 0x400001, kOurs, false},
      {"a wrong request about our window", BadMatch, kOurs, kOurs, false},
      {"no window watched yet", BadWindow, kOurs, 0, false},
  };
  for (const auto& c : cases) {
    // Streaming c.name labels any failure with the case it came from.
    EXPECT_EQ(MeansWindowGone(c.errorCode, c.resource, c.watched), c.gone) << c.name;
  }
}

}  // namespace
}  // namespace Quor::Platform::X11Watch
