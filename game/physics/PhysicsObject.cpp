/*
 * Wraps one Chipmunk body and its shapes, owning both through `ChipmunkFree` pointers. Every
 * setter and shape factory first passes its values through `Clamped`, which refuses NaN and bounds
 * large values. Static bodies stay outside the space, so moving one needs `Reindex` to refresh its
 * shapes in the collision index; the space's step moves dynamic bodies. Each shape carries this
 * object as user data, which is how the world maps a contact back to its objects.
 */
#include "game/physics/PhysicsObject.h"

#include <chipmunk/chipmunk.h>

#include <utility>

#include "game/physics/PhysicsWorld.h"
#include "game/physics/detail/ChipmunkVectors.h"
#include "game/physics/detail/PhysicsLimits.h"

using PhysicsLimits::Clamped;

void ChipmunkFree::operator()(cpSpace* space) const { cpSpaceFree(space); }
// These run only after the destructor has taken the body and shapes out of the space.
void ChipmunkFree::operator()(cpBody* body) const { cpBodyFree(body); }
void ChipmunkFree::operator()(cpShape* shape) const { cpShapeFree(shape); }

CPhysicsObject::CPhysicsObject(cpSpace* owner, std::unique_ptr<cpBody, ChipmunkFree> newBody, bool staticBody,
                               CSurface shapeSurface)
    : space(owner), body(std::move(newBody)), isStatic(staticBody), surface(shapeSurface) {}

// Runs before the members are destroyed, so the shapes leave the space before their memory is
// freed. `shapes` is declared after `body`, so every shape is freed before its body.
CPhysicsObject::~CPhysicsObject() {
  for (const COwnedShape& owned : shapes) cpSpaceRemoveShape(space, owned.shape.get());
  // A static body never entered the space: only its shapes did.
  if (!isStatic) cpSpaceRemoveBody(space, body.get());
}

PhysicsShapeId CPhysicsObject::AddSegment(Quor::Vec2d a, Quor::Vec2d b, double radius) {
  const std::optional<cpVect> from = Clamped(ToChipmunk(a), PhysicsLimits::kCoordinate);
  const std::optional<cpVect> to = Clamped(ToChipmunk(b), PhysicsLimits::kCoordinate);
  const std::optional<double> thickness = Clamped(radius, PhysicsLimits::kRadius);
  // Any NaN refuses the segment. A negative thickness that survives clamping becomes 0, so a
  // radius of −3 gives a thin segment.
  if (!from || !to || !thickness) return nullptr;
  return AddShape(cpSegmentShapeNew(body.get(), *from, *to, std::max(*thickness, 0.0)),
                  CShapeOutline::Kind::Segment);
}

PhysicsShapeId CPhysicsObject::AddCircle(double radius, Quor::Vec2d offset) {
  const std::optional<double> size = Clamped(radius, PhysicsLimits::kRadius);
  const std::optional<cpVect> centre = Clamped(ToChipmunk(offset), PhysicsLimits::kCoordinate);
  if (!size || *size <= 0.0 || !centre) return nullptr;
  return AddShape(cpCircleShapeNew(body.get(), *size, *centre), CShapeOutline::Kind::Circle);
}

PhysicsShapeId CPhysicsObject::AddShape(cpShape* created, CShapeOutline::Kind kind) {
  // The shape is owned from here on and is freed together with the object.
  std::unique_ptr<cpShape, ChipmunkFree> shape(created);
  cpShapeSetElasticity(shape.get(), surface.elasticity);
  cpShapeSetFriction(shape.get(), surface.friction);
  // The world's contact collector reads this back to find the object that a touching shape belongs
  // to.
  cpShapeSetUserData(shape.get(), this);
  // Chipmunk files a shape of a static body under the static index by itself.
  cpSpaceAddShape(space, shape.get());
  shapes.push_back({std::move(shape), kind});
  // The id stays valid as `shapes` grows, because moving the unique pointer keeps the shape's
  // address.
  return PhysicsShapeId(shapes.back().shape.get());
}

std::vector<CShapeOutline> CPhysicsObject::GetOutlines() const {
  std::vector<CShapeOutline> outlines;
  outlines.reserve(shapes.size());
  const cpBody* const b = body.get();
  for (const COwnedShape& owned : shapes) {
    const cpShape* const shape = owned.shape.get();
    CShapeOutline outline;
    outline.kind = owned.kind;
    if (owned.kind == CShapeOutline::Kind::Segment) {
      outline.a = FromChipmunk(cpBodyLocalToWorld(b, cpSegmentShapeGetA(shape)));
      outline.b = FromChipmunk(cpBodyLocalToWorld(b, cpSegmentShapeGetB(shape)));
      outline.radius = cpSegmentShapeGetRadius(shape);
    } else {
      const cpVect offset = cpCircleShapeGetOffset(shape);
      outline.radius = cpCircleShapeGetRadius(shape);
      outline.a = FromChipmunk(cpBodyLocalToWorld(b, offset));
      // The rim point is the body-local offset plus (radius, 0) carried through the body's
      // transform, so it turns with the body.
      outline.b = FromChipmunk(cpBodyLocalToWorld(b, cpvadd(offset, cpv(outline.radius, 0.0))));
    }
    outlines.push_back(outline);
  }
  return outlines;
}

Quor::Vec2d CPhysicsObject::GetPosition() const { return FromChipmunk(cpBodyGetPosition(body.get())); }

double CPhysicsObject::GetAngle() const { return cpBodyGetAngle(body.get()); }

Quor::Vec2d CPhysicsObject::GetVelocity() const { return FromChipmunk(cpBodyGetVelocity(body.get())); }

double CPhysicsObject::GetAngularVelocity() const { return cpBodyGetAngularVelocity(body.get()); }

double CPhysicsObject::GetMass() const { return cpBodyGetMass(body.get()); }

double CPhysicsObject::GetMoment() const { return cpBodyGetMoment(body.get()); }

void CPhysicsObject::SetPosition(Quor::Vec2d position) {
  const std::optional<cpVect> p = Clamped(ToChipmunk(position), PhysicsLimits::kCoordinate);
  if (!p) return;
  cpBodySetPosition(body.get(), *p);
  // A NaN position is ignored. Otherwise a static body's shapes are reindexed, so collisions see
  // the new place at once.
  Reindex();
}

void CPhysicsObject::SetAngle(double angle) {
  const std::optional<double> a = Clamped(angle, PhysicsLimits::kAngle);
  if (!a) return;
  cpBodySetAngle(body.get(), *a);
  Reindex();
}

void CPhysicsObject::SetVelocity(Quor::Vec2d velocity) {
  const std::optional<cpVect> v = Clamped(ToChipmunk(velocity), PhysicsLimits::kSpeed);
  if (v) cpBodySetVelocity(body.get(), *v);
}

void CPhysicsObject::SetAngularVelocity(double angularVelocity) {
  const std::optional<double> w = Clamped(angularVelocity, PhysicsLimits::kAngularSpeed);
  if (w) cpBodySetAngularVelocity(body.get(), *w);
}

void CPhysicsObject::ApplyImpulse(Quor::Vec2d impulse) {
  const std::optional<cpVect> j = Clamped(ToChipmunk(impulse), PhysicsLimits::kPush);
  if (isStatic || !j) return;
  // The impulse acts at the body's local origin, so it adds no spin.
  cpBodyApplyImpulseAtLocalPoint(body.get(), *j, cpvzero);
  // An impulse acts on the velocity at once; a series of them must not push it out of bounds.
  SetVelocity(GetVelocity());
}

void CPhysicsObject::MoveKinematic() {
  if (!isStatic) return;
  const double dt = CPhysicsWorld::kStepTime;
  // Moves by velocity times one `kStepTime`, whatever factor the world's step uses. For example, a
  // velocity of (50, 0) moves the body 50 × kStepTime along x.
  const cpVect moved = cpvadd(cpBodyGetPosition(body.get()), cpvmult(cpBodyGetVelocity(body.get()), dt));
  cpBodySetPosition(body.get(), *Clamped(moved, PhysicsLimits::kCoordinate));
  cpBodySetAngle(body.get(), *Clamped(GetAngle() + GetAngularVelocity() * dt, PhysicsLimits::kAngle));
  Reindex();
}

void CPhysicsObject::Reindex() {
  // A body without shapes has nothing indexed. Dynamic shapes are reindexed by the space's own
  // step.
  if (isStatic && !shapes.empty()) cpSpaceReindexShapesForBody(space, body.get());
}
