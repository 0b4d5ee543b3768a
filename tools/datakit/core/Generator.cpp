#include "tools/datakit/core/Generator.h"

#include "tools/datakit/art/Art.h"
#include "tools/datakit/data/GameData.h"
#include "tools/datakit/fonts/FontKit.h"
#include "tools/datakit/levels/LevelFiles.h"
#include "tools/datakit/render/AnimationKit.h"
#include "tools/datakit/render/ParticleKit.h"
#include "tools/datakit/sound/SoundKit.h"
#include "tools/datakit/texts/GameTexts.h"

namespace Datakit {

void GenerateKit(Kit& kit) {
  // The data files add their texts to the table, and the fonts cover whatever the texts use, so the
  // order is: data, texts, fonts; pictures and sounds depend on none of them.
  GameTexts texts;
  AddLevels(kit, texts);
  AddGameData(kit, texts);
  texts.Write(kit);
  AddFonts(kit, texts.Characters());
  AddGameplayArt(kit);
  AddEffectArt(kit);
  AddFieldArt(kit);
  AddMenuArt(kit);
  AddMapStoryArt(kit);
  AddBossArt(kit);
  AddParticles(kit);
  AddAnimations(kit);
  AddSounds(kit);
  AddMusic(kit);
  kit.CheckCrossRules();
}

}  // namespace Datakit
