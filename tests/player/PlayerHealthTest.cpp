// The hero's health: hits and the blinking that follows, the fatal hit and the game manager's
// answer, respawn at the checkpoint (and the routines of the life before it), health pickups,
// god mode, checkpoints and dead zones.
#include "HeroScene.h"
#include "core/SpawnSystemHelper.h"
#include "player/RangeAttack.h"

namespace herotest {
namespace {

class Health : public HeroScene {
 protected:
  Player& Ready(int health = 3) {
    // The qualifier is needed: inside this class the plain name Health means the class itself. The
    // tuning document is made before the hero, so the health is there when the hero starts.
    HeroScene::Health(health);
    Floor();
    // The animator is loaded because some tests read the name of the state it is in.
    Player& p = Playing({0.0f, 0.0f}, true);
    EXPECT_TRUE(Land());
    return p;
  }
  // Only a position: it has no collider and cannot take damage, so it serves as the origin of a
  // hit and nothing more.
  SceneObject& Attacker(float x) {
    SceneObject& o = world.Create("Attacker");
    o.transform().SetPosition({x, 0.5f, 0.0f});
    return o;
  }
};

TEST_F(Health, AHitBlinksAndIgnoresFurtherHitsForItsTime) {
  Player& p = Ready(3);
  EXPECT_EQ(p.Health(), 3);
  SceneObject& a = Attacker(2.0f);
  p.TakeDamage(1, {5.0f, 5.0f}, &a, vec3(0.0f));
  EXPECT_EQ(p.Health(), 2);
  EXPECT_TRUE(p.isBlinking);
  EXPECT_EQ(sprite->color, p.godBlinkColor);
  EXPECT_EQ(p.velocity.x, 0.0f);  // no knock-back on a hit that is not fatal
  // The animator needs a frame to move to the new state; health, blinking and colour are already
  // changed when TakeDamage returns.
  world.Step();
  EXPECT_EQ(p.anim->currentStateName(), "Hurt");
  p.TakeDamage(1, {}, &a, vec3(0.0f));
  EXPECT_EQ(p.Health(), 2);
  // Two dark and light pairs of 0.1 s: 0.4 s.
  world.StepSeconds(0.35f);
  // 0.35 s lies just inside the 0.4 s blink, and the 0.1 s step that follows ends just outside it,
  // at 0.45 s.
  EXPECT_TRUE(p.isBlinking);
  world.StepSeconds(0.1f);
  EXPECT_FALSE(p.isBlinking);
  EXPECT_EQ(sprite->color, Color::White());
  p.TakeDamage(1, {}, nullptr, vec3(0.0f));
  EXPECT_EQ(p.Health(), 1);
}

TEST_F(Health, NothingHurtsAHeroThatIsNotPlaying) {
  Player& p = Ready(3);
  p.PausePlayer(true);
  p.TakeDamage(2, {}, nullptr, vec3(0.0f));
  EXPECT_EQ(p.Health(), 3);
}

TEST_F(Health, TheHurtEffectGoesToTheHitPointOrElseToTheAttacker) {
  SceneObject& spark = world.runtime().CreateTemplate("Spark");
  auto& pool = world.Create("Pool").Add<game::SpawnSystemHelper>();
  // Two copies, because both sparks have to exist at once to be counted below.
  pool.spawns.push_back({&spark, 2});
  Player& p = Ready(10);
  p.HurtEffect = &spark;
  SceneObject& a = Attacker(4.0f);
  // A hit point of zero counts as none given, so the effect goes to the attacker at {4, 0.5}. The
  // second hit brings a point of its own, which wins over the attacker's place.
  p.TakeDamage(1, {}, &a, vec3(0.0f));
  // Ends the blink by hand; otherwise the second hit would be ignored and make no spark.
  p.isBlinking = false;
  p.TakeDamage(1, {}, &a, vec3(1.0f, 2.0f, 0.0f));
  std::vector<vec3> at;
  world.runtime().ForEachObject([&](SceneObject& o) {
    if (o.name().find("Spark") != std::string::npos) at.push_back(o.transform().position());
  });
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], vec3(4.0f, 0.5f, 0.0f));
  EXPECT_EQ(at[1], vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(Health, TheFatalHitEndsTheLifeAndKnocksTheHeroAwayFromTheAttacker) {
  auto& gm = Flow(1);  // no spare life: the hero is killed and the continue offer follows
  for (float from : {3.0f, -3.0f}) {
    SCOPED_TRACE(from);
    gm.State = game::GameState::Playing;
    // The first round makes the hero and the second uses it again, brought back to life below.
    Player& p = hero ? *hero : Ready(1);
    if (p.isDead) {
      p.RespawnAt({0.0f, 0.0f});
      world.Step();
    }
    // A respawn leaves the hero blinking, and a blinking hero would ignore the fatal hit.
    p.isBlinking = false;
    p.SetHealth(1);
    SceneObject& a = Attacker(from);
    p.TakeDamage(5, {}, &a, vec3(0.0f));
    EXPECT_LE(p.Health(), 0);
    EXPECT_TRUE(p.isDead);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(gm.State, game::GameState::Waiting);
    // The push is away from the attacker: one at x = 3 sends the hero left at -10, one at x = -3
    // sends it right at 10.
    EXPECT_EQ(p.velocity.x, from > 0 ? -10.0f : 10.0f);
    world.Step();
    EXPECT_EQ(p.anim->currentStateName(), "Dead");
  }
}

TEST_F(Health, AFatalHitWithASpareLifeRespawnsAtTheCheckpointBlinking) {
  auto& gm = Flow(3);
  Player& p = Ready(2);
  gm.StartGame();
  gm.currentCheckpoint = {-4.0f, 0.0f};
  // Away from both the start and the checkpoint, so that the return to x = -4 can only come from
  // the respawn.
  p.transform().SetPosition({3.0f, 0.0f, 0.0f});
  p.TakeDamage(2, {}, &Attacker(5.0f), vec3(0.0f));
  // No step has run: the life lost, the respawn and the refilled health all happen inside
  // TakeDamage.
  EXPECT_EQ(Pos(), vec3(-4.0f, 0.0f, 0.0f));
  EXPECT_EQ(p.Health(), 2);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FALSE(p.isDead);
  EXPECT_TRUE(p.isBlinking);
  EXPECT_EQ(p.velocity.x, 0.0f);  // blinking from the respawn: no knock-back
  // Seven pairs: 1.4 s.
  world.StepSeconds(1.35f);
  EXPECT_TRUE(p.isBlinking);
  world.StepSeconds(0.1f);
  EXPECT_FALSE(p.isBlinking);
}

TEST_F(Health, RespawnEndsTheBlinkOfTheLifeBefore) {
  Player& p = Ready(5);
  p.TakeDamage(1, {}, nullptr, vec3(0.0f));  // a 0.4 s blink
  world.StepSeconds(0.1f);
  p.RespawnAt({1.0f, 0.0f});
  // Counted from the hit, the respawn comes at 0.1 s, the old blink would have ended at 0.4 s and
  // this check is at 0.55 s. The respawn's own blink of 1.4 s runs to 1.5 s, so the last check at
  // 1.55 s finds it over.
  world.StepSeconds(0.45f);  // past the end of the old blink
  EXPECT_TRUE(p.isBlinking);
  p.TakeDamage(1, {}, nullptr, vec3(0.0f));
  EXPECT_EQ(p.Health(), 5);
  world.StepSeconds(1.0f);
  EXPECT_FALSE(p.isBlinking);
}

TEST_F(Health, RespawnEndsTheGodModeOfTheLifeBefore) {
  Player& p = Ready(5);
  p.InitGodmode();
  EXPECT_TRUE(p.GodMode);
  world.StepSeconds(1.0f);
  p.RespawnAt({0.0f, 0.0f});
  EXPECT_FALSE(p.GodMode);
  world.StepSeconds(1.0f);
  p.InitGodmode();
  // Counted from the first start, the respawn is at 1 s, the second god mode starts at 2 s and
  // this step ends at 7.2 s. The second runs until 9 s, and the last check is at 9.2 s.
  world.StepSeconds(5.2f);  // the first god mode would have ended here, 7 s after it began
  EXPECT_TRUE(p.GodMode);
  world.StepSeconds(2.0f);
  EXPECT_FALSE(p.GodMode);
}

TEST_F(Health, HealthPickupsNeverGoAboveTheMaximum) {
  Player& p = Ready(3);
  p.TakeDamage(2, {}, nullptr, vec3(0.0f));
  p.GiveHealth(1, nullptr);
  EXPECT_EQ(p.Health(), 2);
  p.GiveHealth(5, nullptr);
  EXPECT_EQ(p.Health(), 3);
  // Adding INT_MAX to a health of 3 would overflow an int, so the limit has to hold without
  // forming that sum.
  p.GiveHealth(INT_MAX, nullptr);
  EXPECT_EQ(p.Health(), 3);
}

TEST_F(Health, HugeDamageDoesNotWrapAround) {
  Player& p = Ready(3);  // no game manager: the hero stays in play below zero
  p.TakeDamage(INT_MAX, {}, nullptr, vec3(0.0f));
  p.TakeDamage(INT_MAX, {}, nullptr, vec3(0.0f));
  // 3 - INT_MAX still fits in an int, but taking INT_MAX off again does not, so health stops at
  // INT_MIN. Giving INT_MAX back then makes exactly -1.
  EXPECT_EQ(p.Health(), INT_MIN);
  p.GiveHealth(INT_MAX, nullptr);
  EXPECT_EQ(p.Health(), -1);
}

TEST_F(Health, GodModeTurnsEnemyContactIntoHitsAtAMeasuredRate) {
  Player& p = Ready(3);
  Target& enemy = Enemy({5.0f, 0.5f});
  p.InitGodmode();
  p.InitGodmode();  // no second start while running
  EXPECT_TRUE(p.GodMode);
  // Contact on every frame for one second. The first hit lands at once and the next after 0.5 s; a
  // third would be due at 1 s, when the loop is over.
  for (int i = 0; i < 60; ++i) {
    p.TakeDamage(1, {}, &enemy.object(), vec3(0.0f));
    world.Step();
  }
  EXPECT_EQ(p.Health(), 3);
  ASSERT_EQ(enemy.hits.size(), 2u);  // at most one every 0.5 s
  EXPECT_EQ(enemy.hits[0], 50);
  EXPECT_EQ(enemy.by[0], &p.object());
  p.TakeDamage(1, {}, nullptr, vec3(0.0f));  // without an attacker: nothing
  EXPECT_EQ(p.Health(), 3);
  // With the second spent in the loop this makes 7.1 s, just past the 7 s of god mode, so the next
  // contact hurts the hero again.
  world.StepSeconds(6.1f);
  EXPECT_FALSE(p.GodMode);
  EXPECT_EQ(sprite->color, Color::White());
  p.TakeDamage(1, {}, &enemy.object(), vec3(0.0f));
  EXPECT_EQ(p.Health(), 2);
}

TEST_F(Health, DeathEndsGodModeSpeedBoostAndForcedStandAtOnce) {
  Player& p = Ready(3);
  p.InitGodmode();
  p.SpeedBoost(2.0f, 5.0f, true);
  p.ForceStanding(5.0f);
  p.Kill();
  EXPECT_FALSE(p.GodMode);
  EXPECT_EQ(p.mulSpeedc, 1.0f);
  EXPECT_FALSE(p.forceStannding);
  EXPECT_TRUE(p.isDead);
  EXPECT_EQ(p.Health(), 0);
  EXPECT_EQ(p.velocity, vec3(0.0f));  // in god mode there is no hop
  p.RespawnAt({0.0f, 0.0f});
  p.SpeedBoost(1.5f, 0.2f, false);
  // Six seconds outlast the new 0.2 s boost and what was left of the old 5 s one, so a routine
  // surviving from the first life would show. They also outlast the respawn blink, which would
  // keep the next death from hopping.
  world.StepSeconds(6.0f);
  EXPECT_EQ(p.mulSpeedc, 1.0f);
  EXPECT_FALSE(p.GodMode);
  // The dead hero hops when it was neither blinking nor in god mode.
  p.Kill();
  EXPECT_EQ(p.velocity, vec3(0.0f, 7.0f, 0.0f));
  p.Kill();  // once only
  // A dead hero takes no movement: the input stays at zero.
  p.MoveRight();
  EXPECT_EQ(p.input, vec2(0.0f));
}

TEST_F(Health, TheTripleDartItemMakesEveryNormalThrowThree) {
  Player& p = Ready(3);
  // Added after the hero's first frames, so it was not there when the hero started.
  auto& darts = p.object().Add<game::RangeAttack>();
  p.SetTripleDarts();
  EXPECT_EQ(darts.normalSpeadBullet, 3);
}

TEST_F(Health, AGameOverBroadcastKillsTheHero) {
  Player& p = Ready(3);
  p.IGameOver();
  EXPECT_TRUE(p.isDead);
  p.RespawnAt({0.0f, 0.0f});
  // Finishing the level stops play as death does, but the hero is not marked dead.
  p.GameFinish();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.isDead);
}

TEST_F(Health, ACheckpointInTheAirStoresTheGroundBelowIt) {
  auto& gm = Flow(3);
  Player& p = Ready(3);
  // Set to zero by hand so that the wait below starts from a known value and ends when the
  // checkpoint is stored.
  gm.currentCheckpoint = {0.0f, 0.0f};
  // The area spans y = 0 to 6, so a hero walking on the floor enters it, while its centre is at 3.
  // The stored height has to be the floor's 0 and not the centre's.
  Trigger({6.0f, 3.0f}, {0.5f, 6.0f}, "Checkpoint");
  p.MoveRight();
  ASSERT_TRUE(world.StepUntil([&] { return gm.currentCheckpoint != vec2(0.0f); }, 240));
  EXPECT_NEAR(gm.currentCheckpoint.x, 6.0f, 1e-4f);
  EXPECT_NEAR(gm.currentCheckpoint.y, 0.0f, 1e-4f);
}

TEST_F(Health, ADeadZoneEndsTheLife) {
  auto& gm = Flow(3);
  Player& p = Ready(3);
  gm.StartGame();
  // On the far side of the start from the dead zone, so a hero walking right cannot be near it
  // without a respawn.
  gm.currentCheckpoint = {-2.0f, 0.0f};
  Trigger({5.0f, 1.0f}, {1.0f, 2.0f}, "DeadZone");
  p.MoveRight();
  ASSERT_TRUE(world.StepUntil([&] { return gm.State == game::GameState::Waiting; }, 240));
  EXPECT_NEAR(Pos().x, -2.0f, 0.2f);
  EXPECT_EQ(gm.gameLifes, 1);
}

TEST_F(Health, ADodgeOverObjectsIgnoresHitsAndADodgeThatHitsDoesNot) {
  Player& p = Ready(5);
  p.Dogge(false);
  // No step runs after Dogge, so the protection has to hold from the call itself.
  p.TakeDamage(1, {}, nullptr, vec3(0.0f));
  EXPECT_EQ(p.Health(), 5);
  // Longer than the 0.25 s dodge, so the second one starts afresh with the new type.
  world.StepSeconds(0.4f);
  p.doggeType = game::DoggeType::HitObject;
  p.Dogge(false);
  p.TakeDamage(1, {}, nullptr, vec3(0.0f));
  EXPECT_EQ(p.Health(), 4);
}

}  // namespace
}  // namespace herotest
