#pragma once

#include <memory>

#include "framework/graphics/Font.h"

namespace Quor {

// The font controls draw their labels with when nobody gave them one: a small pixel font compiled
// into the program (printable ASCII, 5 by 7 pixel glyphs with descenders, 6 pixels per character),
// so a control without a font still shows its text. It has one size; every copy shares its glyphs.
std::unique_ptr<Font> CreateFallbackFont();

// The font in the slot, after putting the fallback font there when the slot was empty.
Font& FontOrFallback(std::unique_ptr<Font>& slot);

}  // namespace Quor
