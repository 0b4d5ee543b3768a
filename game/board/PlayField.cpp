/*
 * Builds and runs one board's play field. The constructor makes the geometry and physics world,
 * then walls, slot lids, a tube per spawn point and the bricks, and applies the level's locks and
 * frozen lines. Afterwards it maps physics objects and clicks to bricks, steps bricks and tubes,
 * and serves as BrickHost, forwarding to the CFieldServices callbacks with a neutral fallback when
 * one is empty. Ice and key events are counted into news until TakeNews hands them over.
 */
#include "game/board/PlayField.h"

#include <algorithm>
#include <cmath>

#include "game/app/FrameTime.h"
#include "game/data/GameSettings.h"

namespace {

const CGameSettings& SettingsOf(const CFieldServices& services) {
  // A function-local static, so every field built without settings shares one default
  // CGameSettings whose reference outlives the call.
  static const CGameSettings kDefaults;
  return services.settings != nullptr ? *services.settings : kDefaults;
}

}  // namespace

// The initialisers read the moved-in services member, not the parameter; this works because
// services is declared, and so initialised, before geometry and world.
CPlayField::CPlayField(const CLevelDefinition& level, CFieldServices fieldServices)
    : services(std::move(fieldServices)),
      geometry(MakeBoardGeometry(level.boardSize, level.levelNumber == kFinalLevelNumber)),
      world(std::make_unique<CPhysicsWorld>(SettingsOf(services))),
      turningSpeed(SettingsOf(services).brick_rot_speed) {
  BuildWalls();
  BuildSlotLids();
  for (const Quor::Vec2d& point : geometry.spawnPoints) tubes.emplace_back(point, services.images);
  BuildBricks(level);
}

CPlayField::~CPlayField() {
  // The bricks take their bodies out of the world; the world itself goes last.
  lockedBricks.clear();
  bricks.clear();
}

void CPlayField::BuildWalls() {
  CPhysicsObject* walls = world->CreateStaticObject(Quor::Vec2d{});
  // If the world gives no static object, the field has no walls and wallSegments stays 0.
  if (walls == nullptr) return;
  for (const std::vector<Quor::Vec2d>& chain : geometry.walls) {
    for (size_t point = 1; point < chain.size(); ++point) {
      // A chain of n points gives n - 1 segments; only those the world accepts are counted, so
      // CountWallSegments can fall below the geometry's total.
      if (walls->AddSegment(chain[point - 1], chain[point], 0.0) != nullptr) ++wallSegments;
    }
  }
}

void CPlayField::BuildSlotLids() {
  for (const CSlotLidPlace& place : geometry.slotLids) {
    CPhysicsObject* lid = world->CreateStaticObject(Quor::Vec2d{});
    if (lid != nullptr) lid->AddSegment(place.a, place.b, 0.0);
    // The lid is recorded even when its body could not be made; its null body never matches in
    // FindSlotLid.
    slotLids.push_back({place, lid});
  }
}

void CPlayField::BuildBricks(const CLevelDefinition& level) {
  for (const CBrickPlace& place : geometry.bricks) {
    auto brick = std::make_unique<CBrick>(place.column, place.line, static_cast<float>(place.centre.x),
                                          static_cast<float>(place.centre.y), *world, *this);
    brick->SetLine(place.line);
    bricks.push_back(std::move(brick));
  }
  for (const CBrickPosition& position : level.lockedBricks) {
    for (const std::unique_ptr<CBrick>& brick : bricks) {
      // Matched by grid position; the IsLocked check keeps a position listed twice from being
      // locked or recorded again.
      if (brick->GetGridX() != position.column || brick->GetGridY() != position.line || brick->IsLocked()) continue;
      brick->Lock();
      lockedBricks.push_back(brick.get());
    }
  }
  for (const int32_t line : level.frozenLines) {
    for (const std::unique_ptr<CBrick>& brick : bricks) {
      // Every brick on a frozen line starts freezing, locked ones included.
      if (brick->GetLine() == line) brick->StartAutoFreeze();
    }
  }
}

CPlayField::CBrickHit CPlayField::FindBrick(const CPhysicsObject& object) const {
  for (const std::unique_ptr<CBrick>& brick : bricks) {
    // An object belonging to no brick gives a null brick.
    if (brick->GetBody() == &object) return {brick.get(), false};
    if (brick->GetLockBody() == &object) return {brick.get(), true};
  }
  return {};
}

const CSlotLid* CPlayField::FindSlotLid(const CPhysicsObject& object) const {
  for (const CSlotLid& lid : slotLids) {
    if (lid.body == &object) return &lid;
  }
  return nullptr;
}

CPlayField::CClickResult CPlayField::OfferClick(int32_t x, int32_t y) {
  for (const std::unique_ptr<CBrick>& brick : bricks) {
    // Read before OnClick, since the click may set the brick turning.
    const bool atRest = brick->IsTurnDone();
    if (brick->OnClick(x, y)) return {brick.get(), atRest};
  }
  return {};
}

bool CPlayField::IsBrickUnder(int32_t x, int32_t y) const {
  return std::any_of(bricks.begin(), bricks.end(), [x, y](const std::unique_ptr<CBrick>& brick) {
    return brick->IsUnder(static_cast<float>(x), static_cast<float>(y));
  });
}

CBrick* CPlayField::FindBrickNear(float x, float y, float reach) const {
  for (const std::unique_ptr<CBrick>& brick : bricks) {
    const Quor::Vec2d at = brick->GetPosition();
    // Bricks are tried in build order, so when several are in reach the first built wins, not the
    // nearest.
    if (std::hypot(at.x - x, at.y - y) < reach) return brick.get();
  }
  return nullptr;
}

void CPlayField::SyncBricks() {
  for (const std::unique_ptr<CBrick>& brick : bricks) brick->SyncBody();
}

void CPlayField::Update(int32_t speedPercent) {
  // Bricks turn, thaw and animate in real time; slow motion leaves them alone.
  for (const std::unique_ptr<CBrick>& brick : bricks) brick->Update(kFullSpeed);
  for (CTube& tube : tubes) tube.Update(speedPercent);
}

void CPlayField::DrawTubes(Quor::Graphics& g, int32_t shakeX, int32_t shakeY) const {
  for (const CTube& tube : tubes) tube.Draw(g, shakeX, shakeY);
}

void CPlayField::DrawBricks(Quor::Graphics& g, float yOffset) const {
  for (const std::unique_ptr<CBrick>& brick : bricks) brick->Draw(g, yOffset);
}

// std::exchange hands back the counts and leaves a zeroed record in one step.
CFieldNews CPlayField::TakeNews() { return std::exchange(news, CFieldNews{}); }

void CPlayField::DumpBricks(Quor::JsonValue& out) const {
  out = Quor::JsonValue::MakeArray();
  for (const std::unique_ptr<CBrick>& brick : bricks) {
    Quor::JsonValue entry = Quor::JsonValue::MakeObject();
    entry["column"] = brick->GetGridX();
    entry["line"] = brick->GetGridY();
    entry["x"] = brick->GetPosition().x;
    entry["y"] = brick->GetPosition().y;
    entry["angle"] = static_cast<double>(brick->GetAngle());
    // The side the brick leans to: its plate falls to the left while the angle is negative.
    entry["side"] = brick->GetAngle() < 0.0f ? "left" : "right";
    entry["turning"] = !brick->IsTurnDone();
    entry["frozen"] = brick->GetIce().IsFrozen() || brick->GetIce().IsAutoFrozen();
    // The ice level is kept in centiticks and dumped in seconds.
    entry["iceLevel"] = static_cast<double>(SecondsFromCentiticks(brick->GetIce().GetLevel()));
    entry["locked"] = brick->IsLocked();
    out.Push(std::move(entry));
  }
}

Quor::DDImage* CPlayField::GetImage(const std::string& path) {
  // Each host call from here falls back when its callback is empty: a null image, silence, 0 for
  // random floats, a default mouse and never paused.
  return services.images ? services.images(path) : nullptr;
}

void CPlayField::PlaySound(int32_t id) {
  if (services.playSound) services.playSound(id);
}

void CPlayField::PlayNextIceDamage() {
  if (services.playNextIceDamage) services.playNextIceDamage();
}

void CPlayField::PlayRandomIceDamage() {
  if (services.playRandomIceDamage) services.playRandomIceDamage();
}

float CPlayField::RandFloat(float limit) { return services.randomFloat ? services.randomFloat(limit) : 0.0f; }

const CCarriedLevelValues& CPlayField::GetCarriedValues() const {
  static const CCarriedLevelValues kDefaults;
  // Same static default as the settings, so the returned reference stays valid without carried
  // values.
  return services.carried != nullptr ? *services.carried : kDefaults;
}

CMouseState CPlayField::GetMouse() const { return services.mouse ? services.mouse() : CMouseState{}; }

bool CPlayField::IsPlayPaused() const { return services.isPlayPaused && services.isPlayPaused(); }

void CPlayField::OnIceCracked(CBrick& /*brick*/, bool broke) {
  ++news.iceCracks;
  // A crack that breaks the ice counts in both iceCracks and iceBreaks.
  if (broke) ++news.iceBreaks;
}

void CPlayField::OnIceBroken(CBrick& brick, bool /*leansLeft*/, bool shattered) {
  // Ice broken without shattering adds nothing to the news and starts no effect.
  if (!shattered) return;
  ++news.shatteredBricks;
  if (services.startEffect) {
    const Quor::Vec2d at = brick.GetPosition();
    // The effect starts at the brick's centre; without startEffect the shatter is still counted.
    services.startEffect("ice_brick_explosion", static_cast<float>(at.x), static_cast<float>(at.y));
  }
}

void CPlayField::OnKeyUsed(CBrick& /*brick*/) { ++news.keysUsed; }
