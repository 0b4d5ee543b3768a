#pragma once

#include <cstdint>
#include <string>

namespace Quor {

// Saves width x height pixels (32-bit ARGB words, straight alpha, rows top first) as an 8-bit RGBA
// PNG file. The file is written under a temporary name and then renamed over `path`, so a failed or
// interrupted write never leaves a broken file nor destroys the previous one. False with errorText
// saying why on failure.
bool WritePng(const std::string& path, const uint32_t* argb, int32_t width, int32_t height,
              std::string& errorText);

}  // namespace Quor
