// The small pieces enemies carry: the target probe (line fan, circle, box), the contact-damage
// zone with its rate, push and stomp, and the shaker.
#include "EnemyScene.h"
#include "enemies/GiveDamageToPlayer.h"

namespace enemyhelpers {
namespace {

using namespace engine;
using game::CheckTargetHelper;
using game::CheckTargetType;
using game::Player;
using herotest::L;

// Fixture for a probe and the trigger boxes it should find. The probe looks at the Player layer,
// which is also where a mark goes by default; naming another layer makes a mark it must ignore.
// The shaker test uses the fixture just for its world.
class Probe : public enemytest::EnemyScene {
 protected:
  CheckTargetHelper& MakeProbe(vec2 at) {
    SceneObject& o = world.Create("Probe");
    o.transform().SetPosition(vec3(at, 0.0f));
    auto& p = o.Add<CheckTargetHelper>();
    p.targetLayer = LayerMask::Of(L("Player"));
    return p;
  }
  SceneObject& Mark(vec2 center, vec2 size = {0.4f, 0.4f}, const char* layer = "Player") {
    BoxCollider& b = Solid(center, size, layer);
    b.SetIsTrigger(true);
    return b.object();
  }
};

// The fan opens from the probe to a width of 4 at distance 5, so its ends lie at y -2 and 2. The
// outer lines pass x 4 at y -1.6 and 1.6, inside the marks, which cover 1.3 to 1.7 on either side.
TEST_F(Probe, TheLookAheadFanFindsTheLowestHitAndALineOfNoSpreadStillLooks) {
  CheckTargetHelper& p = MakeProbe({0.0f, 0.0f});
  p.detectDistance = 5.0f;
  p.width = 4.0f;
  SceneObject& high = Mark({4.0f, 1.5f});
  SceneObject& low = Mark({4.0f, -1.5f});
  Mark({-4.0f, 0.0f}, {0.4f, 0.4f}, "Enemy");  // not a target layer
  world.Step();
  EXPECT_EQ(p.CheckTarget(1), &low) << "the lowest hitting line wins";
  EXPECT_EQ(p.dir, 1);
  EXPECT_NEAR(p.limitUp.y, 2.0f, 1e-4f);
  EXPECT_EQ(p.CheckTarget(-1), nullptr);
  EXPECT_EQ(p.dir, -1);

  struct Case {
    int lines;
    bool found;
  } cases[] = {{0, false}, {-1, false}, {1, true}, {5, true}};
  // The low mark would win again, so it goes first. A count of 1 already reaches the upper edge of
  // the fan, while 0 or less leaves a level line at y 0 that passes below the remaining mark.
  world.runtime().Destroy(low);
  world.Step();
  for (const Case& c : cases) {
    p.numberLineCheck = c.lines;
    EXPECT_EQ(p.CheckTarget(1) == &high, c.found) << c.lines << " lines";
  }
  // No spread: one line straight to the far end.
  SceneObject& ahead = Mark({4.0f, 0.0f});
  world.Step();
  // The loop left the count at 5. At 0 the level line runs straight through the new mark at y 0.
  p.numberLineCheck = 0;
  EXPECT_EQ(p.CheckTarget(1), &ahead);
}

TEST_F(Probe, CircleAndBoxTurnTheirOffsetToTheProbingSide) {
  CheckTargetHelper& p = MakeProbe({0.0f, 0.0f});
  SceneObject& left = Mark({-2.0f, 0.0f});
  world.Step();
  struct Case {
    CheckTargetType type;
    int direction;
    bool found;
  } cases[] = {{CheckTargetType::Circle, 1, false},
               {CheckTargetType::Circle, -1, true},
               {CheckTargetType::Box, 1, false},
               {CheckTargetType::Box, -1, true}};
  for (const Case& c : cases) {
    p.checkTargetType = c.type;
    p.radius = 0.5f;
    // Both offsets are set anew on each pass because CheckTarget writes the turned value back:
    // after a probe to the left, x is -2, which is where the mark stands.
    p.circleOffset = {2.0f, 0.0f};
    p.size = {1.0f, 1.0f};
    p.boxOffset = {2.0f, 0.0f};
    EXPECT_EQ(p.CheckTarget(c.direction) == &left, c.found);
    const float offsetX = c.type == CheckTargetType::Circle ? p.circleOffset.x : p.boxOffset.x;
    EXPECT_FLOAT_EQ(offsetX, 2.0f * c.direction);
  }
}

class ContactZone : public enemytest::EnemyScene {
 protected:
  // Puts a recording Target and the damage zone on one object, so a stomp has something to hurt.
  // The owner pointer follows the latest zone made, and the object itself belongs to the world.
  game::GiveDamageToPlayer& Zone(vec2 center, vec2 size = {1.0f, 1.0f}) {
    BoxCollider& b = Solid(center, size, "Enemy");
    b.SetIsTrigger(true);
    owner = &b.object().Add<herotest::Target>();
    return b.object().Add<game::GiveDamageToPlayer>();
  }
  herotest::Target* owner = nullptr;
};

TEST_F(ContactZone, HurtsAHeroStandingInItAtMostFiveTimesASecondAndPushesHimAway) {
  Floor();
  Health(10000);
  Player& p = HeroAt({0.3f, 0.0f});
  game::GiveDamageToPlayer& z = Zone({0.0f, 0.5f});
  z.rateDamage = 0.2f;
  int before = p.Health();
  world.StepSeconds(0.2f);
  EXPECT_LT(p.Health(), before) << "hurt by contact";
  // The hero blinks after a hit, so count the zone's tries through its time stamp.
  int stamps = 0;
  float last = z.nextDamage;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    if (z.nextDamage != last) {
      ++stamps;
      last = z.nextDamage;
    }
    // The push moves the hero, so he is put back each frame. Otherwise he could leave the zone and
    // the tries would stop.
    p.transform().SetPosition({0.3f, 0.0f, 0.0f});
  }
  // A second holds five gaps of 0.2 s. Waiting for whole frames can stretch the gaps a little and
  // cost one try, so 4 is accepted too.
  EXPECT_GE(stamps, 4);
  EXPECT_LE(stamps, 5);
  EXPECT_GT(p.velocity.x, 0.0f) << "pushed away from the zone's centre";
}

TEST_F(ContactZone, AHeroAboveTheHeadStompsTheOwnerAndIsNotHurt) {
  Floor();
  Health(1000);
  Player& p = HeroAt({0.0f, 0.0f});
  game::GiveDamageToPlayer& z = Zone({5.0f, 0.5f}, {1.0f, 1.6f});
  SceneObject& head = world.Create("Head", &z.object());
  // With the zone's centre at y 0.5 this puts the head at y 0.3. The hero is later placed at y
  // 0.45, above the head yet inside the box, which reaches up to 1.3, so the contact counts as a
  // stomp.
  head.transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
  z.canBeKillOnHead = true;
  z.headPoint = &head;
  z.damageOnHead = 40;
  world.StepSeconds(0.3f);
  p.SetisPlaying(false);
  p.transform().SetPosition({5.0f, 0.45f, 0.0f});
  p.SetisPlaying(true);
  const int before = p.Health();
  // A few frames are enough for the contact, and few enough that gravity has not yet used up the
  // bounce.
  world.Step(4);
  ASSERT_FALSE(owner->hits.empty());
  EXPECT_EQ(owner->hits[0], 40);
  EXPECT_EQ(owner->by[0], &z.object());
  EXPECT_EQ(p.Health(), before);
  EXPECT_GT(p.velocity.y, 3.0f) << "bounced up";

  // A hero that is not playing is left alone.
  owner->hits.clear();
  p.SetisPlaying(false);
  world.StepSeconds(0.5f);
  EXPECT_TRUE(owner->hits.empty());
}

TEST_F(ContactZone, AZoneThatGoesOnHittingLeavesItsEffect) {
  Floor();
  Health(1000);
  HeroAt({0.0f, 0.0f});
  SceneObject& fx = PlainTemplate("Puff");
  game::GiveDamageToPlayer& z = Zone({0.2f, 0.5f});
  z.isDestroyWhenHitPlayer = true;
  z.DestroyFx = &fx;
  // The zone is destroyed by its first hit, so its end is checked through a Ref. That is also why
  // a single puff is expected.
  Ref<SceneObject> zone(&z.object());
  world.StepSeconds(0.3f);
  EXPECT_FALSE(zone);
  EXPECT_EQ(enemytest::FxCounter::made, 1);
}

TEST_F(Probe, AShakeJittersAboutItsStartAndEndsWhereItWasPutBack) {
  SceneObject& o = world.Create("Shaken");
  o.transform().SetPosition({3.0f, 1.0f, 0.0f});
  auto& s = o.Add<game::ShakingHelper>();
  // The intensity falls by 0.05 a frame, from 0.1 to 0.05 to 0, so a shake that does not loop is
  // over well within the five steps below.
  s.shakeIntensity = 0.1f;
  s.shakeDecay = 0.05f;
  world.Step();
  s.DoShake(false);
  s.DoShake(true);  // ignored while shaking
  EXPECT_FALSE(s.isLoop);
  world.Step();
  EXPECT_LE(glm::distance(o.transform().position(), vec3(3.0f, 1.0f, 0.0f)), 0.1f + 1e-4f);
  EXPECT_NEAR(glm::length(o.transform().rotation()), 1.0f, 1e-4f) << "still a plain rotation";
  world.Step(4);
  EXPECT_FALSE(s.Shaking) << "two frames of intensity, then over";

  const vec3 start = o.transform().position();  // where the last shake left it
  s.DoShake(true);
  // Far longer than the two frames of a single shake, so still shaking here means that it was
  // started again.
  world.Step(10);
  EXPECT_TRUE(s.Shaking) << "a looping shake starts over";
  s.RestorePose();
  // Two more frames show that RestorePose also stops the loop, which would otherwise move the
  // object off its start again.
  world.Step(2);
  EXPECT_EQ(o.transform().position(), start);
}

}  // namespace
}  // namespace enemyhelpers
