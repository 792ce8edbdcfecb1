/*
 * Runs rigid bodies through the simulation and compares their motion with simple mechanics: free
 * fall, impulses, springs, and colliders carried by a body. Tests place crates through the
 * fixture, set type, mass or velocity, step the scene for a known time and read the transform
 * back. Tolerances leave room for the integrator's error. Many tests switch gravity off first so
 * that a single velocity or force accounts for the movement; the scene restores the setting
 * afterwards.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SpringJoint.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

class Bodies : public ::testing::Test {
 protected:
  // Places a 1 by 1 box and adds the body to the same object. All crates share one name, so tests
  // tell them apart by the returned reference and not by lookup.
  RigidBody& Crate(vec2 at, RigidBodyType type = RigidBodyType::Dynamic) {
    BoxCollider& b = scene.Box("Crate", at, {1, 1});
    RigidBody& rb = b.object().Add<RigidBody>();
    rb.SetBodyType(type);
    return rb;
  }
  PhysicsScene scene;
};

TEST_F(Bodies, FallsUnderGravityAndGravityScale) {
  RigidBody& rb = Crate({0, 0});
  scene.StepSeconds(1.0f);
  // Free fall for 1 s: about 9.81/2 down (the integrator lands a little further).
  float y = rb.transform().position().y;
  EXPECT_NEAR(y, -4.9f, 0.25f);
  EXPECT_NEAR(rb.velocity().y, -9.81f, 0.25f);
  EXPECT_NEAR(rb.position().y, y, 1e-4f);

  RigidBody& floating = Crate({10, 0});
  floating.SetGravityScale(0.0f);
  Physics::SetGravity({0, -20});
  RigidBody& heavy = Crate({20, 0});
  heavy.SetGravityScale(2.0f);
  scene.StepSeconds(0.5f);
  EXPECT_NEAR(floating.transform().position().y, 0.0f, 1e-5f);
  // Acceleration is 20 times the scale of 2, so half a second gives a speed of 20. The floating
  // crate has scale 0 and must not move under the new gravity either.
  EXPECT_NEAR(heavy.velocity().y, -20.0f, 0.5f);
  EXPECT_EQ(Physics::gravity(), vec2(0, -20));
}

TEST_F(Bodies, TypeSwitchedAtRunTime) {
  RigidBody& rb = Crate({0, 0}, RigidBodyType::Kinematic);
  scene.StepSeconds(0.5f);
  EXPECT_EQ(rb.transform().position().y, 0.0f);  // kinematic: no gravity
  rb.SetVelocity({2, 0});
  scene.StepSeconds(0.5f);
  EXPECT_NEAR(rb.transform().position().x, 1.0f, 0.05f);  // but it follows its velocity
  rb.SetIsKinematic(false);
  rb.SetVelocity({0, 0});
  scene.StepSeconds(0.5f);
  EXPECT_LT(rb.transform().position().y, -0.5f);
  rb.SetBodyType(RigidBodyType::Static);
  float y = rb.transform().position().y;
  scene.StepSeconds(0.2f);
  EXPECT_EQ(rb.transform().position().y, y);
  // Turning the body static also clears the speed it had gathered while falling.
  EXPECT_EQ(rb.velocity(), vec2(0.0f));
}

TEST_F(Bodies, ImpulseForceAndTorque) {
  Physics::SetGravity({0, 0});
  RigidBody& rb = Crate({0, 0});
  rb.SetMass(2.0f);
  EXPECT_FLOAT_EQ(rb.mass(), 2.0f);
  rb.AddForce({4, 0}, ForceMode::Impulse);
  // An impulse changes the velocity in the call itself, with no step needed: 4 / 2 = 2.
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);  // impulse / mass
  RigidBody& pushed = Crate({0, 10});
  pushed.SetMass(1.0f);
  for (int i = 0; i < 50; ++i) {  // 1 N for 1 s (force is cleared after each step)
    pushed.AddForce({1, 0});
    scene.Step(1, 0.02f);
  }
  EXPECT_NEAR(pushed.velocity().x, 1.0f, 0.02f);

  RigidBody& spinner = Crate({10, 0});
  spinner.AddTorque(1.0f, ForceMode::Impulse);
  EXPECT_GT(spinner.angularVelocity(), 0.0f);
  scene.Step(10, 0.02f);
  EXPECT_GT(spinner.transform().eulerAngles().z, 1.0f);

  // A push off-centre spins the body; a frozen body only slides.
  RigidBody& roller = Crate({20, 0});
  // The push acts 0.5 to the right of the centre and points up, which gives a positive,
  // counterclockwise spin.
  roller.AddForceAtPosition({0, 1}, {20.5f, 0}, ForceMode::Impulse);
  EXPECT_GT(roller.angularVelocity(), 0.0f);
  RigidBody& frozen = Crate({30, 0});
  frozen.SetFreezeRotation(true);
  frozen.AddForceAtPosition({0, 1}, {30.5f, 0}, ForceMode::Impulse);
  EXPECT_EQ(frozen.angularVelocity(), 0.0f);
  EXPECT_GT(frozen.velocity().y, 0.0f);
}

TEST_F(Bodies, ABodyWhoseCollidersAreAllOffStillFallsAndTakesForces) {
  RigidBody& rb = Crate({0, 0});
  rb.SetMass(2.0f);
  rb.object().Get<BoxCollider>()->SetEnabled(false);
  rb.SetVelocity({0, 5});
  scene.StepSeconds(0.5f);
  EXPECT_NEAR(rb.velocity().y, 5.0f - 9.81f * 0.5f, 0.3f) << "gravity still pulls it";
  rb.SetVelocity({0, 0});
  rb.AddForce({100, 0}, ForceMode::Impulse);
  // With no enabled collider to derive a mass from, the body must still use the one that was set:
  // 100 / 2 = 50.
  EXPECT_NEAR(rb.velocity().x, 50.0f, 1e-3f) << "its own mass of 2 takes the push";
}

TEST_F(Bodies, TransformMovesPushTheBody) {
  RigidBody& rb = Crate({0, 0}, RigidBodyType::Kinematic);
  rb.transform().SetPosition({3, 4, 0});
  // The body reports the new place before any step has run.
  EXPECT_EQ(rb.position(), vec2(3, 4));
  EXPECT_NE(Physics::OverlapPoint({3, 4}), nullptr);
  // A collider on a child rides on the parent's body.
  SceneObject& arm = scene.Create("Arm", &rb.object());
  arm.transform().SetLocalPosition({2, 0, 0});
  auto& c = arm.Add<CircleCollider>();
  EXPECT_EQ(c.attachedRigidBody(), &rb);
  rb.SetBodyType(RigidBodyType::Dynamic);
  Physics::SetGravity({0, 0});
  rb.SetVelocity({1, 0});
  scene.Step(1, 0.1f);
  scene.Step(1, 0.1f);
  // The arm starts at 3 + 2 = 5 and rides along for two steps of 0.1 s at speed 1, ending at 5.2.
  EXPECT_NEAR(arm.transform().position().x, 5.2f, 0.02f);
  EXPECT_NE(Physics::OverlapPoint({5.2f, 4}), nullptr);
}

TEST_F(Bodies, DisablingTheBodyKeepsTheCollider) {
  RigidBody& rb = Crate({0, 0});
  Collider* box = rb.object().Get<BoxCollider>();
  rb.SetEnabled(false);
  // Disabling the body detaches the box from it, but the box stays in the world and can still be
  // found. Enabling the body again lets it fall.
  EXPECT_EQ(box->attachedRigidBody(), nullptr);
  scene.StepSeconds(0.5f);
  EXPECT_EQ(rb.transform().position().y, 0.0f);
  EXPECT_NE(Physics::OverlapPoint({0, 0}), nullptr);
  rb.SetEnabled(true);
  scene.StepSeconds(0.5f);
  EXPECT_LT(rb.transform().position().y, -0.5f);
}

TEST_F(Bodies, SpringHoldsAndLetsGo) {
  RigidBody& rb = Crate({0, -2});
  auto& spring = rb.object().Add<SpringJoint>();
  spring.connectedAnchor = {0, 0};  // hangs from the world point (0, 0)
  spring.frequency = 2.0f;
  spring.dampingRatio = 0.7f;
  // The joint is switched off and on after its anchor is set. Its distance then reads 2, the
  // length from the crate at (0, -2) to the anchor at the origin.
  spring.SetEnabled(false);
  spring.SetEnabled(true);
  EXPECT_TRUE(spring.isConnected());
  EXPECT_NEAR(spring.distance, 2.0f, 1e-4f);
  scene.StepSeconds(3.0f);
  // Sags below its rest length under gravity but stays hung.
  float y = rb.transform().position().y;
  EXPECT_LT(y, -2.0f);
  EXPECT_GT(y, -3.0f);
  spring.SetEnabled(false);
  EXPECT_FALSE(spring.isConnected());
  scene.StepSeconds(1.0f);
  // Free fall covers about 4.9 in one second, so a drop of more than 3 shows that the spring no
  // longer holds.
  EXPECT_LT(rb.transform().position().y, y - 3.0f);
}

TEST_F(Bodies, SpringBetweenTwoBodies) {
  Physics::SetGravity({0, 0});
  RigidBody& a = Crate({0, 0});
  RigidBody& b = Crate({3, 0});
  auto& spring = a.object().Add<SpringJoint>();
  // The joint is configured while disabled and connects only once the other body and the distance
  // are in place. With automatic distance off, it must pull the crates from a gap of 3 to 1.5
  // instead of keeping the gap it finds.
  spring.SetEnabled(false);
  spring.connectedBody = &b;
  spring.autoConfigureDistance = false;
  spring.distance = 1.5f;
  spring.frequency = 3.0f;
  spring.dampingRatio = 1.0f;
  spring.SetEnabled(true);
  scene.StepSeconds(3.0f);
  // Both crates are free to move, so only the gap between them is checked, not where either ends
  // up.
  float gap = b.transform().position().x - a.transform().position().x;
  EXPECT_NEAR(gap, 1.5f, 0.05f);
  // The other body going away drops the joint without harm.
  Destroy(b.object());
  scene.Step(3);
  EXPECT_FALSE(spring.isConnected());
}

}  // namespace

namespace {

TEST_F(Bodies, ReparentedColliderMovesWithItsNewBody) {
  Physics::SetGravity({0, 0});
  RigidBody& rb = Crate({0, 0});
  SceneObject& hat = scene.Create("Hat");
  hat.transform().SetPosition({0, 3, 0});
  auto& c = hat.Add<CircleCollider>();
  EXPECT_EQ(c.attachedRigidBody(), nullptr);
  // The collider gets its body from the parent chain, so reparenting alone must attach it, with no
  // step in between.
  hat.transform().SetParent(&rb.transform());
  EXPECT_NE(Physics::OverlapPoint({0, 3}), nullptr);
  EXPECT_EQ(c.attachedRigidBody(), &rb);
  rb.SetVelocity({0, -2});
  scene.Step(1, 0.1f);
  scene.Step(1, 0.1f);
  // Two steps of 0.1 s at speed -2 lower the hat from 3 to 2.6.
  EXPECT_NEAR(hat.transform().position().y, 2.6f, 0.02f);
  EXPECT_NE(Physics::OverlapPoint({0, 2.6f}), nullptr);
  EXPECT_EQ(Physics::OverlapPoint({0, 3.4f}), nullptr);
}

TEST_F(Bodies, ShrinkingToNothingWarnsOnce) {
  BoxCollider& b = scene.Box("Pickup", {0, 0}, {1, 1});
  for (int i = 0; i < 5; ++i) {
    b.transform().SetLocalScale(vec3(0.0f));
    scene.Step();
    b.transform().SetLocalScale(vec3(1.0f));
    scene.Step();
  }
  // Five shrinks to zero scale give a single log line, so an animation that passes through zero
  // does not flood the log. The collider must also come back each time the scale does, which the
  // last query checks.
  EXPECT_EQ(scene.logs().Count("Collider on Pickup"), 1);
  EXPECT_NE(Physics::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
