/*
 * Checks which trigger and collision callbacks reach which objects, and in which frame. Listeners
 * append each callback to one shared journal, and the tests build a small scene, step it and count
 * entries such as "Zone.enter:Mover". Entries are told apart by object name alone, so objects in
 * one test need distinct names where the difference matters. The cases cover movement, switching
 * colliders on and off, layer rules, and objects destroyed or deactivated in the middle of a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Shared by all listeners so that the order of callbacks across both sides of a contact is kept.
// It outlives a test, so the fixture clears it in SetUp.
std::vector<std::string> journal;

// Writes "<own>.<event>:<other>" for every contact callback.
class Listener : public Component {
 public:
  // Optional hooks that run after the entry is written, so a hook that destroys or deactivates an
  // object does not hide the callback that triggered it.
  std::function<void(Collider&)> onEnter, onStay;
  void OnTriggerEnter(Collider& c) override {
    Log("enter", c);
    if (onEnter) onEnter(c);
  }
  void OnTriggerStay(Collider& c) override {
    Log("stay", c);
    if (onStay) onStay(c);
  }
  void OnTriggerExit(Collider& c) override { Log("exit", c); }
  void OnCollisionEnter(const Collision& c) override {
    // Solid collisions are logged as "hit" and "part", never as "enter" or "exit", so they cannot
    // be mistaken for trigger contacts when counting.
    journal.push_back(object().name() + ".hit:" + c.collider->object().name());
    lastNormal = c.normal;
    lastRelative = c.relativeVelocity;
    points = c.pointCount;
  }
  void OnCollisionExit(const Collision& c) override {
    journal.push_back(object().name() + ".part:" + c.collider->object().name());
  }
  // Values from the latest collision enter only; they stay zero until the first one.
  vec2 lastNormal{0.0f}, lastRelative{0.0f};
  int points = 0;

 private:
  void Log(const char* what, Collider& c) {
    journal.push_back(object().name() + "." + what + ":" + c.object().name());
  }
};

// Matches whole entries, so the direction counts: "Mover.enter:Zone" and "Zone.enter:Mover" are
// counted separately.
int Count(const std::string& entry) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }

  // A mover with a kinematic body, moved only through its transform.
  SceneObject& Mover(vec2 at, vec2 size = {1, 1}, int layer = 0) {
    BoxCollider& b = scene.Box("Mover", at, size, layer);
    b.object().Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    b.object().Add<Listener>();
    return b.object();
  }
  // The final argument makes the box a trigger. It gets no RigidBody, so a contact with it depends
  // on the other object having one.
  SceneObject& Zone(vec2 at, vec2 size = {2, 2}, int layer = 0) {
    BoxCollider& b = scene.Box("Zone", at, size, layer, true);
    b.object().Add<Listener>();
    return b.object();
  }
  PhysicsScene scene;
};

TEST_F(Contacts, KinematicMoverThroughStaticTrigger) {
  SceneObject& mover = Mover({-5, 0});
  Zone({0, 0});
  // Walk right 0.25 a frame from x=-5 to x=5: the boxes overlap while |x| < 1.5.
  std::vector<int> enterFrames, exitFrames;
  for (int f = 0; f < 40; ++f) {
    mover.transform().Translate({0.25f, 0, 0});
    // Entries past this index were written during the current frame, which ties each one to f.
    size_t before = journal.size();
    scene.Step();
    for (size_t i = before; i < journal.size(); ++i) {
      if (journal[i] == "Mover.enter:Zone") enterFrames.push_back(f);
      if (journal[i] == "Mover.exit:Zone") exitFrames.push_back(f);
    }
  }
  EXPECT_EQ(Count("Mover.enter:Zone"), 1);
  EXPECT_EQ(Count("Zone.enter:Mover"), 1);
  EXPECT_EQ(Count("Mover.exit:Zone"), 1);
  EXPECT_EQ(Count("Zone.exit:Mover"), 1);
  EXPECT_GT(Count("Mover.stay:Zone"), 5);
  ASSERT_EQ(enterFrames.size(), 1u);
  ASSERT_EQ(exitFrames.size(), 1u);
  // Entered on touching at x = -1.5 (the 14th move), left once past 1.5 (the 27th move).
  EXPECT_EQ(enterFrames[0], 13);
  // After move f, x is -5 + 0.25 * (f + 1). So f = 13 gives -1.5, f = 25 gives 1.5, where the
  // boxes still touch, and f = 26 gives 1.75, the first gap. Steps of 0.25 are exact in floating
  // point, so no rounding shifts these frames.
  EXPECT_EQ(exitFrames[0], 26);
  EXPECT_EQ(scene.runtime().FindByName("Zone") != nullptr, true);
}

// Nothing moves here, so the stays must come from the contact lasting, not from fresh movement.
TEST_F(Contacts, RestingPairKeepsStaying) {
  Mover({0, 0});
  Zone({0, 0});
  scene.Step(10);
  EXPECT_EQ(Count("Mover.enter:Zone"), 1);
  EXPECT_GE(Count("Mover.stay:Zone"), 7);
  EXPECT_EQ(Count("Mover.exit:Zone"), 0);
}

TEST_F(Contacts, TriggerSwitchedOnOverAnOverlappingBody) {
  Mover({0, 0});
  SceneObject& zone = Zone({0.5f, 0});
  // Disabled before the first step, so no contact has ever begun when it is enabled below.
  zone.Get<BoxCollider>()->SetEnabled(false);
  scene.Step(3);
  EXPECT_TRUE(journal.empty());
  zone.Get<BoxCollider>()->SetEnabled(true);
  scene.Step(2);
  EXPECT_EQ(Count("Zone.enter:Mover"), 1);
  // Switching it off ends the contact quietly; on again enters again.
  zone.Get<BoxCollider>()->SetEnabled(false);
  scene.Step(2);
  EXPECT_EQ(Count("Zone.exit:Mover"), 0);
  zone.Get<BoxCollider>()->SetEnabled(true);
  scene.Step(1);
  EXPECT_EQ(Count("Zone.enter:Mover"), 2);
}

TEST_F(Contacts, TriggerFlagSetAtRunTime) {
  Mover({0, 0});
  SceneObject& block = scene.Box("Block", {0.5f, 0}, {2, 2}).object();
  block.Add<Listener>();
  scene.Step(2);
  EXPECT_TRUE(journal.empty());  // two solid colliders: no trigger contact
  block.Get<BoxCollider>()->SetIsTrigger(true);
  scene.Step(1);
  EXPECT_EQ(Count("Block.enter:Mover"), 1);
  // Unlike disabling the collider, clearing the trigger flag does report an exit.
  block.Get<BoxCollider>()->SetIsTrigger(false);
  scene.Step(1);
  EXPECT_EQ(Count("Block.exit:Mover"), 1);
}

// layersMeet is written into the layer matrix before the objects are made; expectContact says
// whether the zone should then hear one enter.
struct PairCase {
  const char* name;
  bool moverHasBody;
  int moverLayer, zoneLayer;
  bool layersMeet;
  bool expectContact;
};

class PairRules : public Contacts, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, WhoGetsTriggerContacts) {
  const PairCase& c = GetParam();
  Physics::SetLayerCollision(c.moverLayer, c.zoneLayer, c.layersMeet);
  SceneObject& mover = c.moverHasBody ? Mover({0, 0}, {1, 1}, c.moverLayer)
                                      : scene.Box("Mover", {0, 0}, {1, 1}, c.moverLayer).object();
  Zone({0, 0}, {2, 2}, c.zoneLayer);
  // A nudge of 0.1 keeps the mover well inside the zone, so a missing contact can only come from
  // the rules under test.
  mover.transform().Translate({0.1f, 0, 0});
  scene.Step(3);
  EXPECT_EQ(Count("Zone.enter:Mover"), c.expectContact ? 1 : 0);
  EXPECT_EQ(Physics::GetLayerCollision(c.moverLayer, c.zoneLayer), c.layersMeet);
  // The matrix is symmetric: setting layers (8, 9) must read back the same as (9, 8).
  EXPECT_EQ(Physics::GetLayerCollision(c.zoneLayer, c.moverLayer), c.layersMeet);
}

// Only the first row expects a contact. The others each remove one condition: a body on at least
// one side, or the layers being allowed to meet, which also applies to a layer paired with itself.
INSTANTIATE_TEST_SUITE_P(Table, PairRules,
                         ::testing::Values(PairCase{"BodyMeetsTrigger", true, 8, 9, true, true},
                                           PairCase{"NoBodyOnEitherSide", false, 8, 9, true, false},
                                           PairCase{"LayersFilteredByMatrix", true, 8, 9, false, false},
                                           PairCase{"SameLayerFiltered", true, 8, 8, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, DestroyedDuringStayIsNotReportedAgain) {
  SceneObject& mover = Mover({0, 0});
  SceneObject& zone = Zone({0, 0});
  scene.Step(2);
  ASSERT_EQ(Count("Zone.enter:Mover"), 1);
  // Set only after the enter has been seen, so the destruction falls in the middle of a running
  // contact.
  zone.Get<Listener>()->onStay = [&](Collider& other) { Destroy(other.object()); };
  size_t before = journal.size();
  scene.Step(1, 0.05f);  // two physics steps in one frame: the second sees the object as gone
  // Only this frame's entries are compared, and in order: the zone hears its stay last, and its
  // hook then destroys the mover.
  std::vector<std::string> tail(journal.begin() + static_cast<long>(before), journal.end());
  // The first step reports the stay to both sides; the second reports nothing, and nobody
  // ever hears an exit.
  EXPECT_EQ(tail, std::vector<std::string>({"Mover.stay:Zone", "Zone.stay:Mover"}));
  scene.Step(3);
  EXPECT_EQ(Count("Zone.exit:Mover"), 0);
  EXPECT_EQ(Count("Mover.exit:Zone"), 0);
  (void)mover;
}

// The zone spans x from -3 to 3, so both movers overlap it from the first step, and they sit too
// far apart to touch each other. The order of the two enters is left open, so the test checks sums
// instead of naming a winner.
TEST_F(Contacts, DeactivatedInTheSameStepIsSkipped) {
  SceneObject& zone = Zone({0, 0}, {6, 2});
  SceneObject& first = Mover({-1.5f, 0});
  // Both come out of Mover() with the same name; without renaming, their entries and the checks in
  // the hook could not tell them apart.
  first.SetName("First");
  SceneObject& second = Mover({1.5f, 0});
  second.SetName("Second");
  zone.Get<Listener>()->onEnter = [&](Collider& other) {
    if (other.object().name() == "First") second.SetActive(false);
    if (other.object().name() == "Second") first.SetActive(false);
  };
  scene.Step(2);
  // Whichever entered first switched the other off before its turn.
  int firstEnters = Count("Zone.enter:First"), secondEnters = Count("Zone.enter:Second");
  EXPECT_EQ(firstEnters + secondEnters, 1);
  EXPECT_EQ(Count("First.enter:Zone") + Count("Second.enter:Zone"), 1);
  scene.Step(3);
  // The zone hears no exit for either: one was switched off, which is silent, and the other still
  // overlaps.
  EXPECT_EQ(Count("Zone.exit:First") + Count("Zone.exit:Second"), 0);
}

TEST_F(Contacts, DynamicBoxLandsOnGround) {
  BoxCollider& ground = scene.Box("Ground", {0, -1}, {20, 2});
  ground.object().Add<Listener>();
  BoxCollider& crate = scene.Box("Crate", {0, 2}, {1, 1});
  crate.object().Add<RigidBody>();
  Listener& l = crate.object().Add<Listener>();
  // Must stop the test on failure, since the listener's normal, speed and point count mean nothing
  // before the first hit.
  ASSERT_TRUE(scene.StepUntil([] { return Count("Crate.hit:Ground") > 0; }, 120));
  EXPECT_EQ(Count("Ground.hit:Crate"), 1);
  EXPECT_NEAR(l.lastNormal.y, 1.0f, 1e-3f);  // pushed up by the ground
  EXPECT_GT(l.lastRelative.y, 3.0f);         // seen from the crate, the ground came up at it
  // A box landing flat touches with the two ends of its lower edge.
  EXPECT_EQ(l.points, 2);
  scene.Step(30);
  EXPECT_EQ(Count("Crate.hit:Ground"), 1);
  // The ground's top is at -1 + 1 = 0, so a crate of height 1 rests with its centre at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);  // resting on top
  // Lifting it away ends the contact.
  crate.object().Get<RigidBody>()->SetVelocity({0, 20});
  scene.Step(10);
  EXPECT_EQ(Count("Crate.part:Ground"), 1);
}

TEST_F(Contacts, HoldingARestingBodyEndsItsContact) {
  scene.Box("Ground", {0, -1}, {20, 2}).object().Add<Listener>();
  BoxCollider& crate = scene.Box("Crate", {0, 0.6f}, {1, 1});
  crate.object().Add<RigidBody>();
  crate.object().Add<Listener>();
  ASSERT_TRUE(scene.StepUntil([] { return Count("Crate.hit:Ground") > 0; }, 60));
  // Nothing moves apart here; the change of body type alone must end the contact, and both sides
  // are told.
  crate.object().Get<RigidBody>()->SetBodyType(RigidBodyType::Kinematic);
  scene.Step(3);
  EXPECT_EQ(Count("Crate.part:Ground"), 1);
  EXPECT_EQ(Count("Ground.part:Crate"), 1);
}

TEST_F(Contacts, CollisionWithAnObjectDestroyedThisFrameIsNotReported) {
  scene.Box("Ground", {0, -1}, {20, 2}).object().Add<Listener>();
  BoxCollider& crate = scene.Box("Crate", {0, 0.6f}, {1, 1});
  crate.object().Add<RigidBody>();
  crate.object().Add<Listener>();
  // Destroyed before the first step, and the whole journal must stay empty, so the ground may not
  // hear of the crate either.
  Destroy(crate.object());
  scene.Step(5);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Contacts, DynamicBodyThroughTrigger) {
  Zone({0, -3}, {4, 1});
  BoxCollider& crate = scene.Box("Crate", {0, 0}, {1, 1});
  crate.object().Add<RigidBody>();
  crate.object().Add<Listener>();
  scene.StepSeconds(2.0f);
  EXPECT_EQ(Count("Crate.enter:Zone"), 1);
  EXPECT_EQ(Count("Crate.exit:Zone"), 1);
  // The zone's lower edge is at -3.5, so the crate has left it once its centre is below -4; -5 is
  // clearly past.
  EXPECT_LT(crate.transform().position().y, -5.0f);  // triggers do not hold bodies up
}

}  // namespace
