#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "game/app/ImageGetter.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Tube.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelDefinition.h"
#include "game/entities/Brick.h"
#include "game/entities/BrickHost.h"
#include "game/physics/PhysicsWorld.h"

namespace Quor {
class Graphics;
}  // namespace Quor

// What the field reaches outside itself; every part may be left empty (tests build fields bare).
struct CFieldServices {
  // The game's tuning values, for the physics world and the bricks' turning; null: the defaults. Only
  // read while the field is built.
  const CGameSettings* settings = nullptr;
  ImageGetter images;
  // The game's shared generator; without one every draw is 0.
  std::function<float(float limit)> randomFloat;
  // The run's carried level values, which outlive the field; the defaults without them.
  const CCarriedLevelValues* carried = nullptr;
  std::function<void(int32_t id)> playSound;
  std::function<void()> playNextIceDamage;
  std::function<void()> playRandomIceDamage;
  std::function<CMouseState()> mouse;
  std::function<bool()> isPlayPaused;
  std::function<void(const std::string& id, float x, float y)> startEffect;
};

// What happened to the bricks' ice and locks since the board last looked.
struct CFieldNews {
  int32_t iceCracks = 0;
  int32_t iceBreaks = 0;
  int32_t shatteredBricks = 0;
  int32_t keysUsed = 0;
};

// A bonus slot's lid as it stands in the world.
struct CSlotLid {
  CSlotLidPlace place;
  CPhysicsObject* body = nullptr;
};

// The built field of one board: the physics world with its walls and bonus-slot lids, the spawn
// points with their tubes, and the bricks of the grid with their locks and frozen lines. It serves
// the bricks as their host.
class CPlayField final : public BrickHost {
 public:
  // Builds in the order the game always has: world, walls, slot lids, spawn points, tubes, bricks;
  // then locks the level's locked bricks and freezes its frozen lines.
  CPlayField(const CLevelDefinition& level, CFieldServices services);
  CPlayField(const CPlayField&) = delete;
  CPlayField& operator=(const CPlayField&) = delete;
  ~CPlayField() override;

  CPhysicsWorld& GetWorld() { return *world; }
  const CBoardGeometry& GetGeometry() const { return geometry; }
  const std::vector<std::unique_ptr<CBrick>>& GetBricks() const { return bricks; }
  const std::vector<CBrick*>& GetLockedBricks() const { return lockedBricks; }
  const std::vector<CSlotLid>& GetSlotLids() const { return slotLids; }
  std::vector<CTube>& GetTubes() { return tubes; }
  int32_t CountWallSegments() const { return wallSegments; }

  // The brick whose plate or lock box is this object, with whether it was the lock box.
  struct CBrickHit {
    CBrick* brick = nullptr;
    bool lockBox = false;
  };
  CBrickHit FindBrick(const CPhysicsObject& object) const;
  const CSlotLid* FindSlotLid(const CPhysicsObject& object) const;

  // A left click offered to the bricks in order; the first that takes it switches. Returns it, and
  // whether it had finished turning before the click.
  struct CClickResult {
    CBrick* brick = nullptr;
    bool wasAtRest = false;
  };
  CClickResult OfferClick(int32_t x, int32_t y);
  // Whether a click at the point would land on a brick, turnable or not.
  bool IsBrickUnder(int32_t x, int32_t y) const;
  // The first brick within `reach` pixels of the point, or null.
  CBrick* FindBrickNear(float x, float y, float reach) const;

  // Turns the bricks' bodies before the world steps.
  void SyncBricks();
  // One update of the bricks (always in real time) and of the tubes (at game speed `speedPercent`).
  void Update(int32_t speedPercent);
  void DrawTubes(Quor::Graphics& g, int32_t shakeX, int32_t shakeY) const;
  void DrawBricks(Quor::Graphics& g, float yOffset) const;

  // The news gathered since the last call, which starts a fresh count.
  CFieldNews TakeNews();

  void DumpBricks(Quor::JsonValue& out) const;

  // BrickHost.
  Quor::DDImage* GetImage(const std::string& path) override;
  void PlaySound(int32_t id) override;
  void PlayNextIceDamage() override;
  void PlayRandomIceDamage() override;
  float RandFloat(float limit) override;
  float GetTurningSpeed() const override { return turningSpeed; }
  const CCarriedLevelValues& GetCarriedValues() const override;
  CMouseState GetMouse() const override;
  bool IsPlayPaused() const override;
  void OnIceCracked(CBrick& brick, bool broke) override;
  void OnIceBroken(CBrick& brick, bool leansLeft, bool shattered) override;
  void OnKeyUsed(CBrick& brick) override;

 private:
  void BuildWalls();
  void BuildSlotLids();
  void BuildBricks(const CLevelDefinition& level);

  CFieldServices services;
  CBoardGeometry geometry;
  // Declared before everything that lives in it, so that it goes last.
  std::unique_ptr<CPhysicsWorld> world;
  // The settings' turning speed of bricks, in radians per second.
  const float turningSpeed;
  int32_t wallSegments = 0;
  std::vector<CSlotLid> slotLids;
  std::vector<CTube> tubes;
  std::vector<std::unique_ptr<CBrick>> bricks;
  std::vector<CBrick*> lockedBricks;
  CFieldNews news;
};
