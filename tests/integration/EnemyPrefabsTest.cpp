// The shipped enemies as the levels use them: every kind in the enemy practice scene with its
// health bar, probe, attack and sounds wired, noticing the hero, fighting him with its animation
// events, taking his sword, and dying with its drop; a stomp from above.
#include <gtest/gtest.h>

#include "PracticeGroundFixture.h"

#include <string>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/GiveDamageToPlayer.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/anim/Animator.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "level/ItemType.h"
#include "player/Player.h"

using namespace engine;

namespace {

// Checks the enemies placed in the practice scene from their wiring to their death. Lookups go by
// object name, and the pointers found are then followed into health bars, probes, attacks and the
// bullet pool. The fights work from outside: the hero is placed at a chosen distance, the world is
// stepped until something observable happens, and sounds, health and projectile owners confirm who
// did it. Damage to the snail is dealt by calling TakeDamage directly or by dropping the hero onto
// it.
class EnemySandbox : public PracticeGround {};

TEST_F(EnemySandbox, EveryKindIsThereWiredAndWithoutComplaint) {
  // Each row holds what the scene must have set for one SmartEnemyGrounded. A new kind of that
  // class needs only a row here, and the loop picks the extra checks from its attack type.
  struct Kind {
    const char* name;
    game::ATTACKTYPE attack;
    game::ENEMYTYPE type;
  } kinds[] = {{"Forest Walker", game::ATTACKTYPE::MELEE, game::ENEMYTYPE::ONGROUND},
               {"Snail", game::ATTACKTYPE::NONE, game::ENEMYTYPE::ONGROUND},
               {"Shooter", game::ATTACKTYPE::RANGE, game::ENEMYTYPE::ONGROUND},
               {"Flyer", game::ATTACKTYPE::RANGE, game::ENEMYTYPE::FLY}};
  for (const Kind& k : kinds) {
    auto* e = Named<game::SmartEnemyGrounded>(k.name);
    ASSERT_NE(e, nullptr) << k.name;
    EXPECT_EQ(e->attackType, k.attack) << k.name;
    EXPECT_EQ(e->enemyType, k.type) << k.name;
    EXPECT_NE(e->healthBar.get(), nullptr) << k.name;
    EXPECT_NE(e->checkTarget.get(), nullptr) << k.name;
    EXPECT_NE(e->anim.get(), nullptr) << k.name;
    EXPECT_NE(e->warningIconDetectPlayer.get(), nullptr) << k.name;
    // The icon must start hidden, otherwise seeing it later would not prove that the hero was
    // noticed.
    EXPECT_FALSE(e->warningIconDetectPlayer->activeSelf()) << k.name;
    EXPECT_NE(e->object().Get<game::GiveDamageToPlayer>(), nullptr) << k.name;
    if (k.attack == game::ATTACKTYPE::MELEE) {
      EXPECT_NE(e->meleeAttack.get(), nullptr) << k.name;
    }
    if (k.attack == game::ATTACKTYPE::RANGE) {
      // This one is fatal, unlike the melee check, because the next line reads the bullet through
      // it.
      ASSERT_NE(e->rangeAttack.get(), nullptr) << k.name;
      EXPECT_TRUE(game::SpawnSystemHelper::Instance->Holds(*e->rangeAttack->bullet)) << "bullets are pooled";
    }
  }
  // The turret is an EnemyGrounded with its own attack enumeration, so it cannot share the table
  // above.
  auto* turret = Named<game::EnemyGrounded>("Turret");
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->attackType, game::WeaponsType::Fire);
  EXPECT_FALSE(turret->isFacingRight());
  EXPECT_NE(turret->healthBar.get(), nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Error), 0);
}

TEST_F(EnemySandbox, TheWalkerNoticesTheHeroChasesAndSwingsThroughItsAnimation) {
  auto* walker = Named<game::SmartEnemyGrounded>("Forest Walker");
  ASSERT_NE(walker, nullptr);
  hero->GodMode = false;
  const int before = hero->Health();
  hero->transform().SetPosition(walker->transform().position() + vec3(3.0f, 0.0f, 0.0f));
  // The hero stands three units to the right, so a walker looking left is turned round first and
  // has him in front of it.
  if (!walker->isFacingRight()) walker->Flip();
  ASSERT_TRUE(world.StepUntil([&] { return walker->isPlayerDetected(); }, 120));
  EXPECT_TRUE(walker->warningIconDetectPlayer->activeSelf()) << "the \"!\"";
  EXPECT_GE(sounds->Count("enemy_alert"), 1);
  // It comes for the hero and swings: the hit lands through the swing's animation event.
  ASSERT_TRUE(world.StepUntil([&] { return hero->Health() < before; }, 600));
  EXPECT_GE(sounds->Count("enemy_swing"), 1);
  // At least, not exactly: the walker's contact damage stays on in this test, so the hero may lose
  // more than the club alone takes.
  EXPECT_GE(before - hero->Health(), walker->meleeAttack->meleeDamage);
}

TEST_F(EnemySandbox, TheShooterAndTheTurretFireFromThePoolThroughTheirAnimations) {
  auto* shooter = Named<game::SmartEnemyGrounded>("Shooter");
  auto* turret = Named<game::EnemyGrounded>("Turret");
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(turret, nullptr);
  // The turret faces left, so the hero has to stand on that side to be in front of it.
  hero->transform().SetPosition(turret->transform().position() - vec3(4.0f, 0.0f, 0.0f));
  bool turretShot = false;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        for (auto* s : FindAll<game::SimpleProjectile>())
          if (s->Owner() == &turret->object()) turretShot = true;
        return turretShot;
      },
      600));
  EXPECT_GE(sounds->Count("enemy_shoot"), 1);

  // The shooter's facing is read at this moment, because it may have turned while the turret was
  // being tested.
  hero->transform().SetPosition(shooter->transform().position() +
                                vec3(shooter->isFacingRight() ? 4.0f : -4.0f, 0, 0));
  bool shooterShot = false;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        for (auto* s : FindAll<game::SimpleProjectile>())
          if (s->Owner() == &shooter->object()) shooterShot = true;
        return shooterShot;
      },
      600));
}

TEST_F(EnemySandbox, SwordHitsShowTheBarAndTheKillDropsAnItem) {
  auto* snail = Named<game::SmartEnemyGrounded>("Snail");
  ASSERT_NE(snail, nullptr);
  // Taken while the snail is alive, so that the removal of its body can be seen at the end without
  // touching the plain pointer.
  Ref<SceneObject> body(&snail->object());
  const size_t itemsBefore = FindAll<game::ItemType>().size();
  int hits = 0;
  // The first hit leaves 40 - 30 = 10 health and a bar below full, and the second takes the rest,
  // so the loop ends with hits at 2. The limit of 20 stops it if damage has no effect.
  while (snail && !snail->isDead() && hits < 20) {
    snail->TakeDamage(30, vec2(0.0f), &hero->object(), vec3(0.0f));
    ++hits;
    if (!snail->isDead()) {
      EXPECT_LT(snail->healthBar->Fill(), 1.0f);
    }
    // These 40 frames also run after the killing hit. They must stay shorter than the two seconds
    // the body remains, because the snail is still read right after the loop.
    world.Step(40);
  }
  ASSERT_TRUE(snail->isDead());
  EXPECT_EQ(hits, 2) << "40 health, 30 a hit";
  EXPECT_GE(sounds->Count("enemy_death"), 1);
  EXPECT_GT(FindAll<game::ItemType>().size(), itemsBefore) << "a drop";
  // Slightly more than the two seconds, so the removal is not checked on the very frame it falls
  // due.
  world.StepSeconds(2.1f);
  EXPECT_FALSE(body) << "the body is gone 2 s later";
}

TEST_F(EnemySandbox, TheHeroStompsTheSnailFromAbove) {
  auto* snail = Named<game::SmartEnemyGrounded>("Snail");
  ASSERT_NE(snail, nullptr);
  world.StepSeconds(0.6f);
  const int heroHealth = hero->Health();
  hero->transform().SetPosition(snail->transform().position() + vec3(0.0f, 0.6f, 0.0f));
  // A downward push makes the hero arrive falling, as a stomp needs, instead of starting at rest
  // above the snail.
  hero->SetForce(vec2(0.0f, -2.0f), false);
  ASSERT_TRUE(world.StepUntil([&] { return snail->isDead(); }, 60));
  EXPECT_EQ(hero->Health(), heroHealth) << "a stomp does not hurt";
  // The wait stops on the frame the death is first seen, so the upward speed is read before
  // gravity can turn it round.
  EXPECT_GT(hero->velocity.y, 0.0f) << "bounced off";
}

}  // namespace
