/*
 * Builds and runs a start or win banner. The constructor queues each listed letter with the room
 * it takes and centres the whole line. Start plays the sound and arms Update. Each tick, Update
 * may begin a fade, brings the next queued letter every 20 ticks, and once the hold is over sends
 * every letter off. IsFinished, GetAlpha and DumpState read the fade and the letters' states.
 */
#include "game/board/BannerText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/Banners.h"
#include "game/app/DialogIds.h"
#include "game/screens/BoardServices.h"

CBannerHooks CBannerHooks::ForGame(CBoardServices& services, Quor::ParticleManager& boardParticles) {
  // The lambdas capture services by reference, so the services must outlive the hooks.
  return {&boardParticles, [&services](const std::string& file) { services.PlaySoundFile(file); },
          [&services] { return services.IsDialogOpen(kWinDialogId) || services.IsDialogOpen(kWinBossDialogId); },
          &services.GetBanners(), [&services](float limit) { return services.RandFloat(limit); }};
}

CBannerText::CBannerText(bool win, CBannerHooks bannerHooks) : isWin(win), hooks(std::move(bannerHooks)) {
  // Without banners nothing is queued and startX stays at the centre, so the banner is finished
  // from the start.
  if (hooks.banners == nullptr) return;
  const std::vector<CBannerImage>& source = isWin ? hooks.banners->win : hooks.banners->start;
  float total = 0;
  for (const CBannerImage& entry : source) {
    const Letter letter{entry.image, RoomOf(entry.width)};
    pending.push_back(letter);
    total += letter.room;
  }
  pieces.reserve(pending.size());
  // For example, three letters of 100 room give a total of 300 and a left edge at 400 − 150 = 250.
  startX = kScreenCentreX - 0.5f * total;
}

float CBannerText::RoomOf(float width) {
  // A bad width must not push the letters where they could never arrive nor leave the screen:
  // the board waits for the banner to finish.
  if (!std::isfinite(width) || width <= 0) return 0;
  // For example, a width of 900 gives 800.
  return std::min(width, kWidestLetter);
}

void CBannerText::Start() {
  if (started) return;
  if (hooks.playSound) hooks.playSound(isWin ? kWinSound : kStartSound);
  started = true;
}

void CBannerText::StartFadeOut() {
  if (started) fadingOut = true;
}

void CBannerText::Update() {
  if (!started) return;
  FadeIfDue();
  // Capping at the hold keeps the clock from growing while the banner lingers.
  clockTicks = std::min(clockTicks + 1, kHoldTicks);
  // The first letter comes on the 20th update. With five letters the last one comes on update 100,
  // and scattering begins 450 updates after that.
  if (clockTicks >= kTicksPerLetter && !pending.empty()) {
    clockTicks = 0;
    BringNextLetter();
  }
  // The hold is only ever over once every letter has come: the clock restarts with each one.
  const bool scatterDue = clockTicks >= kHoldTicks;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
    piece->Advance(scatterDue, hooks.trails, hooks.randFloat);
}

void CBannerText::FadeIfDue() {
  if (fadingOut) {
    fadeTicks = CountTick(fadeTicks, kFadeTicks);
  } else if (hooks.isWinDialogOpen && hooks.isWinDialogOpen()) {
    fadingOut = true;
  }
}

void CBannerText::BringNextLetter() {
  const Letter letter = pending.front();
  pending.pop_front();
  // The height is read as each letter comes, so a banner height loaded late still applies. A letter
  // to bring means the hooks had banners.
  pieces.emplace_back(letter.picture, startX + nextX, hooks.banners->posY, hooks.randFloat);
  nextX += letter.room;
}

bool CBannerText::IsFinished() const {
  // Once the fade is over the banner is finished, wherever its letters are.
  if (fadeTicks >= kFadeTicks) return true;
  if (!pending.empty()) return false;
  return std::all_of(pieces.begin(), pieces.end(),
                     [](const CBannerPiece& piece) { return piece.IsLeaving() && piece.IsOffScreen(); });
}

void CBannerText::Draw(Quor::Graphics& g) const {
  const float alpha = GetAlpha();
  // Trails are drawn first, so the sparks lie under the letters.
  for (const CBannerPiece& piece : pieces) piece.DrawTrail(g, alpha);
  // Colourizing is on only around the letters, whose colour alpha fades them, and is switched off
  // again for later drawing.
  g.SetColourizeImages(true);
  for (const CBannerPiece& piece : pieces) piece.Draw(g, alpha);
  g.SetColourizeImages(false);
}

void CBannerText::DumpState(Quor::JsonValue& banner) const {
  banner["started"] = started;
  banner["finished"] = IsFinished();
  banner["fadingOut"] = fadingOut;
  banner["alpha"] = static_cast<double>(GetAlpha());
  banner["pending"] = static_cast<uint64_t>(pending.size());
  banner["pieces"] = static_cast<uint64_t>(pieces.size());
  banner["leaving"] = static_cast<uint64_t>(std::count_if(
      pieces.begin(), pieces.end(), [](const CBannerPiece& piece) { return piece.IsLeaving(); }));
}
