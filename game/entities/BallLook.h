#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/app/EffectFrames.h"

// The pictures of one ball and how they are layered: the body picture (or the animation of bomb and
// health balls), the highlight on top and the slow-motion overlay. The pictures belong to the
// application's caches; missing ones are simply not drawn.
class CBallLook {
 public:
  static constexpr const char* kSlowFramePattern = "images/effects/slow_effect/slow_ball_effect_%.4i";
  static constexpr int32_t kSlowFrameCount = 20;

  // The picture path of a kind ("images/balls/ball_" + kind), and of the highlight drawn over it
  // (empty for kinds without one).
  static std::string PicturePath(const std::string& kind);
  static std::string TopPicturePath(const std::string& kind);

  // `frames` supplies the shared animations of bomb and health balls.
  CBallLook(const std::string& kind, const ImageGetter& getImage, const CEffectFrames& frames);

  // The body picture at animation frame `frame` (wrapped into the sequence); the static picture for
  // kinds without animation.
  Quor::Image* GetBodyPicture(int32_t frame) const;
  bool HasSlowOverlay() const { return !slowFrames.empty(); }
  int32_t GetSlowFrameCount() const { return static_cast<int32_t>(slowFrames.size()); }

  // The body turned by `angle` (radians, the physics sense), centred on (x, y): faded to `alpha`
  // (0..1), lit up by a white flash of `flash` (0..255), then the unturned highlight.
  void DrawBody(Quor::Graphics& g, float x, float y, float angle, int32_t frame, float alpha,
                float flash) const;
  // The slow-motion overlay frame `frame`, added in white at `alpha` (0..1); nothing outside the
  // sequence.
  void DrawSlowOverlay(Quor::Graphics& g, float x, float y, int32_t frame, float alpha) const;

 private:
  Quor::Image* image = nullptr;
  Quor::Image* topImage = nullptr;
  std::vector<Quor::DDImage*> animation;
  std::vector<Quor::DDImage*> slowFrames;
};
