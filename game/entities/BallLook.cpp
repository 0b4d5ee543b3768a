#include "game/entities/BallLook.h"

#include <algorithm>
#include <cmath>

#include "game/entities/BallKind.h"

namespace {

// A brightness of 0..255 as a tint's alpha, truncated.
uint8_t Opacity(float value) {
  if (!(value > 0.0f)) return 0;
  return static_cast<uint8_t>(std::min(value, 255.0f));
}

Quor::Color White(uint8_t alpha) { return Quor::Color{255, 255, 255, alpha}; }

// Draws `picture` centred on (x, y), turned on screen by `screenAngle`, in `mode`, tinted by `tint`
// when given.
void DrawCentred(Quor::Graphics& g, Quor::Image* picture, float x, float y, float screenAngle, int mode,
                 const Quor::Color* tint) {
  if (picture == nullptr) return;
  g.PushState();
  g.SetDrawMode(mode);
  g.SetColourizeImages(tint != nullptr);
  if (tint != nullptr) g.SetColour(*tint);
  const float halfWidth = static_cast<float>(picture->GetWidth()) / 2.0f;
  const float halfHeight = static_cast<float>(picture->GetHeight()) / 2.0f;
  if (screenAngle == 0.0f) {
    g.DrawImageF(picture, x - halfWidth, y - halfHeight);
  } else {
    g.DrawImageRotatedF(picture, x - halfWidth, y - halfHeight, screenAngle, halfWidth, halfHeight);
  }
  g.PopState();
}

// The entry of `frames` at position `frame`, wrapped into the sequence; null for an empty one.
Quor::Image* FrameAt(const std::vector<Quor::DDImage*>& frames, float frame) {
  if (frames.empty()) return nullptr;
  const float whole = std::isfinite(frame) ? std::floor(frame) : 0.0f;
  const auto count = static_cast<float>(frames.size());
  const float wrapped = std::clamp(whole - std::floor(whole / count) * count, 0.0f, count - 1.0f);
  return frames[static_cast<size_t>(wrapped)];
}

}  // namespace

std::string CBallLook::PicturePath(const std::string& kind) { return "images/balls/ball_" + kind; }

std::string CBallLook::TopPicturePath(const std::string& kind) {
  if (IsColourKind(kind)) return "images/balls/balls_top";
  if (kind == BallKind::kBonus) return "images/balls/coin_top";
  return {};
}

CBallLook::CBallLook(const std::string& kind, const ImageGetter& getImage, const CEffectFrames& frames) {
  // Only the balls that belong in a basket show that time runs slower.
  if (IsColourKind(kind) || kind == BallKind::kBonus) {
    slowFrames = LoadFrameSequence(getImage, kSlowFramePattern, 1, kSlowFrameCount);
  }
  if (kind == BallKind::kBomb || kind == BallKind::kHealth) {
    animation = frames.Get("ball_" + kind);
  } else {
    image = getImage(PicturePath(kind));
  }
  if (const std::string top = TopPicturePath(kind); !top.empty()) topImage = getImage(top);
}

Quor::Image* CBallLook::GetBodyPicture(float frame) const {
  return image != nullptr ? image : FrameAt(animation, frame);
}

void CBallLook::DrawBody(Quor::Graphics& g, float x, float y, float angle, float frame, float alpha,
                         float flash) const {
  Quor::Image* body = GetBodyPicture(frame);
  const bool faded = alpha != 1.0f;
  const Quor::Color fade = White(Opacity(alpha * 255.0f));
  DrawCentred(g, body, x, y, -angle, Quor::kDrawModeNormal, faded ? &fade : nullptr);
  if (flash != 0.0f) {
    const Quor::Color glow = White(Opacity(flash));
    DrawCentred(g, body, x, y, -angle, Quor::kDrawModeAdditive, &glow);
  }
  DrawCentred(g, topImage, x, y, 0.0f, Quor::kDrawModeAdditive, faded ? &fade : nullptr);
}

void CBallLook::DrawSlowOverlay(Quor::Graphics& g, float x, float y, float frame, float alpha) const {
  if (!(frame >= 0.0f) || !(alpha > 0.0f)) return;
  const float whole = std::floor(frame);
  if (whole >= static_cast<float>(slowFrames.size())) return;
  const Quor::Color tint = White(Opacity(alpha * 255.0f));
  DrawCentred(g, slowFrames[static_cast<size_t>(whole)], x, y, 0.0f, Quor::kDrawModeAdditive, &tint);
}
