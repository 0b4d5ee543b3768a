/*
 * Builds one ball's pictures from its kind and draws them in layers. The constructor takes an
 * animation from the shared effect frames for bomb and health balls and a static picture for every
 * other kind. Colour and bonus balls also get a highlight and the slow-motion frames. DrawBody and
 * DrawSlowOverlay then draw whatever was found.
 */
#include "game/entities/BallLook.h"

#include "game/app/FrameSequence.h"
#include "game/entities/BallKind.h"
#include "game/entities/detail/EntityParts.h"

namespace {

// The entry of `frames` at `frame`, wrapped into the sequence; null for an empty one.
Quor::Image* FrameAt(const std::vector<Quor::DDImage*>& frames, int32_t frame) {
  if (frames.empty()) return nullptr;
  const auto count = static_cast<int32_t>(frames.size());
  // Wraps negative frames too: with 3 frames, -1 % 3 is -1, plus 3 gives 2, and 2 % 3 stays 2.
  const int32_t wrapped = (frame % count + count) % count;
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

Quor::Image* CBallLook::GetBodyPicture(int32_t frame) const {
  return image != nullptr ? image : FrameAt(animation, frame);
}

void CBallLook::DrawBody(Quor::Graphics& g, float x, float y, float angle, int32_t frame, float alpha,
                         float flash) const {
  Quor::Image* body = GetBodyPicture(frame);
  // The body is tinted only when alpha differs from 1, so a fully opaque ball draws plainly.
  const bool faded = alpha != 1.0f;
  const float fade = alpha * 255.0f;
  DrawCentred(g, body, x, y, {.angle = angle, .opacity = fade, .tinted = faded, .additive = false});
  // The flash redraws the same body additively at opacity `flash`, over the plain one.
  if (flash != 0.0f) DrawCentred(g, body, x, y, {.angle = angle, .opacity = flash, .tinted = true, .additive = true});
  // The highlight keeps angle 0 so it does not spin with the ball, and it is faded like the body.
  DrawCentred(g, topImage, x, y, {.angle = 0.0f, .opacity = fade, .tinted = faded, .additive = true});
}

void CBallLook::DrawSlowOverlay(Quor::Graphics& g, float x, float y, int32_t frame, float alpha) const {
  if (frame < 0 || frame >= GetSlowFrameCount()) return;
  DrawCentred(g, slowFrames[static_cast<size_t>(frame)], x, y,
              {.angle = 0.0f, .opacity = alpha * 255.0f, .tinted = true, .additive = true});
}
