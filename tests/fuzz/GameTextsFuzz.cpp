// Feeds arbitrary bytes to the game text table: a broken translation file must not crash the game.

#include <cstdint>

#include "game/app/GameTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CGameTexts texts;
  texts.LoadFromBytes({data, size});
  return 0;
}
