// Feeds arbitrary bytes to the reader of the players' names ("profiles.names").

#include <cstdint>
#include <string_view>

#include "game/players/detail/ProfileNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseProfileNames({reinterpret_cast<const char*>(data), size});
  return 0;
}
