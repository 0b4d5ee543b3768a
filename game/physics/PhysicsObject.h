#pragma once

#include <memory>
#include <vector>

#include "framework/graphics/Vec2d.h"
#include "game/physics/PhysicsListener.h"

struct cpBody;
struct cpShape;
struct cpSpace;

// Frees what the physics library allocated.
struct ChipmunkFree {
  void operator()(cpSpace* space) const;
  void operator()(cpBody* body) const;
  void operator()(cpShape* shape) const;
};

// The shape friction and elasticity every shape of a world gets.
struct CSurface {
  double elasticity = 0.0;
  double friction = 0.0;
};

// One body of a physics world with its shapes. A static object (walls, bricks, locks) has infinite
// mass, is never simulated and moves only when told to; a dynamic object (a ball) falls and bounces.
// Created and destroyed only by its `CPhysicsWorld`.
//
// Every value handed in is checked before Chipmunk sees it: the library's debug build aborts on a
// NaN or infinite coordinate. A NaN makes the call do nothing (or refuses the shape); an infinite or
// enormous value is clamped to limits far outside the field.
class CPhysicsObject {
 public:
  CPhysicsObject(const CPhysicsObject&) = delete;
  CPhysicsObject& operator=(const CPhysicsObject&) = delete;
  // Takes the shapes and the body out of the space.
  ~CPhysicsObject();

  bool IsStatic() const { return isStatic; }

  // A segment from `a` to `b` (body coordinates) of the given thickness radius; a negative radius
  // counts as 0. Null when refused.
  PhysicsShapeId AddSegment(Quor::Vec2d a, Quor::Vec2d b, double radius);
  // A circle around `offset` (body coordinates). Null when refused, as is a radius that is not
  // positive.
  PhysicsShapeId AddCircle(double radius, Quor::Vec2d offset);
  // The outlines of all shapes, in the order they were added.
  std::vector<CShapeOutline> GetOutlines() const;

  Quor::Vec2d GetPosition() const;
  double GetAngle() const;
  Quor::Vec2d GetVelocity() const;
  double GetAngularVelocity() const;
  double GetMass() const;
  double GetMoment() const;
  // On a static object these take effect for collisions at once.
  void SetPosition(Quor::Vec2d position);
  void SetAngle(double angle);
  // On a static object the velocities are used by `MoveKinematic` and by the solver, which sees the
  // surface move.
  void SetVelocity(Quor::Vec2d velocity);
  void SetAngularVelocity(double angularVelocity);
  // Dynamic objects only; acts at the centre of the body.
  void ApplyImpulse(Quor::Vec2d impulse);

  // A static object advances by its velocities for one world step time; dynamic objects move by
  // themselves and ignore this.
  void MoveKinematic();

 private:
  friend class CPhysicsWorld;
  CPhysicsObject(cpSpace* owner, std::unique_ptr<cpBody, ChipmunkFree> newBody, bool staticBody,
                 CSurface shapeSurface);
  struct COwnedShape {
    std::unique_ptr<cpShape, ChipmunkFree> shape;
    CShapeOutline::Kind kind;
  };

  PhysicsShapeId AddShape(cpShape* created, CShapeOutline::Kind kind);
  // Static shapes are indexed once; they must be told when their body moved.
  void Reindex();

  cpSpace* const space;
  std::unique_ptr<cpBody, ChipmunkFree> body;
  std::vector<COwnedShape> shapes;
  const bool isStatic;
  const CSurface surface;
  // Set while the world holds the object back from deletion until the contact reports are done.
  bool removed = false;
};
