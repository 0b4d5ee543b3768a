/*
 * Checks that LoadFrameSequence prints each frame number from first to last, inclusive, into the
 * printf-style pattern, asks the getter once per path in order, and leaves out frames the getter
 * returns null for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "game/app/FrameSequence.h"

TEST(FrameSequenceTest, FrameSequencesPrintFourDigitsAndSkipMissingFrames) {
  Quor::DDImage picture;
  std::vector<std::string> asked;
  // Every picture exists except frame 10.
  const ImageGetter images = [&](const std::string& path) -> Quor::DDImage* {
    asked.push_back(path);
    return path == "images/fx/f_0010" ? nullptr : &picture;
  };
  // %.4d pads 8 to "0008"; the range 8..11 asks four paths, and three pictures are kept because
  // frame 10 is null.
  const std::vector<Quor::DDImage*> frames = LoadFrameSequence(images, "images/fx/f_%.4d", 8, 11);
  EXPECT_EQ(asked, (std::vector<std::string>{"images/fx/f_0008", "images/fx/f_0009", "images/fx/f_0010",
                                             "images/fx/f_0011"}));
  EXPECT_EQ(frames, (std::vector<Quor::DDImage*>{&picture, &picture, &picture}));
}
