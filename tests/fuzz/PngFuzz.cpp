// Feeds arbitrary bytes to the PNG decoder: it must neither crash nor return an inconsistent picture.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/files/ImageDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string whyNot;
  const std::unique_ptr<Quor::DecodedImage> image = Quor::DecodePng({data, size}, whyNot);
  if (!image) {
    // A refusal always says why.
    if (whyNot.empty()) std::abort();
    return 0;
  }
  if (!Quor::IsAcceptedImageSize(image->width, image->height) ||
      image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height)) {
    std::abort();
  }
  return 0;
}
