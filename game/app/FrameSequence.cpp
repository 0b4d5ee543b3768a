/*
 * Turns a printf pattern and an inclusive number range into the pictures that load, skipping
 * failures.
 */
#include "game/app/FrameSequence.h"

#include <cstdio>

std::vector<Quor::DDImage*> LoadFrameSequence(const ImageGetter& getImage, const char* pattern, int32_t first,
                                              int32_t last) {
  std::vector<Quor::DDImage*> frames;
  char path[256];
  for (int32_t frame = first; frame <= last; ++frame) {
    // With "%.4d", frame 7 prints as 0007.
    std::snprintf(path, sizeof path, pattern, static_cast<int>(frame));
    if (Quor::DDImage* image = getImage(path)) frames.push_back(image);
  }
  return frames;
}
