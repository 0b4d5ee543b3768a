// Feeds arbitrary text to the game's XML reader within the limits of each of its readers: a damaged data
// file or players' store must not crash the game.

#include <cstdint>
#include <string_view>

#include "game/data/XmlDocument.h"
#include "game/players/detail/ProfilesXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParseXml(text, kDataFileLimits);
  ParseXml(text, kProfilesXmlLimits);
  return 0;
}
