/*
 * Tests CPhysicsWorld end to end through a listener that records what the world reports: the tests
 * build balls, floors and plates, advance the world with Step, and check positions, velocities,
 * the order of the listener callbacks, the contact reports and the drawn outlines.
 * RecordingListener logs each callback's name in order and keeps every contact set and outline,
 * and its onContact and afterStep hooks let a test act from inside a step, such as removing an
 * object or asking for another step. The fixture hands the listener to the world in its
 * constructor, before any object exists. Later tests feed NaN, infinite and non-positive values to
 * check that creation refuses them and that setters ignore or clamp them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/data/GameSettings.h"
#include "game/physics/PhysicsWorld.h"

namespace {

using Quor::Vec2d;

// Bad inputs for the refusal and clamping tests near the end.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kBallRadius = 12.0;
// With these values MomentForCircle(7, 0, 12) is 7 × 12² / 2 = 504, which is why several tests
// pass a moment of 504 directly for an equivalent ball.
constexpr double kBallMass = 7.0;
// A ball sunk a little into a floor at y = 200, so that it touches it from the first step.
constexpr double kRestingY = 200.0 - kBallRadius + 0.05;

// One contact report, with the contact set copied so it can be inspected after the step has ended.
struct RecordedContact {
  CPhysicsObject* a;
  CPhysicsObject* b;
  CPhysicsContactSet set;
};

class RecordingListener : public PhysicsListener {
 public:
  void DrawShapeOutline(const CPhysicsObject& object, const CShapeOutline& outline,
                        Quor::Graphics&) override {
    // Keeps the drawing object's address beside a copy of the outline, so tests can check which
    // object each outline came from.
    outlines.emplace_back(&object, outline);
  }
  void OnContact(CPhysicsObject& a, CPhysicsObject& b, const CPhysicsContactSet& set) override {
    // The name goes into the same list as "before" and "after", so tests can check the order of
    // callbacks within a step.
    calls.push_back("contact");
    contacts.push_back({&a, &b, set});
    // The hook runs after the report is recorded, so a hook that removes an object still leaves
    // this report in contacts.
    if (onContact) onContact(a, b);
  }
  void BeforeStep() override { calls.push_back("before"); }
  void AfterStep() override {
    calls.push_back("after");
    // Runs after "after" is logged, letting a test change the world between the step and its
    // contact reports.
    if (afterStep) afterStep();
  }

  // Forgets what the last steps reported.
  void Clear() {
    // Leaves the onContact and afterStep hooks in place.
    calls.clear();
    contacts.clear();
    outlines.clear();
  }

  std::vector<std::string> calls;
  std::vector<RecordedContact> contacts;
  std::vector<std::pair<const CPhysicsObject*, CShapeOutline>> outlines;
  std::function<void(CPhysicsObject&, CPhysicsObject&)> onContact;
  std::function<void()> afterStep;
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Every step the fixture's world takes is reported to this listener.
  PhysicsWorldTest() : world(CGameSettings{}) { world.SetListener(&listener); }

  // A ball with a single circle centred on its body; the EXPECT_NE flags a refused circle without
  // stopping the test.
  CPhysicsObject* Ball(double x, double y) {
    CPhysicsObject* ball = world.CreateDynamicObject(
        kBallMass, CPhysicsWorld::MomentForCircle(kBallMass, 0.0, kBallRadius, Vec2d{}), Vec2d{x, y});
    EXPECT_NE(ball->AddCircle(kBallRadius, Vec2d{}), nullptr);
    return ball;
  }

  // A level floor from x = -200 to 200 at height y.
  CPhysicsObject* Floor(double y) {
    // The body sits at (0, y) and the segment runs from -200 to 200 in local coordinates, with no
    // thickness.
    CPhysicsObject* floor = world.CreateStaticObject(Vec2d{0.0, y});
    EXPECT_NE(floor->AddSegment(Vec2d{-200.0, 0.0}, Vec2d{200.0, 0.0}, 0.0), nullptr);
    return floor;
  }

  void Steps(int count) {
    // ASSERT_TRUE returns only from this helper on a refused step, but still marks the test
    // failed; the tests count 60 steps of factor 1.0 as a second.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(world.Step(1.0));
  }

  std::vector<CShapeOutline> Outlines() {
    // Cleared first so only the outlines drawn by this call are returned; listener.outlines keeps
    // the owners for tests that check them.
    listener.outlines.clear();
    Quor::Graphics g;
    world.DrawOutlines(g);
    std::vector<CShapeOutline> outlines;
    for (const auto& entry : listener.outlines) outlines.push_back(entry.second);
    return outlines;
  }

  // Declared before world, so the world is destroyed first and the listener it points to outlives
  // it.
  RecordingListener listener;
  CPhysicsWorld world;
};

// --- Falling and resting ---

TEST_F(PhysicsWorldTest, ABallDroppedOnAFloorComesToRestOnIt) {
  Floor(200.0);
  CPhysicsObject* ball = Ball(0.0, 100.0);
  // Ten seconds of simulated time: enough to fall, settle and lose the bounce.
  Steps(600);
  // Chipmunk lets shapes sink in by up to its collision slop of 0.1.
  EXPECT_NEAR(ball->GetPosition().y, 200.0 - kBallRadius, 0.15);
  // Dropped straight down onto a level floor, the ball gets no sideways push.
  EXPECT_NEAR(ball->GetPosition().x, 0.0, 1e-6);
  // The speed, both components together, must be near zero once settled.
  EXPECT_NEAR(std::hypot(ball->GetVelocity().x, ball->GetVelocity().y), 0.0, 0.05);
}

TEST_F(PhysicsWorldTest, GravityPullsDownwardAndDampingSlowsTheFall) {
  CPhysicsObject* ball = Ball(0.0, 0.0);
  Steps(60);
  // One second of free fall at gravity 100 with 40% of the speed left after a second: the speed
  // is 100 × (1 - 0.4) / ln(1 / 0.4), about 65.5, where an undamped ball would reach 100.
  EXPECT_NEAR(ball->GetVelocity().y, 100.0 * 0.6 / std::log(1.0 / 0.4), 1.0);
  // Gravity acts only along y, so no horizontal speed appears.
  EXPECT_DOUBLE_EQ(ball->GetVelocity().x, 0.0);
}

// 60 steps of 1.0 and 120 steps of 0.5 cover the same simulated time; the 0.5 tolerance allows for
// the smaller steps integrating slightly differently.
TEST_F(PhysicsWorldTest, TheStepFactorScalesSimulatedTime) {
  CPhysicsObject* full = Ball(0.0, 0.0);
  CPhysicsWorld slow(CGameSettings{});
  CPhysicsObject* half = slow.CreateDynamicObject(kBallMass, 504.0, Vec2d{0.0, 0.0});
  half->AddCircle(kBallRadius, Vec2d{});
  for (int i = 0; i < 60; ++i) {
    world.Step(1.0);
    for (int twice = 0; twice < 2; ++twice) slow.Step(0.5);
  }
  EXPECT_NEAR(half->GetPosition().y, full->GetPosition().y, 0.5);
}

// --- Kinematic static objects ---

TEST_F(PhysicsWorldTest, AKinematicMoveCarriesTheShapesAndBallsLandWhereTheyNowAre) {
  CPhysicsObject* platform = Floor(200.0);
  // Negative y is up on the screen, so the platform rises at 60 per second.
  platform->SetVelocity(Vec2d{0.0, -60.0});
  // Each kinematic move covers one 1/60 s step: 60 moves at -60 per second lift the floor by 60,
  // from 200 to 140.
  for (int i = 0; i < 60; ++i) platform->MoveKinematic();
  // A surface that keeps a velocity would push whatever lies on it.
  platform->SetVelocity(Vec2d{});
  EXPECT_NEAR(platform->GetPosition().y, 140.0, 1e-6);
  const std::vector<CShapeOutline> outlines = Outlines();
  ASSERT_EQ(outlines.size(), 1u);
  // Both ends of the outline follow the body, so the segment's shape moved with it.
  EXPECT_NEAR(outlines[0].a.y, 140.0, 1e-6);
  EXPECT_NEAR(outlines[0].b.y, 140.0, 1e-6);

  CPhysicsObject* ball = Ball(0.0, 100.0);
  Steps(600);
  // The ball rests at the new height 140 less its radius, 128, showing collisions use the moved
  // shape.
  EXPECT_NEAR(ball->GetPosition().y, 140.0 - kBallRadius, 0.15);
}

TEST_F(PhysicsWorldTest, AKinematicTurnRotatesTheShapesAroundTheBody) {
  CPhysicsObject* plate = world.CreateStaticObject(Vec2d{100.0, 100.0});
  plate->AddSegment(Vec2d{-10.0, 0.0}, Vec2d{10.0, 0.0}, 0.0);
  // A quarter turn per 1/60 s step: one move turns the plate by π/2.
  plate->SetAngularVelocity(std::numbers::pi / 2.0 * 60.0);
  plate->MoveKinematic();
  const std::vector<CShapeOutline> outlines = Outlines();
  ASSERT_EQ(outlines.size(), 1u);
  // Turned by +π/2, local (-10, 0) becomes (0, -10) and (10, 0) becomes (0, 10), so the segment
  // stands upright at x = 100, from y = 90 to 110.
  EXPECT_NEAR(outlines[0].a.x, 100.0, 1e-9);
  EXPECT_NEAR(outlines[0].a.y, 90.0, 1e-9);
  EXPECT_NEAR(outlines[0].b.y, 110.0, 1e-9);
}

TEST_F(PhysicsWorldTest, DynamicObjectsIgnoreKinematicMovesAndStaticOnesIgnoreImpulses) {
  CPhysicsObject* ball = Ball(10.0, 10.0);
  ball->SetVelocity(Vec2d{60.0, 0.0});
  // MoveKinematic leaves a dynamic body where it is; only Step moves it.
  ball->MoveKinematic();
  EXPECT_EQ(ball->GetPosition().x, 10.0);

  CPhysicsObject* wall = Floor(50.0);
  // A static body takes no velocity from an impulse and stays put through later steps.
  wall->ApplyImpulse(Vec2d{0.0, 1000.0});
  EXPECT_EQ(wall->GetVelocity().y, 0.0);
  Steps(10);
  EXPECT_EQ(wall->GetPosition().y, 50.0);
}

TEST_F(PhysicsWorldTest, MovingAStaticObjectTakesEffectForTheNextStep) {
  CPhysicsObject* floor = Floor(200.0);
  CPhysicsObject* ball = Ball(0.0, 100.0);
  Steps(600);
  // The floor jumps 100 down between steps; the ball must fall after it and settle at 300 less its
  // radius, 288.
  floor->SetPosition(Vec2d{0.0, 300.0});
  Steps(600);
  EXPECT_NEAR(ball->GetPosition().y, 300.0 - kBallRadius, 0.15);
}

// --- Step order and contact reports ---

TEST_F(PhysicsWorldTest, EachStepRunsBeforeStepThenAfterStepThenTheContacts) {
  Floor(200.0);
  // kRestingY makes the ball touch the floor in the very first step.
  Ball(0.0, kRestingY);
  Steps(1);
  // Contacts are reported only after AfterStep has run, not between the callbacks.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"before", "after", "contact"}));
}

TEST_F(PhysicsWorldTest, ReportsEveryTouchingPairOncePerStepWithItsObjectsAndPoints) {
  CPhysicsObject* floor = Floor(200.0);
  // Two balls resting on the floor and touching each other, one far away.
  CPhysicsObject* left = Ball(-11.0, 100.0);
  CPhysicsObject* right = Ball(12.0, 100.0);
  CPhysicsObject* alone = Ball(150.0, 100.0);
  Steps(600);
  // Only the single step after settling is counted.
  listener.Clear();
  Steps(1);

  std::map<std::pair<const CPhysicsObject*, const CPhysicsObject*>, int> pairs;
  for (const RecordedContact& contact : listener.contacts) {
    // Every reported pair carries at least one contact point.
    ASSERT_GT(contact.set.count, 0u);
    // The pair's order within a report is not what this test checks, so each pair is keyed by
    // address order.
    const auto key =
        contact.a < contact.b ? std::make_pair(contact.a, contact.b) : std::make_pair(contact.b, contact.a);
    ++pairs[key];
  }
  const auto pairOf = [](const CPhysicsObject* a, const CPhysicsObject* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
  };
  // Three ball–floor pairs plus the two neighbouring balls; the far ball touches nothing but the
  // floor.
  EXPECT_EQ(pairs.size(), 4u);
  EXPECT_EQ((pairs[pairOf(left, floor)]), 1);
  EXPECT_EQ((pairs[pairOf(right, floor)]), 1);
  EXPECT_EQ((pairs[pairOf(alone, floor)]), 1);
  EXPECT_EQ((pairs[pairOf(left, right)]), 1);
}

TEST_F(PhysicsWorldTest, AContactGivesTheShapesThePointTheNormalAndTheDepth) {
  CPhysicsObject* floor = Floor(200.0);
  CPhysicsObject* ball = Ball(30.0, 100.0);
  Steps(600);
  listener.Clear();
  Steps(1);
  ASSERT_EQ(listener.contacts.size(), 1u);
  const RecordedContact& contact = listener.contacts[0];
  // Chipmunk orders a pair by shape kind: the circle comes before the segment.
  EXPECT_EQ(contact.a, ball);
  EXPECT_EQ(contact.b, floor);
  EXPECT_NE(contact.set.shapeA, nullptr);
  EXPECT_NE(contact.set.shapeB, nullptr);
  EXPECT_NE(contact.set.shapeA, contact.set.shapeB);
  ASSERT_EQ(contact.set.Points().size(), 1u);
  const CPhysicsContact& point = contact.set.Points()[0];
  // The touch lies straight under the ball's centre at x = 30, on the floor line.
  EXPECT_NEAR(point.point.x, 30.0, 0.01);
  EXPECT_NEAR(point.point.y, 200.0, 0.1);
  // From the ball towards the floor: downwards on the screen.
  EXPECT_NEAR(point.normal.x, 0.0, 1e-6);
  EXPECT_NEAR(point.normal.y, 1.0, 1e-6);
  // The depth may be slightly negative or up to the slop that lets shapes sink in.
  EXPECT_GE(point.depth, -0.01);
  EXPECT_LE(point.depth, 0.15);
}

TEST_F(PhysicsWorldTest, AContactNamesTheShapesAsTheirObjectsHandedThemOut) {
  CPhysicsObject* floor = world.CreateStaticObject(Vec2d{0.0, 200.0});
  // The ledge lies at y = 100 between x = -200 and -150, far from the ball, so only the ground can
  // be touched.
  const PhysicsShapeId ledge = floor->AddSegment(Vec2d{-200.0, -100.0}, Vec2d{-150.0, -100.0}, 0.0);
  const PhysicsShapeId ground = floor->AddSegment(Vec2d{-200.0, 0.0}, Vec2d{200.0, 0.0}, 0.0);
  CPhysicsObject* ball = world.CreateDynamicObject(kBallMass, 504.0, Vec2d{0.0, kRestingY});
  const PhysicsShapeId rim = ball->AddCircle(kBallRadius, Vec2d{});
  ASSERT_NE(ledge, ground);
  Steps(1);
  ASSERT_EQ(listener.contacts.size(), 1u);
  // The set names the shapes by the ids AddCircle and AddSegment returned, not by position in the
  // object.
  EXPECT_EQ(listener.contacts[0].set.shapeA, rim);
  EXPECT_EQ(listener.contacts[0].set.shapeB, ground);
}

// --- Removal ---

TEST_F(PhysicsWorldTest, RemovingAnObjectFreesItsShapesAndItsContactsStop) {
  CPhysicsObject* floor = Floor(200.0);
  CPhysicsObject* ball = Ball(0.0, 100.0);
  Steps(600);
  // One outline for the floor's segment, one for the ball's circle.
  ASSERT_EQ(Outlines().size(), 2u);

  world.RemoveObject(floor);
  listener.Clear();
  Steps(60);
  EXPECT_TRUE(listener.contacts.empty());
  // With the floor gone the resting ball, about 188, falls past 220 within a second.
  EXPECT_GT(ball->GetPosition().y, 220.0);
  ASSERT_EQ(Outlines().size(), 1u);
  EXPECT_EQ(listener.outlines[0].first, ball);

  world.RemoveObject(ball);
  EXPECT_TRUE(Outlines().empty());
  // Removing again, or removing nothing, does nothing.
  world.RemoveObject(nullptr);
  // The world still steps after all its objects are removed.
  Steps(1);
}

TEST_F(PhysicsWorldTest, AnObjectRemovedDuringTheReportsIsLeftOutOfTheRestOfThem) {
  Floor(200.0);
  // Three balls in a row, each touching the next and the floor.
  CPhysicsObject* left = Ball(-23.9, kRestingY);
  CPhysicsObject* middle = Ball(0.0, kRestingY);
  CPhysicsObject* right = Ball(23.9, kRestingY);
  (void)left;
  (void)right;
  std::vector<std::pair<CPhysicsObject*, CPhysicsObject*>> heard;
  listener.onContact = [&](CPhysicsObject& a, CPhysicsObject& b) {
    heard.emplace_back(&a, &b);
    // The middle ball is removed on the first report that names it, while the step is still
    // reporting.
    if (&a == middle || &b == middle) world.RemoveObject(middle);
  };
  Steps(1);
  int withMiddle = 0;
  for (const auto& [a, b] : heard) withMiddle += (a == middle || b == middle) ? 1 : 0;
  // After removal no further report mentions the middle ball, though it had pairs with both
  // neighbours and the floor.
  EXPECT_EQ(withMiddle, 1);
  // Reports for the pairs not involving the middle ball still arrive after the removal.
  EXPECT_GE(heard.size(), 3u);
  // The floor and the two outer balls remain.
  EXPECT_EQ(Outlines().size(), 3u);

  heard.clear();
  Steps(1);
  // The next step has no trace of the removed ball either.
  for (const auto& [a, b] : heard) EXPECT_TRUE(a != middle && b != middle);
}

TEST_F(PhysicsWorldTest, AnObjectRemovedInAfterStepIsNotReported) {
  Floor(200.0);
  CPhysicsObject* ball = Ball(0.0, kRestingY);
  // AfterStep runs before the contact reports, so the ball is gone before its contact with the
  // floor can be reported.
  listener.afterStep = [&] { world.RemoveObject(ball); };
  Steps(1);
  EXPECT_TRUE(listener.contacts.empty());
}

TEST_F(PhysicsWorldTest, ObjectsOfAnotherWorldAreNotRemoved) {
  CPhysicsWorld other(CGameSettings{});
  CPhysicsObject* foreign = other.CreateStaticObject(Vec2d{});
  foreign->AddSegment(Vec2d{}, Vec2d{10.0, 0.0}, 0.0);
  // Handing the world an object it did not create leaves that object and its shape alone.
  world.RemoveObject(foreign);
  EXPECT_EQ(foreign->GetOutlines().size(), 1u);
}

// --- Outline view ---

TEST_F(PhysicsWorldTest, TheOutlineViewShowsEveryShapeOfStaticAndDynamicObjects) {
  CPhysicsObject* box = world.CreateStaticObject(Vec2d{50.0, 60.0});
  // Local (-5, -5) on a body at (50, 60) puts the first end at (45, 55); the thickness of 1 shows
  // up as the outline's radius.
  box->AddSegment(Vec2d{-5.0, -5.0}, Vec2d{5.0, -5.0}, 1.0);
  box->AddSegment(Vec2d{5.0, -5.0}, Vec2d{5.0, 5.0}, 0.0);
  CPhysicsObject* ball = Ball(10.0, 20.0);
  // A second circle of radius 3 offset by (4, 0), so its centre is at x = 14.
  ball->AddCircle(3.0, Vec2d{4.0, 0.0});

  const std::vector<CShapeOutline> outlines = Outlines();
  // Outlines come in creation order: the box's two segments, then the ball's two circles.
  ASSERT_EQ(outlines.size(), 4u);
  EXPECT_EQ(outlines[0].kind, CShapeOutline::Kind::Segment);
  EXPECT_DOUBLE_EQ(outlines[0].a.x, 45.0);
  EXPECT_DOUBLE_EQ(outlines[0].a.y, 55.0);
  EXPECT_DOUBLE_EQ(outlines[0].radius, 1.0);
  EXPECT_EQ(outlines[2].kind, CShapeOutline::Kind::Circle);
  EXPECT_DOUBLE_EQ(outlines[2].a.x, 10.0);
  EXPECT_DOUBLE_EQ(outlines[2].radius, kBallRadius);
  // For a circle, b lies at the centre's x plus the radius, 10 + 12 = 22.
  EXPECT_DOUBLE_EQ(outlines[2].b.x, 10.0 + kBallRadius);
  EXPECT_DOUBLE_EQ(outlines[3].a.x, 14.0);
  EXPECT_EQ(listener.outlines[0].first, box);
  EXPECT_EQ(listener.outlines[3].first, ball);
}

// --- Bad input ---

TEST_F(PhysicsWorldTest, ObjectsWithoutAPositiveMassMomentOrAPositionAreRefused) {
  struct Case {
    double mass;
    double moment;
    Vec2d position;
  };
  // Mass must be a positive number (NaN, zero, negative and minus infinity fail), moment likewise,
  // and both position coordinates must not be NaN.
  const Case refused[] = {
      {kNaN, 504.0, Vec2d{}},  {0.0, 504.0, Vec2d{}},          {-7.0, 504.0, Vec2d{}},
      {-kInf, 504.0, Vec2d{}}, {7.0, kNaN, Vec2d{}},           {7.0, 0.0, Vec2d{}},
      {7.0, -1.0, Vec2d{}},    {7.0, 504.0, Vec2d{kNaN, 0.0}}, {7.0, 504.0, Vec2d{0.0, kNaN}},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(world.CreateDynamicObject(c.mass, c.moment, c.position), nullptr)
        << c.mass << " " << c.moment << " " << c.position.x << " " << c.position.y;
  }
  EXPECT_EQ(world.CreateStaticObject(Vec2d{kNaN, 1.0}), nullptr);
  // A refused object leaves no shape behind to draw.
  EXPECT_TRUE(Outlines().empty());
}

TEST_F(PhysicsWorldTest, HugeValuesAreClampedFarOutsideTheField) {
  // Infinite mass, moment and position are accepted but clamped, leaving the body at a finite spot
  // beyond 1e5 from the origin.
  CPhysicsObject* heavy = world.CreateDynamicObject(kInf, kInf, Vec2d{kInf, -kInf});
  ASSERT_NE(heavy, nullptr);
  EXPECT_GT(heavy->GetPosition().x, 1e5);
  EXPECT_TRUE(std::isfinite(heavy->GetPosition().x));
  EXPECT_LT(heavy->GetPosition().y, -1e5);
  CPhysicsObject* wall = world.CreateStaticObject(Vec2d{1e300, 0.0});
  ASSERT_NE(wall, nullptr);
  // An endless, infinitely thick segment is accepted too and clamped, and the steps after it keep
  // the heavy body finite.
  EXPECT_NE(wall->AddSegment(Vec2d{-kInf, 0.0}, Vec2d{kInf, 0.0}, kInf), nullptr);
  Steps(5);
  EXPECT_TRUE(std::isfinite(heavy->GetPosition().y));
}

TEST_F(PhysicsWorldTest, ShapesWithoutASizeOrWithANaNCoordinateAreRefused) {
  CPhysicsObject* ball = world.CreateDynamicObject(7.0, 504.0, Vec2d{});
  // A radius must be a positive number; NaN, zero and negatives are refused.
  for (const double radius : {kNaN, 0.0, -12.0, -kInf}) {
    EXPECT_EQ(ball->AddCircle(radius, Vec2d{}), nullptr) << radius;
  }
  EXPECT_EQ(ball->AddCircle(12.0, Vec2d{kNaN, 0.0}), nullptr);
  CPhysicsObject* wall = world.CreateStaticObject(Vec2d{});
  EXPECT_EQ(wall->AddSegment(Vec2d{kNaN, 0.0}, Vec2d{1.0, 0.0}, 0.0), nullptr);
  EXPECT_EQ(wall->AddSegment(Vec2d{0.0, 0.0}, Vec2d{1.0, kNaN}, 0.0), nullptr);
  EXPECT_EQ(wall->AddSegment(Vec2d{0.0, 0.0}, Vec2d{1.0, 0.0}, kNaN), nullptr);
  EXPECT_TRUE(Outlines().empty());
  // A negative thickness is no thickness.
  ASSERT_NE(wall->AddSegment(Vec2d{0.0, 0.0}, Vec2d{1.0, 0.0}, -3.0), nullptr);
  ASSERT_EQ(Outlines().size(), 1u);
  // The negative thickness of -3 is stored as a radius of 0.
  EXPECT_EQ(Outlines()[0].radius, 0.0);
}

TEST_F(PhysicsWorldTest, NaNMovesAreIgnoredAndInfiniteOnesClamped) {
  CPhysicsObject* ball = Ball(10.0, 20.0);
  // Each NaN setter and impulse is dropped whole, so the ball keeps its position (10, 20), angle 0
  // and zero velocities.
  ball->SetPosition(Vec2d{kNaN, 5.0});
  ball->SetAngle(kNaN);
  ball->SetVelocity(Vec2d{1.0, kNaN});
  ball->SetAngularVelocity(kNaN);
  ball->ApplyImpulse(Vec2d{kNaN, 0.0});
  EXPECT_EQ(ball->GetPosition().x, 10.0);
  EXPECT_EQ(ball->GetPosition().y, 20.0);
  EXPECT_EQ(ball->GetAngle(), 0.0);
  EXPECT_EQ(ball->GetVelocity().x, 0.0);
  EXPECT_EQ(ball->GetAngularVelocity(), 0.0);

  // Infinite values and an impulse of 1e300 are clamped to finite ones rather than ignored.
  ball->SetVelocity(Vec2d{kInf, -kInf});
  ball->ApplyImpulse(Vec2d{1e300, 0.0});
  ball->SetAngularVelocity(-kInf);
  ball->SetAngle(kInf);
  EXPECT_TRUE(std::isfinite(ball->GetVelocity().x));
  EXPECT_TRUE(std::isfinite(ball->GetVelocity().y));
  EXPECT_TRUE(std::isfinite(ball->GetAngularVelocity()));
  EXPECT_TRUE(std::isfinite(ball->GetAngle()));
  // A second of flight at the clamped speed still leaves a finite position.
  Steps(60);
  EXPECT_TRUE(std::isfinite(ball->GetPosition().x));
  EXPECT_TRUE(std::isfinite(ball->GetPosition().y));

  CPhysicsObject* plate = world.CreateStaticObject(Vec2d{});
  plate->AddSegment(Vec2d{-10.0, 0.0}, Vec2d{10.0, 0.0}, 0.0);
  // A static plate given an infinite and NaN velocity stays finite through 100 kinematic moves.
  plate->SetVelocity(Vec2d{kInf, kNaN});
  plate->SetAngularVelocity(kInf);
  for (int i = 0; i < 100; ++i) plate->MoveKinematic();
  EXPECT_TRUE(std::isfinite(plate->GetPosition().x));
  EXPECT_TRUE(std::isfinite(plate->GetAngle()));
}

TEST_F(PhysicsWorldTest, StepFactorsThatAreNotPositiveNumbersDoNothing) {
  CPhysicsObject* ball = Ball(0.0, 0.0);
  // NaN, zero and negative factors make Step return false without calling the listener or moving
  // the ball.
  for (const double factor : {kNaN, 0.0, -1.0, -kInf}) {
    listener.Clear();
    EXPECT_FALSE(world.Step(factor)) << factor;
    EXPECT_TRUE(listener.calls.empty()) << factor;
    EXPECT_EQ(ball->GetVelocity().y, 0.0) << factor;
  }
  // Above the largest factor the step is cut to it.
  CPhysicsWorld capped(CGameSettings{});
  CPhysicsObject* reference = capped.CreateDynamicObject(kBallMass, 504.0, Vec2d{});
  // An infinite factor gives exactly the velocity of one step of kMaxStepFactor in a second,
  // identical world.
  EXPECT_TRUE(world.Step(kInf));
  EXPECT_TRUE(capped.Step(CPhysicsWorld::kMaxStepFactor));
  EXPECT_EQ(ball->GetVelocity().y, reference->GetVelocity().y);
  EXPECT_GT(ball->GetVelocity().y, 0.0);
}

TEST_F(PhysicsWorldTest, BrokenSettingsStillGiveAWorkingWorld) {
  for (const float broken :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -5.0f, 3.0e38f}) {
    CGameSettings settings;
    // The same broken value goes into all three settings at once, from NaN and infinity to -5 and
    // 3.0e38.
    settings.damping = broken;
    settings.friction = broken;
    settings.elasticity = broken;
    CPhysicsWorld odd(settings);
    CPhysicsObject* floor = odd.CreateStaticObject(Vec2d{0.0, 200.0});
    floor->AddSegment(Vec2d{-200.0, 0.0}, Vec2d{200.0, 0.0}, 0.0);
    CPhysicsObject* ball = odd.CreateDynamicObject(kBallMass, 504.0, Vec2d{0.0, 100.0});
    ball->AddCircle(kBallRadius, Vec2d{});
    for (int i = 0; i < 600; ++i) odd.Step(1.0);
    EXPECT_TRUE(std::isfinite(ball->GetPosition().y)) << broken;
    // The ball stays finite and above the floor line at y = 200, so the collision still holds it.
    EXPECT_LT(ball->GetPosition().y, 200.0) << broken;
  }
}

TEST_F(PhysicsWorldTest, ASecondStepAskedForFromAContactReportIsRefused) {
  Floor(200.0);
  Ball(0.0, kRestingY);
  bool nested = true;
  // Starts true so only a refused inner Step, returning false, passes the check.
  listener.onContact = [&](CPhysicsObject&, CPhysicsObject&) { nested = world.Step(1.0); };
  Steps(1);
  EXPECT_FALSE(nested);
}

}  // namespace
