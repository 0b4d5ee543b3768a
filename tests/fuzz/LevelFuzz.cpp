// Feeds arbitrary text to the level reader as every file of a level, on each difficulty and as a
// survival board, then steps through every survival step the files hold.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LevelReader.h"
#include "game/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the difficulty, so the variant files are read as well as the base file.
  const auto difficulty = static_cast<Difficulty>(data[0] % 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const CXmlSource source = [text](const std::string&) { return ParseXml(text); };
  CCarriedLevelValues carried;
  std::vector<std::string> warnings;
  CLevelDefinition level =
      ReadLevelDefinition("data/levels/level_3.xml", difficulty, source, carried, warnings);
  while (LoadNextSurvivalStep(level, carried)) {
  }
  return 0;
}
