/*
 * Test doubles that stand in for the board and the screen when ball code runs. FakeBallHost
 * answers each BallHost query from public fields a test can set, such as shake, catch points, lift
 * line, carried values and missing pictures. It logs every picture path requested and hands out
 * fonts that write into its RecordingCanvas. RecordingCanvas overrides the blit calls to append a
 * Drawn entry instead of painting, so a test reads `canvas.drawn` in drawing order. The particle
 * manager looks pictures up through GetImage, so particle pictures are logged and can be made
 * missing like any other.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/app/Random.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/EffectFrames.h"
#include "game/data/LevelDefinition.h"
#include "game/entities/BallHost.h"

namespace BallTesting {

// One picture or text that reached the canvas.
struct Drawn {
  // Null marks an entry written by RecordingFont; blit entries keep the address of the source
  // image, so the record is only meaningful while that image lives.
  const Quor::Image* picture = nullptr;  // null for text
  std::u16string text;
  const Quor::Font* font = nullptr;
  float x = 0;
  float y = 0;
  // Only BlitRotated records a real angle; every other drawing call stores 0.
  double angle = 0;
  Quor::Color tint;
  // Blits store the mode they were given; text entries always store kDrawModeNormal.
  int mode = Quor::kDrawModeNormal;
};

// A canvas that remembers what was drawn on it, in order, instead of painting.
class RecordingCanvas : public Quor::MemoryImage {
 public:
  // The size only sets up the memory image base; the overridden blits below never write pixels
  // into it.
  RecordingCanvas() : Quor::MemoryImage(800, 600) {}

  void BlitF(Quor::Image& source, float x, float y, const Quor::Rect&, const Quor::Rect&, const Quor::Color& tint,
             int drawMode) override {
    drawn.push_back({&source, {}, nullptr, x, y, 0.0, tint, drawMode});
  }
  void BlitRotated(Quor::Image& source, float x, float y, const Quor::Rect&, const Quor::Rect&,
                   const Quor::Color& tint, int drawMode, double angle, float, float) override {
    drawn.push_back({&source, {}, nullptr, x, y, angle, tint, drawMode});
  }
  void Blit(Quor::Image& source, int32_t x, int32_t y, const Quor::Rect&, const Quor::Color& tint,
            int drawMode) override {
    drawn.push_back({&source, {}, nullptr, static_cast<float>(x), static_cast<float>(y), 0.0, tint, drawMode});
  }
  void BlitMatrix(Quor::Image& source, float x, float y, const Quor::Matrix3&, const Quor::Rect&,
                  const Quor::Color& tint, int drawMode, const Quor::Rect&, bool) override {
    drawn.push_back({&source, {}, nullptr, x, y, 0.0, tint, drawMode});
  }
  void BlitTexturedTriangles(Quor::Image& source, std::span<const Quor::Triangle> triangles, const Quor::Rect&,
                             const Quor::Color& tint, int drawMode, float, float, bool) override {
    // Triangles are recorded at the first corner of the first triangle; an empty span records (0,
    // 0).
    const float x = triangles.empty() ? 0.0f : triangles.front()[0].x;
    const float y = triangles.empty() ? 0.0f : triangles.front()[0].y;
    drawn.push_back({&source, {}, nullptr, x, y, 0.0, tint, drawMode});
  }
  void StretchBlit(Quor::Image& source, const Quor::Rect& destRect, const Quor::Rect&, const Quor::Rect&,
                   const Quor::Color& tint, int drawMode, bool) override {
    // Only the top-left corner of the destination is kept; the stretched width and height are
    // dropped.
    drawn.push_back({&source, {}, nullptr, static_cast<float>(destRect.x), static_cast<float>(destRect.y), 0.0,
                     tint, drawMode});
  }

  std::vector<Drawn> drawn;
};

// A font whose every glyph is 6 pixels wide and whose text lands on the canvas's record.
class RecordingFont : public Quor::Font {
 public:
  explicit RecordingFont(RecordingCanvas& target) : canvas(target) {}

  // Width is 6 per UTF-16 unit, so u"abc" measures 18.
  int32_t StringWidth(std::u16string_view text) override { return static_cast<int32_t>(text.size()) * 6; }
  void DrawString(Quor::Graphics& g, int x, int y, std::u16string_view text, const Quor::Color& colour,
                  const Quor::Rect& clip) override {
    // Integer coordinates go through the float path so both overloads leave identical records.
    DrawStringF(g, static_cast<float>(x), static_cast<float>(y), text, colour, clip);
  }
  void DrawStringF(Quor::Graphics&, float x, float y, std::u16string_view text, const Quor::Color& colour,
                   const Quor::Rect&) override {
    // The clip rectangle is ignored, and the text is copied into the record, so the view need not
    // outlive the call.
    canvas.drawn.push_back({nullptr, std::u16string(text), this, x, y, 0.0, colour, Quor::kDrawModeNormal});
  }
  // A duplicate writes onto the same canvas as the original.
  std::unique_ptr<Quor::Font> Duplicate() const override { return std::make_unique<RecordingFont>(canvas); }

 private:
  RecordingCanvas& canvas;
};

// The board as a ball sees it: every picture asked for exists (a 24 by 24 square made on first
// request) unless it is listed as missing, the fonts write onto `canvas`, and random draws come from
// a generator of its own with a fixed seed.
class FakeBallHost : public BallHost {
 public:
  // The lookup calls back into GetImage, so particle pictures land in `asked` and honour
  // `missing`; `pictures`, `missing` and `asked` are declared before `particles`, so they already
  // exist whenever the manager can call it.
  FakeBallHost()
      : particles(100.0f, [this](const std::string& path) -> Quor::Image* { return GetImage(path); }) {}

  // Every call is logged, including repeats and missing paths; the first request for a path makes
  // a 24 by 24 image, and later requests return that same pointer.
  Quor::DDImage* GetImage(const std::string& path) override {
    asked.push_back(path);
    if (missing.contains(path)) return nullptr;
    // The map subscript inserts an empty slot for a new path, which the check below then fills.
    std::unique_ptr<Quor::DDImage>& picture = pictures[path];
    if (!picture) {
      picture = std::make_unique<Quor::DDImage>();
      picture->Create(24, 24);
    }
    return picture.get();
  }
  // The picture at `path`, made now if nobody asked for it yet.
  Quor::Image* Picture(const std::string& path) { return GetImage(path); }
  // A linear search over every request so far, repeats included.
  bool WasAsked(const std::string& path) const {
    return std::find(asked.begin(), asked.end(), path) != asked.end();
  }

  const CEffectFrames& GetEffectFrames() const override { return effectFrames; }
  Quor::Font* GetSnowFont() override { return &snowFont; }
  Quor::Font* GetFogFont() override { return &fogFont; }
  Quor::ParticleManager& GetParticleManager() override { return particles; }
  Quor::Vec2 GetShakeOffset() const override { return shake; }
  // A target with no entry gives a default-constructed Vec2.
  Quor::Vec2 GetCatchPoint(const std::string& target) const override {
    const auto found = catchPoints.find(target);
    return found == catchPoints.end() ? Quor::Vec2{} : found->second;
  }
  float GetLiftLine() const override { return liftLine; }
  const CCarriedLevelValues& GetCarriedValues() const override { return carried; }
  // Each call bumps `draws` so tests can count random draws; the result is the generator value
  // scaled by `limit` over 2147483647, so a draw near half that range with limit 10 gives about 5.
  float RandFloat(float limit) override {
    ++draws;
    return limit * static_cast<float>(random.Next()) / 2147483647.0f;
  }

  RecordingCanvas canvas;
  RecordingFont snowFont{canvas};
  RecordingFont fogFont{canvas};
  std::map<std::string, std::unique_ptr<Quor::DDImage>> pictures;
  std::set<std::string> missing;
  std::vector<std::string> asked;
  Quor::ParticleManager particles;
  Quor::Vec2 shake;
  std::map<std::string, Quor::Vec2> catchPoints;
  // Default lift line used unless a test sets another.
  float liftLine = 800.0f;
  CEffectFrames effectFrames;
  CCarriedLevelValues carried;
  // The fixed seed gives every test the same sequence of draws.
  Quor::MTRand random{1};
  int draws = 0;
};

}  // namespace BallTesting
