/*
 * Checks that collider outlines are drawn only while debug drawing is on, in separate colors for
 * solid and trigger shapes, and are rebuilt each frame.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using physics_test::PhysicsScene;

TEST(DebugDraw, OutlinesCollidersOnlyWhenSwitchedOn) {
  PhysicsScene scene;
  scene.Box("Box", {0, 0}, {2, 2});
  scene.Circle("Zone", {5, 0}, 1, 0, true);
  scene.Step();
  EXPECT_TRUE(DebugDraw::Lines().empty());
  DebugDraw::SetEnabled(true);
  scene.Step();
  int solid = 0, trigger = 0;
  for (auto& l : DebugDraw::Lines()) {
    if (l.color == DebugDraw::kSolid) ++solid;
    if (l.color == DebugDraw::kTrigger) ++trigger;
  }
  // A box gives 4 segments and a circle 16, hence the total of 20 below.
  EXPECT_EQ(solid, 4);
  EXPECT_EQ(trigger, 16);
  // A corner of the box is among the segment ends.
  bool corner = false;
  for (auto& l : DebugDraw::Lines()) corner |= glm::length(l.a - vec2(1, 1)) < 1e-4f;
  EXPECT_TRUE(corner);
  scene.Step();
  EXPECT_EQ(DebugDraw::Lines().size(), 20u);  // redrawn each frame, not piled up
  // Switching off empties the list at once, without another step.
  DebugDraw::SetEnabled(false);
  EXPECT_TRUE(DebugDraw::Lines().empty());
}
