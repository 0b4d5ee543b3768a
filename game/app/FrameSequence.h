#pragma once

#include <cstdint>
#include <vector>

#include "game/app/ImageGetter.h"

// The pictures of a numbered sequence: pattern printed with each number from first to last; the
// pictures that load, in order.
std::vector<Quor::DDImage*> LoadFrameSequence(const ImageGetter& getImage, const char* pattern, int32_t first,
                                              int32_t last);
