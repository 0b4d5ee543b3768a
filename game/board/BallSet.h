#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/ImageGetter.h"
#include "game/entities/Ball.h"

namespace Quor {
class Font;
class ParticleManager;
}  // namespace Quor

// What the balls reach outside the board's ball list.
struct CBallServices {
  ImageGetter images;
  // The shared animations of bomb and health balls, which outlive the balls; none without them.
  const CEffectFrames* effectFrames = nullptr;
  // The game's shared generator; without one every draw is 0.
  std::function<float(float limit)> randomFloat;
  // The run's carried level values, which outlive the balls; the defaults without them.
  const CCarriedLevelValues* carried = nullptr;
  Quor::Font* snowFont = nullptr;
  Quor::Font* fogFont = nullptr;
  Quor::ParticleManager* particles = nullptr;
  std::function<Quor::Vec2()> shake;
  // The point a caught bomb flies to, by the name of the basket or slot.
  std::function<Quor::Vec2(const std::string& target)> catchPoint;
  float liftLine = 800.0f;
};

// A ball that went off, for the board's effects.
struct CExplodedBall {
  std::string kind;
  Quor::Vec2 position;
};

// The balls on the field, in the order they came, and what they ask of the board.
class CBallSet final : public BallHost {
 public:
  CBallSet(CPhysicsWorld& world, CBallServices services);
  CBallSet(const CBallSet&) = delete;
  CBallSet& operator=(const CBallSet&) = delete;
  ~CBallSet() override;

  CBall& Add(const std::string& kind, float x, float y, bool magnet);
  CBall* FindByBody(const CPhysicsObject& object) const;
  // Takes a judged ball off the field.
  void Remove(const CBall& ball);
  const std::vector<std::unique_ptr<CBall>>& All() const { return balls; }
  size_t Count() const { return balls.size(); }
  // Colour balls on the field by colour, caught ones included.
  std::map<std::string, int32_t> CountByKind() const;
  bool HasKind(std::string_view kind) const;

  // One update of every ball and its contact clock at game speed `speedPercent` (0..100); faded balls
  // go.
  void Update(int32_t speedPercent, float liftScale, bool slowed);
  // Takes the balls marked for explosion out of the field.
  std::vector<CExplodedBall> RemoveExploded();

  void DrawBodies(Quor::Graphics& g, float yOffset) const;
  void DrawCaught(Quor::Graphics& g, float yOffset) const;
  void DrawOverlays(Quor::Graphics& g, float yOffset) const;

  void Dump(Quor::JsonValue& out) const;

  // BallHost.
  Quor::DDImage* GetImage(const std::string& path) override;
  const CEffectFrames& GetEffectFrames() const override;
  Quor::Font* GetSnowFont() override { return services.snowFont; }
  Quor::Font* GetFogFont() override { return services.fogFont; }
  Quor::ParticleManager& GetParticleManager() override { return *services.particles; }
  Quor::Vec2 GetShakeOffset() const override;
  Quor::Vec2 GetCatchPoint(const std::string& target) const override;
  float GetLiftLine() const override { return services.liftLine; }
  const CCarriedLevelValues& GetCarriedValues() const override;
  float RandFloat(float limit) override;

 private:
  CPhysicsWorld& world;
  CBallServices services;
  std::vector<std::unique_ptr<CBall>> balls;
};
