#include "tools/datakit/core/Generator.h"

#include "tools/datakit/fonts/FontKit.h"
#include "tools/datakit/texts/GameTexts.h"

namespace Datakit {

void GenerateKit(Kit& kit) {
  GameTexts texts;
  texts.Write(kit);
  AddFonts(kit, texts.Characters());
  kit.CheckCrossRules();
}

}  // namespace Datakit
