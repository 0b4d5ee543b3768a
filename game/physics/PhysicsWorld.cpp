#include "game/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/data/GameSettings.h"
#include "game/physics/detail/ChipmunkVectors.h"
#include "game/physics/detail/PhysicsLimits.h"

using PhysicsLimits::Clamped;
using PhysicsLimits::Within;

static_assert(CPhysicsContactSet::kMaxPoints == CP_MAX_CONTACTS_PER_ARBITER,
              "A contact set must hold every point the library reports for a pair of shapes.");

namespace {

constexpr cpVect kGravity = {0.0, 100.0};
constexpr int kIterations = 10;
// The share of an overlap the solver pushes apart in one step. The game was tuned with a solver
// that corrected this share per step whatever the step length; Chipmunk 7 instead takes the share
// left after one second and corrects less in a short step. `Step` converts before every step so
// that slow motion and fast levels push apart as much per step as normal play.
constexpr double kOverlapCorrection = 0.1;

CSurface SurfaceOf(const CGameSettings& settings) {
  const CGameSettings defaults;
  // Chipmunk multiplies the values of the two touching shapes, as the game always expected, so
  // each shape simply takes the setting.
  return {Within(settings.elasticity, 0.0, 1.0, defaults.elasticity),
          Within(settings.friction, 0.0, PhysicsLimits::kFriction, defaults.friction)};
}

cpSpace* NewSpace(const CGameSettings& settings) {
  // Chipmunk 7 keeps no global collision tables and numbers shapes per space, so every new world
  // starts from the same state and a replayed level collides the same way.
  cpSpace* const space = cpSpaceNew();
  cpSpaceSetGravity(space, kGravity);
  cpSpaceSetIterations(space, kIterations);
  // Shapes stay in the library's bounding-box trees. Its spatial hash (40-pixel cells) made a busy
  // level spend two thirds of its time walking hash chains, while the trees find the same pairs.
  // The share of velocity a body keeps after one second; above 1 would feed energy in.
  cpSpaceSetDamping(space, Within(settings.damping, 0.0, 1.0, CGameSettings{}.damping));
  return space;
}

}  // namespace

CPhysicsWorld::CPhysicsWorld(const CGameSettings& settings)
    : space(NewSpace(settings)), surface(SurfaceOf(settings)) {
  // Every pair of shapes collides. The contacts are collected after the solver ran: Chipmunk calls
  // post-solve exactly once for each arbiter it keeps for the step, in the order of its arbiter
  // list, so every touching pair is reported once. Walking the bodies' arbiter lists instead would
  // meet each arbiter twice, once from each body.
  cpCollisionHandler* const handler = cpSpaceAddDefaultCollisionHandler(space.get());
  handler->postSolveFunc = &CPhysicsWorld::CollectContact;
  handler->userData = this;
}

CPhysicsObject* CPhysicsWorld::CreateStaticObject(Quor::Vec2d position) {
  const std::optional<cpVect> p = Clamped(ToChipmunk(position), PhysicsLimits::kCoordinate);
  if (!p) return nullptr;
  // Each static object has a body of its own, which stays out of the space (only its shapes go in),
  // so that a brick can be turned and moved without touching the others.
  std::unique_ptr<cpBody, ChipmunkFree> body(cpBodyNewStatic());
  cpBodySetPosition(body.get(), *p);
  return Adopt(
      std::unique_ptr<CPhysicsObject>(new CPhysicsObject(space.get(), std::move(body), true, surface)));
}

CPhysicsObject* CPhysicsWorld::CreateDynamicObject(double mass, double moment, Quor::Vec2d position) {
  const std::optional<double> m = Clamped(mass, PhysicsLimits::kMass);
  const std::optional<double> i = Clamped(moment, PhysicsLimits::kMass);
  const std::optional<cpVect> p = Clamped(ToChipmunk(position), PhysicsLimits::kCoordinate);
  if (!m || *m <= 0.0 || !i || *i <= 0.0 || !p) return nullptr;
  std::unique_ptr<cpBody, ChipmunkFree> body(cpBodyNew(*m, *i));
  cpBodySetPosition(body.get(), *p);
  cpSpaceAddBody(space.get(), body.get());
  return Adopt(
      std::unique_ptr<CPhysicsObject>(new CPhysicsObject(space.get(), std::move(body), false, surface)));
}

double CPhysicsWorld::MomentForCircle(double mass, double innerRadius, double outerRadius,
                                      Quor::Vec2d offset) {
  return cpMomentForCircle(mass, innerRadius, outerRadius, ToChipmunk(offset));
}

CPhysicsObject* CPhysicsWorld::Adopt(std::unique_ptr<CPhysicsObject> object) {
  objects.push_back(std::move(object));
  return objects.back().get();
}

void CPhysicsWorld::RemoveObject(CPhysicsObject* object) {
  const bool ours = std::any_of(objects.begin(), objects.end(),
                                [object](const auto& owned) { return owned.get() == object; });
  if (object == nullptr || !ours || object->removed) return;
  if (reporting) {
    object->removed = true;
    removedWhileReporting.push_back(object);
  } else {
    Delete(object);
  }
}

void CPhysicsWorld::Delete(CPhysicsObject* object) {
  // A listener may remove an object in AfterStep, before its contacts are reported.
  std::erase_if(reports, [object](const CContactReport& report) {
    return report.objectA == object || report.objectB == object;
  });
  std::erase_if(objects, [object](const auto& owned) { return owned.get() == object; });
}

bool CPhysicsWorld::Step(double factor) {
  if (reporting || !(factor > 0.0)) return false;
  const double dt = std::min(factor, kMaxStepFactor) * kStepTime;
  if (!(dt > 0.0)) return false;
  cpSpaceSetCollisionBias(space.get(), std::pow(1.0 - kOverlapCorrection, 1.0 / dt));
  for (int substep = 0; substep < kSubsteps; ++substep) {
    if (listener != nullptr) listener->BeforeStep();
    // Only the arbiters of the last substep are the world's current contacts.
    reports.clear();
    cpSpaceStep(space.get(), dt);
    if (listener != nullptr) listener->AfterStep();
  }
  ReportContacts();
  return true;
}

void CPhysicsWorld::CollectContact(cpArbiter* arbiter, cpSpace* /*space*/, void* world) {
  CP_ARBITER_GET_SHAPES(arbiter, shapeA, shapeB);
  CContactReport report{static_cast<CPhysicsObject*>(cpShapeGetUserData(shapeA)),
                        static_cast<CPhysicsObject*>(cpShapeGetUserData(shapeB)),
                        {}};
  report.contacts.shapeA = PhysicsShapeId(shapeA);
  report.contacts.shapeB = PhysicsShapeId(shapeB);
  const cpContactPointSet set = cpArbiterGetContactPointSet(arbiter);
  report.contacts.count = static_cast<std::size_t>(std::clamp(set.count, 0, CP_MAX_CONTACTS_PER_ARBITER));
  for (std::size_t i = 0; i < report.contacts.count; ++i) {
    report.contacts.points[i] = {FromChipmunk(cpvlerp(set.points[i].pointA, set.points[i].pointB, 0.5)),
                                 FromChipmunk(set.normal), -set.points[i].distance};
  }
  static_cast<CPhysicsWorld*>(world)->reports.push_back(report);
}

void CPhysicsWorld::ReportContacts() {
  if (listener != nullptr) {
    reporting = true;
    for (const CContactReport& report : reports) {
      if (report.objectA->removed || report.objectB->removed) continue;
      listener->OnContact(*report.objectA, *report.objectB, report.contacts);
    }
    reporting = false;
  }
  reports.clear();
  for (CPhysicsObject* object : std::exchange(removedWhileReporting, {})) Delete(object);
}

void CPhysicsWorld::DrawOutlines(Quor::Graphics& g) const {
  if (listener == nullptr) return;
  for (const auto& object : objects) {
    for (const CShapeOutline& outline : object->GetOutlines()) {
      listener->DrawShapeOutline(*object, outline, g);
    }
  }
}
