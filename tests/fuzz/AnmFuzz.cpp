// Feeds arbitrary text to the ".anm" reader: it must neither crash nor refuse a file without saying why.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "render/animation/AnimationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string whyNot;
  const auto animation = Quor::ParseAnimation({reinterpret_cast<const char*>(data), size}, &whyNot);
  if (!animation && whyNot.empty()) std::abort();
  return 0;
}
