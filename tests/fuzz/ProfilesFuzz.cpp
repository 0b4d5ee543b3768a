// Feeds arbitrary text to the reader of the players' progress ("profiles.xml"): a damaged store must
// not crash the game.

#include <cstdint>
#include <string_view>

#include "game/players/detail/ProfilesXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseProfilesXml({reinterpret_cast<const char*>(data), size});
  return 0;
}
