// Feeds arbitrary text to the game's XML reader: a damaged data file must not crash the game.

#include <cstdint>
#include <string_view>

#include "game/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseXml({reinterpret_cast<const char*>(data), size});
  return 0;
}
