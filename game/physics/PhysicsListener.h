#pragma once

#include <chipmunk/chipmunk.h>

#include <array>
#include <cstddef>
#include <span>

namespace Quor {
class Graphics;
}

class CPhysicsObject;

// A shape's identity: entities remember the shapes they touched (first-touch tests of basket and
// slot lids) and compare them with the shapes they created. Never dereferenced by the game.
using PhysicsShapeId = const cpShape*;

// One touching point of two shapes, in world coordinates.
struct CPhysicsContact {
  // Midway between the two surfaces.
  cpVect point = cpvzero;
  // Unit vector from the first shape towards the second.
  cpVect normal = cpvzero;
  // How far the shapes overlap; negative while they are still apart by the collision slop.
  double depth = 0.0;
};

// The points at which two shapes touch after a step, with the shapes themselves.
struct CPhysicsContactSet {
  PhysicsShapeId shapeA = nullptr;
  PhysicsShapeId shapeB = nullptr;
  std::array<CPhysicsContact, CP_MAX_CONTACTS_PER_ARBITER> points{};
  std::size_t count = 0;

  std::span<const CPhysicsContact> Points() const { return {points.data(), count}; }
};

// Where a shape lies in the world, for the outline view.
struct CShapeOutline {
  enum class Kind { Circle, Segment };
  Kind kind = Kind::Segment;
  // Segment: its two ends. Circle: the centre, and the point of the rim the body's angle points at,
  // so that the outline shows the rotation.
  cpVect a = cpvzero;
  cpVect b = cpvzero;
  double radius = 0.0;
};

// The one who hears what happens in a physics world: the game board.
class PhysicsListener {
 public:
  virtual ~PhysicsListener() = default;
  // Once for every shape of every object, static ones included.
  virtual void DrawShapeOutline(const CPhysicsObject& object, const CShapeOutline& outline,
                                Quor::Graphics& g) = 0;
  // Once per step for every pair of shapes that touch, in the order the solver keeps them. Objects
  // removed from inside this call are gone for the rest of the step's reports.
  virtual void OnContact(CPhysicsObject& objectA, CPhysicsObject& objectB,
                         const CPhysicsContactSet& contacts) = 0;
  virtual void BeforeStep() = 0;
  // Balls apply their per-step forces here.
  virtual void AfterStep() = 0;
};
