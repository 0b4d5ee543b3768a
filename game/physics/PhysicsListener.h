#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>

#include "framework/graphics/Vec2d.h"

namespace Quor {
class Graphics;
}

struct cpShape;
class CPhysicsObject;

// A shape's identity: entities remember the shapes they touched (first-touch tests of basket and
// slot lids) and compare them with the shapes they created. Null when a shape was refused. Only the
// world and its objects hand out identities; nobody reaches the shape through one.
class PhysicsShapeId {
 public:
  PhysicsShapeId() = default;
  // So that "no shape" reads as null where an identity is expected.
  PhysicsShapeId(std::nullptr_t) {}

  friend bool operator==(const PhysicsShapeId&, const PhysicsShapeId&) = default;
  // A total order, so that identities can be kept in sorted sets.
  friend bool operator<(const PhysicsShapeId& a, const PhysicsShapeId& b) {
    return std::less<const cpShape*>()(a.shape, b.shape);
  }

 private:
  friend class CPhysicsObject;
  friend class CPhysicsWorld;
  explicit PhysicsShapeId(const cpShape* identified) : shape(identified) {}

  const cpShape* shape = nullptr;
};

// One touching point of two shapes, in world coordinates.
struct CPhysicsContact {
  // Midway between the two surfaces.
  Quor::Vec2d point;
  // Unit vector from the first shape towards the second.
  Quor::Vec2d normal;
  // How far the shapes overlap; negative while they are still apart by the collision slop.
  double depth = 0.0;
};

// The points at which two shapes touch after a step, with the shapes themselves.
struct CPhysicsContactSet {
  // Two shapes touch in at most this many points.
  static constexpr std::size_t kMaxPoints = 2;

  PhysicsShapeId shapeA;
  PhysicsShapeId shapeB;
  std::array<CPhysicsContact, kMaxPoints> points{};
  std::size_t count = 0;

  std::span<const CPhysicsContact> Points() const { return {points.data(), count}; }
};

// Where a shape lies in the world, for the outline view.
struct CShapeOutline {
  enum class Kind { Circle, Segment };
  Kind kind = Kind::Segment;
  // Segment: its two ends. Circle: the centre, and the point of the rim the body's angle points at,
  // so that the outline shows the rotation.
  Quor::Vec2d a;
  Quor::Vec2d b;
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
