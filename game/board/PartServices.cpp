/*
 * Builds each board part's service record from the one CBoardServices held by reference. Every
 * getter returns fresh std::function wrappers whose lambdas capture that reference, so the records
 * work only while the board's services live. Settings, effect frames, carried values and fonts go
 * in as pointers read at the moment of the call. Images, sound files, numbered sounds, texts and
 * random floats come from the same small wrappers, so each record reaches the same game calls.
 */
#include "game/board/PartServices.h"

#include "game/data/GameSettings.h"

ImageGetter CPartServices::Images() const {
  return [&game = services](const std::string& path) { return game.GetImage(path); };
}

std::function<void(const std::string& path)> CPartServices::SoundFiles() const {
  return [&game = services](const std::string& path) { game.PlaySoundFile(path); };
}

RandomDraw CPartServices::Random() const {
  return [&game = services](int32_t n) { return game.Rand(n); };
}

std::function<float(float limit)> CPartServices::RandomFloat() const {
  return [&game = services](float limit) { return game.RandFloat(limit); };
}

std::function<void(int32_t id)> CPartServices::NumberedSounds() const {
  return [&game = services](int32_t id) { game.PlaySound(id); };
}

std::function<std::u16string(int32_t id)> CPartServices::Texts() const {
  return [&game = services](int32_t id) { return game.GetText(id); };
}

CFieldServices CPartServices::Field() const {
  CFieldServices field;
  field.settings = &services.GetSettings();
  field.images = Images();
  field.randomFloat = RandomFloat();
  field.carried = &services.GetCarriedValues();
  field.playSound = NumberedSounds();
  // The two ice-damage sounds have no wrapper of their own, so they are bound here directly to the
  // services.
  field.playNextIceDamage = [&game = services] { game.PlayNextIceDamage(); };
  field.playRandomIceDamage = [&game = services] { game.PlayRandomIceDamage(); };
  return field;
}

CBallServices CPartServices::Balls(Quor::ParticleManager& particles) const {
  CBallServices balls;
  balls.images = Images();
  balls.effectFrames = &services.GetEffectFrames();
  balls.randomFloat = RandomFloat();
  balls.carried = &services.GetCarriedValues();
  // Fonts() is read once into a local, so both ball fonts come from the same set.
  const CGameFonts fonts = services.Fonts();
  balls.snowFont = fonts.snow;
  balls.fogFont = fonts.fog;
  balls.particles = &particles;
  return balls;
}

CContactVoices CPartServices::Contacts() const {
  CContactVoices voices;
  voices.playSound = NumberedSounds();
  voices.playSoundFile = SoundFiles();
  voices.text = Texts();
  return voices;
}

CJudgeVoices CPartServices::Judge() const {
  CJudgeVoices voices;
  voices.playSound = NumberedSounds();
  voices.playSoundFile = SoundFiles();
  voices.text = Texts();
  return voices;
}

CHudLook CPartServices::Hud() const {
  CHudLook look;
  const CGameFonts fonts = services.Fonts();
  // Labels use the small simple font and values the regular one.
  look.labelFont = fonts.simpleSmall;
  look.valueFont = fonts.simple;
  look.text = Texts();
  return look;
}

CHelpLook CPartServices::Help() const {
  CHelpLook look;
  look.font = services.Fonts().dialogs;
  look.text = Texts();
  look.playSoundFile = SoundFiles();
  return look;
}
