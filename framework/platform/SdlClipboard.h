#pragma once

#include <memory>

#include "framework/platform/Clipboard.h"

namespace Quor::Platform {

// The desktop's clipboard through SDL. It works while SDL's video runs (the SDL window system keeps
// it running); before that or after it, reads give nothing and writes fail.
std::unique_ptr<Clipboard> CreateSdlClipboard();

}  // namespace Quor::Platform
