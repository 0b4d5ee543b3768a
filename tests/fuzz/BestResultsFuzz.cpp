// Feeds arbitrary bytes to the reader of the survival results ("best_results.dat").

#include <cstdint>
#include <string_view>

#include "game/players/detail/BestResultsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseBestResults({reinterpret_cast<const char*>(data), size});
  return 0;
}
