#pragma once

#include <memory>
#include <vector>

#include "framework/graphics/Vec2d.h"
#include "game/physics/PhysicsListener.h"
#include "game/physics/PhysicsObject.h"

struct CGameSettings;
struct cpArbiter;

// The physics world of one game board: a Chipmunk space with the game's gravity, solver settings and
// surfaces, the objects the entities created in it, and the step that reports back to the board.
class CPhysicsWorld {
 public:
  // Space steps per board update.
  static constexpr int kSubsteps = 1;
  // The simulated time of one step at factor 1. The board updates 100 times per second but the
  // world was tuned for steps of 1/60 s, so play runs at this pace on purpose.
  static constexpr double kStepTime = (1.0 / 60.0) / kSubsteps;
  // The largest step factor taken (the level files allow speed factors up to 10).
  static constexpr double kMaxStepFactor = 10.0;

  // Damping, elasticity and friction are taken from `settings` now, for the life of the world.
  explicit CPhysicsWorld(const CGameSettings& settings);
  CPhysicsWorld(const CPhysicsWorld&) = delete;
  CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

  // The listener is not owned; null is allowed.
  void SetListener(PhysicsListener* newListener) { listener = newListener; }

  // Both return null when refused: a NaN position, a mass or moment that is not a positive number.
  CPhysicsObject* CreateStaticObject(Quor::Vec2d position);
  CPhysicsObject* CreateDynamicObject(double mass, double moment, Quor::Vec2d position);
  // Takes the object out of the world and frees it. From inside `OnContact` this waits until the
  // last report of the step is out; the remaining reports leave the object out. Null and objects
  // of other worlds are ignored.
  void RemoveObject(CPhysicsObject* object);

  // Advances the world by `factor` × `kStepTime` per substep, between the listener's BeforeStep and
  // AfterStep, then reports every touching pair of shapes to `OnContact`. A factor that is not a
  // positive number does nothing and returns false, as does a step asked for from inside
  // `OnContact`; a factor above `kMaxStepFactor` is cut to it.
  bool Step(double factor);

  // Shows every shape of every object through the listener's DrawShapeOutline.
  void DrawOutlines(Quor::Graphics& g) const;

  // The moment of inertia of a ring (a disc when `innerRadius` is 0) centred at `offset`.
  static double MomentForCircle(double mass, double innerRadius, double outerRadius, Quor::Vec2d offset);

 private:
  struct CContactReport {
    CPhysicsObject* objectA;
    CPhysicsObject* objectB;
    CPhysicsContactSet contacts;
  };

  // The library's post-solve callback, with this world as its data.
  static void CollectContact(cpArbiter* arbiter, cpSpace* space, void* world);
  CPhysicsObject* Adopt(std::unique_ptr<CPhysicsObject> object);
  void ReportContacts();
  void Delete(CPhysicsObject* object);

  // Declared first so that it is freed last, after every object took its shapes out of it.
  const std::unique_ptr<cpSpace, ChipmunkFree> space;
  const CSurface surface;
  std::vector<std::unique_ptr<CPhysicsObject>> objects;
  PhysicsListener* listener = nullptr;
  // The touching pairs of the last step, in the solver's order.
  std::vector<CContactReport> reports;
  bool reporting = false;
  // Objects removed while reporting, freed when the reports are done.
  std::vector<CPhysicsObject*> removedWhileReporting;
};
