// Damage volumes, breakable props, hit-turned and swinging obstacles, wheels, dark rooms, the
// respawn guard and the activation range.
#include "LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/Fade.h"
#include "level/DarkRoomTrigger.h"
#include "level/FallingObj.h"
#include "level/GiveDamageToTarget.h"
#include "level/RespawnObjGuard.h"
#include "level/RotateObjController.h"
#include "level/SetActiveObjInRange.h"
#include "level/SmartDamageObject.h"
#include "level/SmartRotationObject.h"
#include "level/WheelRotation.h"

namespace leveltest {
namespace {

// Builds one hazard or prop at a time in code, brings it into contact with a body or hits it
// directly, and checks health, angle, opacity, position or existence after stepping the world.
// Volume() and Respawn() are the shared tools: the first makes a damage trigger, the second sends
// the respawn event to its listeners. Tests that need the hero to hold a place and a speed write
// both again before each step, because the simulation would otherwise change them. Tables cover
// the cases where only the inputs differ.
class Hazard : public LevelScene {
 protected:
  // Both the hero's and the enemies' layers are targets, so one helper serves either kind of
  // victim. Callers set the remaining fields on the returned component before the next step.
  game::GiveDamageToTarget& Volume(vec2 center, vec2 size) {
    BoxCollider& b = Trigger(center, size, "Trap");
    auto& v = b.object().Add<game::GiveDamageToTarget>();
    v.targetLayer = LayerMask::Of(L("Player")) | LayerMask::Of(L("Enemy"));
    return v;
  }
  // The listeners run inside this call, so a test can check their effect without stepping the
  // world.
  static void Respawn() {
    Broadcast<game::IListener>([](game::IListener& l) { l.IOnRespawn(); });
  }
};

struct VolumeCase {
  const char* name;
  game::DEALDAMAGETOPLAYER mode;
  float heroVelocityY;  // as the hero moves through the volume
  bool hurt;
};

class VolumeDirection : public Hazard, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeDirection, AFallToVolumeSparesAHeroOnTheWayUp) {
  const VolumeCase& c = GetParam();
  Health(100);
  Player& p = Playing({0.0f, 5.0f});
  Flow();
  // Spans y = 4.5 to 6.5, so a hero held at y = 5 is inside it throughout.
  auto& v = Volume({0.0f, 5.5f}, {2.0f, 2.0f});
  v.deadDamageToPlayer = c.mode;
  // Position and velocity are restored each frame: otherwise gravity could turn the rising hero
  // into a falling one, or motion could carry it out of the volume.
  for (int i = 0; i < 6; ++i) {
    p.velocity.y = c.heroVelocityY;
    p.transform().SetPosition(vec3(0.0f, 5.0f, 0.0f));
    world.Step();
  }
  EXPECT_EQ(p.Health() < 100, c.hurt) << c.name;
}

// The standing case fixes the boundary: with FallTo, 8 is spared while 0 and -8 are both hurt, so
// only upward motion protects the hero.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeDirection,
    ::testing::Values(VolumeCase{"contact rising", game::DEALDAMAGETOPLAYER::Contact, 8.0f, true},
                      VolumeCase{"fall rising", game::DEALDAMAGETOPLAYER::FallTo, 8.0f, false},
                      VolumeCase{"fall falling", game::DEALDAMAGETOPLAYER::FallTo, -8.0f, true},
                      VolumeCase{"fall standing", game::DEALDAMAGETOPLAYER::FallTo, 0.0f, true}),
    [](const auto& info) {
      // Test names may not contain spaces, so "fall rising" becomes "fall_rising". The names must
      // also stay unique within the table.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

struct PushCase {
  float heroX;  // relative to the volume's centre
  float velocityY;
  vec2 push;  // expected, for a push of (3, 10)
};

TEST_F(Hazard, APushThrowsTheHeroAwayFromTheCentreAndAgainstItsVerticalMotion) {
  auto& v = Volume({0.0f, 0.0f}, {1.0f, 1.0f});
  v.pushTargetForce = {3.0f, 10.0f};
  // Zero is settled on both axes by the last case: a hero exactly at the centre is pushed to the
  // right (+3), and one with no vertical speed is treated like a rising one and pushed down (-10).
  // Only a negative velocity gives +10.
  for (PushCase c : {PushCase{1.0f, -5.0f, {3.0f, 10.0f}}, PushCase{-1.0f, -5.0f, {-3.0f, 10.0f}},
                     PushCase{1.0f, 5.0f, {3.0f, -10.0f}}, PushCase{0.0f, 0.0f, {3.0f, -10.0f}}}) {
    EXPECT_EQ(v.PushFor(c.heroX, c.velocityY), c.push) << c.heroX << " " << c.velocityY;
  }
}

TEST_F(Hazard, AFallingHeroIsHurtAndThrownUpAndAway) {
  Health(100);
  Player& p = Playing({0.5f, 0.3f});
  Flow();
  auto& v = Volume({0.0f, 0.5f}, {2.0f, 1.0f});
  v.pushTargetForce = {4.0f, 12.0f};
  v.Damage = 10;
  // Stops at the first loss of health, since another pass would overwrite the velocity the push
  // has just given.
  for (int i = 0; i < 6 && p.Health() == 100; ++i) {
    p.velocity = vec3(0.0f, -6.0f, 0.0f);
    p.transform().SetPosition(vec3(0.5f, 0.3f, 0.0f));
    world.Step();
  }
  EXPECT_EQ(p.Health(), 90);
  // The hero was falling at -6 and stands right of the centre, so the push is up and to the right.
  // Loose bounds are used because the rest of the step may already have altered the speed.
  EXPECT_GT(p.velocity.y, 5.0f);
  EXPECT_GT(p.velocity.x, 0.0f);
}

TEST_F(Hazard, AVolumeHurtsAgainAfterItsRateAndAOneShotVolumeOnlyOnce) {
  for (bool repeat : {true, false}) {
    SceneObject& enemy = world.Create("Enemy");
    enemy.SetLayer(L("Enemy"));
    // The second pass works 20 units away, because the enemy and the volume of the first pass are
    // still in the world.
    enemy.transform().SetPosition(vec3(repeat ? 0.0f : 20.0f, 0.0f, 0.0f));
    enemy.Add<BoxCollider>().SetSize({0.5f, 0.5f});
    enemy.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    auto& target = enemy.Add<herotest::Target>();
    auto& v = Volume({repeat ? 0.0f : 20.0f, 0.0f}, {1.0f, 1.0f});
    v.repeatDamage = repeat;
    v.damageRate = 0.5f;
    world.StepSeconds(1.2f);
    // At a rate of 0.5 s, hits fall at about 0, 0.5 and 1.0 s within the 1.2 s, which makes three.
    EXPECT_EQ(target.hits.size(), repeat ? 3u : 1u);
    ASSERT_FALSE(target.by.empty());
    EXPECT_EQ(target.by[0], &v.object());
    v.SetEnabled(false);
    v.SetEnabled(true);  // re-armed
    // Ends at about 1.3 s, before a regular hit would be due at 1.5 s, so the additional hit can
    // only come from switching the volume off and on.
    world.StepSeconds(0.1f);
    EXPECT_EQ(target.hits.size(), repeat ? 4u : 2u);
  }
}

// Hits are applied in order; hurtSounds counts the hits that played the hurt sound, which a fatal
// hit does not.
struct PropCase {
  std::vector<int> hits;
  bool destroyed;
  int hurtSounds;
};

class Prop : public Hazard, public ::testing::WithParamInterface<PropCase> {};

TEST_P(Prop, HitsWearItsHealthDown) {
  const PropCase& c = GetParam();
  SoundCapture sounds;
  Sounds();
  SceneObject& o = world.Create("Barrel");
  auto& prop = o.Add<game::SmartDamageObject>();
  prop.hurtSound = Clip("thud");
  prop.deadSound = Clip("crash");
  SceneObject& debris = world.runtime().CreateTemplate("Debris");
  prop.DestroyEffect = &debris;
  Ref<SceneObject> r(&o);
  world.Step();
  // All hits land without a step between them, so a prop can be hit again after its fatal hit and
  // must ignore that.
  for (int h : c.hits) prop.TakeDamage(h, vec2(0.0f), nullptr, vec3(0.0f));
  world.Step();
  EXPECT_EQ(!r, c.destroyed);
  EXPECT_EQ(sounds.Count("thud"), c.hurtSounds);
  EXPECT_EQ(sounds.Count("crash"), c.destroyed ? 1 : 0);
  // The lookup finds nothing while the prop lives, so the template itself does not count and a
  // match means a copy was spawned.
  EXPECT_EQ(world.runtime().FindByName("Debris") != nullptr, c.destroyed);
}

// The rows pin the starting health at 50: 49 leaves the prop standing and 50 destroys it. With
// four hits of 20 the health goes 30, 10, then dead, giving two hurt sounds and an ignored fourth
// hit. Hits of 0 still make the sound.
INSTANTIATE_TEST_SUITE_P(Table, Prop,
                         ::testing::Values(PropCase{{49}, false, 1}, PropCase{{49, 1}, true, 1},
                                           PropCase{{50}, true, 0}, PropCase{{20, 20, 20, 20}, true, 2},
                                           PropCase{{0, 0}, false, 2}));

TEST_F(Hazard, AStepRotatorIgnoresHitsWhileItTurns) {
  SceneObject& o = world.Create("Gate");
  auto& g = o.Add<game::RotateObjController>();
  world.Step();
  g.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  world.Step(3);
  g.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));  // still turning: ignored
  world.StepSeconds(0.2f);
  // Had the second hit been counted, the turn would have gone beyond a single 45-degree step.
  EXPECT_NEAR(o.transform().eulerAngles().z, 45.0f, 0.01f);
  EXPECT_FALSE(g.isRotating);
  g.TakeDamage(10, vec2(0.0f), nullptr, vec3(0.0f));
  world.StepSeconds(0.2f);
  EXPECT_NEAR(o.transform().eulerAngles().z, 90.0f, 0.01f);
}

TEST_F(Hazard, APendulumHitFromTheLeftSwingsTowardsPlusAngleFirst) {
  struct Case {
    float hitFromX;
    bool withInstigator;
    game::StartDirection start;
    float firstSign;  // of the angle after a short while
  };
  // The first two rows give a start direction that on its own would swing the other way, as the
  // last two rows show. They pass only if the hitter's position overrides startDirection, which
  // decides just when there is no instigator.
  for (Case c : {Case{-3.0f, true, game::StartDirection::Left, 1.0f},
                 Case{3.0f, true, game::StartDirection::Right, -1.0f},
                 Case{0.0f, false, game::StartDirection::Right, 1.0f},
                 Case{0.0f, false, game::StartDirection::Left, -1.0f}}) {
    SceneObject& o = world.Create("Log");
    auto& s = o.Add<game::SmartRotationObject>();
    s.startAction = game::StartRotate::HitToRotate;
    s.startDirection = c.start;
    s.speed = 90.0f;
    world.Step();
    SceneObject& by = world.Create("Hero");
    by.transform().SetPosition(vec3(c.hitFromX, 0.0f, 0.0f));
    s.TakeDamage(1, vec2(0.0f), c.withInstigator ? &by : nullptr, vec3(0.0f));
    world.StepSeconds(0.2f);
    float z = o.transform().eulerAngles().z;
    // Angles are read as 0 to 360, so a swing to -18 appears as 342 and is folded back before its
    // sign is tested.
    if (z > 180.0f) z -= 360.0f;
    EXPECT_GT(z * c.firstSign, 10.0f) << c.hitFromX << " " << c.withInstigator;
    // It swings between -45 and +45 for good.
    float lo = 1000.0f, hi = -1000.0f;
    // Three seconds at 60 frames a second, enough to reach both ends. The angle is sampled once a
    // frame, hence the one-degree tolerance on the extremes.
    for (int f = 0; f < 180; ++f) {
      world.Step();
      float a = o.transform().eulerAngles().z;
      if (a > 180.0f) a -= 360.0f;
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
    EXPECT_NEAR(lo, -45.0f, 1.0f);
    EXPECT_NEAR(hi, 45.0f, 1.0f);
    world.runtime().Destroy(o);
  }
}

TEST_F(Hazard, AWheelRollsWithWhatCarriesIt) {
  SceneObject& o = world.Create("Wheel");
  o.Add<game::WheelRotation>().speed = 60.0f;
  world.Step();
  o.transform().Translate(vec3(0.5f, 0.0f, 0.0f));
  world.Step(6);  // moved once, then still
  float z = o.transform().eulerAngles().z;
  // The turn depends on the direction of the move and the frame time, not on the distance: 60 / 60
  // = 1 degree clockwise, read as 359. The five still frames add nothing.
  EXPECT_NEAR(z, 359.0f, 0.01f);
  o.transform().Translate(vec3(-0.5f, 0.0f, 0.0f));
  world.Step();
  EXPECT_NEAR(o.transform().eulerAngles().z, 0.0f, 0.01f);
}

TEST_F(Hazard, ARoomCoverClearsWhileTheHeroIsInside) {
  Floor();
  Player& p = Playing({-10.0f, 0.0f});
  BoxCollider& room = Trigger({0.0f, 1.0f}, {4.0f, 2.0f}, "Untagged");
  auto& sprite = room.object().Add<SpriteRenderer>();
  auto& d = room.object().Add<game::DarkRoomTrigger>();
  // Puts the cover on the "Top" sorting layer, as checked after the first step.
  d.overPlayer = true;
  world.Step();
  EXPECT_EQ(sprite.sortingLayerName, "Top");
  EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
  p.transform().SetPosition(vec3(0.0f, 0.0f, 0.0f));
  // Gives the fade time to finish; the same wait is used for the way back.
  world.StepSeconds(0.6f);
  EXPECT_NEAR(sprite.color.a, 0.0f, 0.01f);
  p.transform().SetPosition(vec3(-10.0f, 0.0f, 0.0f));
  world.StepSeconds(0.6f);
  EXPECT_NEAR(sprite.color.a, 1.0f, 0.01f);
}

TEST_F(Hazard, AGuardedCrateIsBackAtItsStartAfterEveryRespawnAndNoSpareCopiesItself) {
  SceneObject& crate = world.Create("Crate");
  crate.transform().SetPosition(vec3(2.0f, 1.0f, 0.0f));
  crate.Add<game::RespawnObjGuard>();
  world.Step(3);
  // The flag makes the walk include inactive objects; without it the hidden spare would not be
  // counted.
  auto count = [&] {
    int n = 0;
    world.runtime().ForEachObject([&](SceneObject& o) { n += o.name() == "Crate"; }, true);
    return n;
  };
  EXPECT_EQ(count(), 2);                                  // the crate and one hidden spare
  crate.transform().SetPosition(vec3(8.0f, 0.0f, 0.0f));  // pushed away
  for (int round = 0; round < 3; ++round) {
    Respawn();
    world.Step(2);
    // Looked up afresh each round, because a respawn may put the spare in the place of the object
    // held before.
    SceneObject* live = world.runtime().FindByName("Crate");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->transform().position(), vec3(2.0f, 1.0f, 0.0f));
    // A spare that has become the live crate must provide exactly one spare of its own; one too
    // many would make the count grow with each round.
    EXPECT_EQ(count(), 2) << round;
    live->transform().SetPosition(vec3(-4.0f, 0.0f, 0.0f));
  }
}

TEST_F(Hazard, ALooseLogIsPutBackAtRestOnRespawn) {
  Floor();
  SceneObject& log = world.Create("Log");
  log.transform().SetPosition(vec3(0.0f, 3.0f, 0.0f));
  log.Add<BoxCollider>().SetSize({1.0f, 0.3f});
  auto& rb = log.Add<RigidBody>();
  log.Add<game::FallingObj>();
  world.StepSeconds(1.0f);
  EXPECT_LT(log.transform().position().y, 1.0f);
  Respawn();
  // Checked before any step, so the log has to be moved during the respawn call itself.
  EXPECT_EQ(log.transform().position(), vec3(0.0f, 3.0f, 0.0f));
  EXPECT_TRUE(rb.isKinematic());
  // The log fell during the first second; staying put now shows that the kinematic state really
  // holds it.
  world.StepSeconds(0.5f);
  EXPECT_EQ(log.transform().position(), vec3(0.0f, 3.0f, 0.0f));
}

TEST_F(Hazard, OnlyObjectsNearTheHeroAreAwakeDuringPlay) {
  Floor();
  Player& p = Playing({0.0f, 0.0f});
  auto& gm = Flow();
  SceneObject& group = world.Create("Far things");
  SceneObject& near = world.Create("Near", &group);
  near.transform().SetPosition(vec3(5.0f, 0.0f, 0.0f));
  SceneObject& far = world.Create("Far", &group);
  far.transform().SetPosition(vec3(25.0f, 0.0f, 0.0f));
  auto& range = group.Add<game::SetActiveObjInRange>();
  world.Step();
  EXPECT_EQ(range.listGameObjects.size(), 2u);
  gm.State = game::GameState::Playing;
  // Called directly on this one listener, and the first range check must happen inside the call,
  // since near and far are tested before any step.
  range.IPlay();
  EXPECT_TRUE(near.activeSelf());
  EXPECT_FALSE(far.activeSelf());
  p.transform().SetPosition(vec3(20.0f, 0.0f, 0.0f));
  // Leaves time for the next periodic check; the far object is now 5 units from the hero, as the
  // near one was at first.
  world.StepSeconds(0.35f);
  EXPECT_TRUE(far.activeSelf());
  range.IGameOver();
  // The far object is now 35 units away, more than the 25 at which it was switched off before, so
  // a check still running within 0.7 s would put it to sleep.
  p.transform().SetPosition(vec3(60.0f, 0.0f, 0.0f));
  world.StepSeconds(0.7f);
  EXPECT_TRUE(far.activeSelf());  // no more checks after the game over
}

}  // namespace
}  // namespace leveltest
