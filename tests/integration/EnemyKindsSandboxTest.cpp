// The small enemy kinds and the walkers' other attacks as shipped, in the enemy practice scene:
// each is there and wired, and each does its thing through its own animation events and sounds —
// the frog hops, the spider drops, the bird gives chase, the snail hides, the wasp stings, the
// thrower lobs, the summoner calls and the bomber goes off as its mine.
#include <gtest/gtest.h>

#include "PracticeGroundFixture.h"

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "enemies/BirdAI.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyJumping.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemySpider.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/GiveDamageToPlayer.h"
#include "enemies/Grenade.h"
#include "enemies/MonsterSimpleAI.h"
#include "enemies/MonsterSnail.h"
#include "enemies/SimpleFlyingEnemy.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/anim/Animator.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "player/Player.h"

using namespace engine;

namespace {

// Drives the practice scene frame by frame: a test finds its enemy by object name, moves the hero
// to where a reaction is due, and steps the world until it shows or a frame limit runs out.
// Captured sounds, positions and the hero's health then tell whether the behaviour really ran.
// GodMode goes off after the base set-up, because the sting, club and mine tests measure lost
// health. The hero is moved by setting the position, so nothing on the way between two places is
// met.
class KindsSandbox : public PracticeGround {
 protected:
  void SetUp() override {
    PracticeGround::SetUp();
    // A failed ASSERT in the base set-up only returns from that function, so without this check
    // the next line could go through a hero that was never found.
    if (HasFatalFailure()) return;
    hero->GodMode = false;
  }

  // The hero stood at `feet`, out of everyone's way but the kind under test.
  void HeroTo(vec3 feet) { hero->transform().SetPosition(feet); }
};

TEST_F(KindsSandbox, EveryNewKindIsThereFacingItsWayWithItsPartsWired) {
  auto* beetle = Named<game::MonsterSimpleAI>("Beetle");
  auto* snail = Named<game::MonsterSnail>("Shell Snail");
  auto* bird = Named<game::BirdAI>("Bird");
  auto* frog = Named<game::EnemyJumping>("Frog");
  auto* wasp = Named<game::SimpleFlyingEnemy>("Wasp");
  auto* spider = Named<game::EnemySpider>("Spider");
  // One fatal check covers all six lookups, because everything below goes through these pointers.
  ASSERT_TRUE(beetle && snail && bird && frog && wasp && spider);
  // The three types differ, so the list is spelled out as pointers to their shared base EnemyAI.
  for (game::EnemyAI* e : std::initializer_list<game::EnemyAI*>{beetle, snail, bird}) {
    EXPECT_FALSE(e->isMovingRight()) << e->object().name() << " walks left first";
    // A negative x scale mirrors the sprite, so this catches an enemy that walks left while it
    // still looks right.
    EXPECT_LT(e->transform().localScale().x, 0.0f) << e->object().name() << " and looks left";
    EXPECT_NE(e->controller.get(), nullptr) << e->object().name();
    EXPECT_NE(e->object().Get<game::GiveDamageToPlayer>(), nullptr) << e->object().name();
  }
  EXPECT_NE(frog->healthBar.get(), nullptr);
  EXPECT_NE(wasp->healthBar.get(), nullptr);
  EXPECT_NE(spider->healthBar.get(), nullptr);
  EXPECT_NE(spider->lineRen.get(), nullptr) << "its thread";
  EXPECT_NE(spider->checkTargetHelper.get(), nullptr);
  for (const char* name : {"Bomber", "Thrower", "Summoner"}) {
    auto* e = Named<game::SmartEnemyGrounded>(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_FALSE(e->isFacingRight()) << name;
    EXPECT_NE(e->healthBar.get(), nullptr) << name;
  }
  // The loop above has already stopped the test if one of these three names is missing, so the
  // lookups can be used directly here.
  EXPECT_NE(Named<game::SmartEnemyGrounded>("Bomber")->bomberAttack.get(), nullptr);
  EXPECT_NE(Named<game::SmartEnemyGrounded>("Thrower")->throwAttack.get(), nullptr);
  EXPECT_NE(Named<game::SmartEnemyGrounded>("Summoner")->callMinion.get(), nullptr);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Error), 0);
}

// The start position is taken before any stepping, and the peak height only over the last 240
// frames, after four seconds of running. The sound count has no such window: two jumps anywhere in
// the captured run are enough.
TEST_F(KindsSandbox, TheFrogHopsThroughItsAnimation) {
  auto* frog = Named<game::EnemyJumping>("Frog");
  ASSERT_NE(frog, nullptr);
  HeroTo({40.0f, 0.0f, 0.0f});
  const float x = frog->transform().position().x;
  float top = 0.0f;
  world.StepSeconds(4.0f);
  for (int i = 0; i < 240; ++i) {
    world.Step();
    top = std::max(top, frog->transform().position().y);
  }
  EXPECT_GE(sounds->Count("frog_jump"), 2);
  EXPECT_GT(top, 0.5f) << "it leaves the ground";
  EXPECT_NE(frog->transform().position().x, x);
}

// The resting height is read after a second with the hero elsewhere, when the spider must still be
// idle. Putting the hero at the same x is the only trigger, and the fall must pass three units
// within 60 frames. Exactly one drop sound shows that the drop began once.
TEST_F(KindsSandbox, TheSpiderDropsWhenTheHeroWalksBelow) {
  auto* spider = Named<game::EnemySpider>("Spider");
  ASSERT_NE(spider, nullptr);
  world.StepSeconds(1.0f);
  const float y = spider->transform().position().y;
  EXPECT_FALSE(spider->isMoving);
  HeroTo({spider->transform().position().x, 0.0f, 0.0f});
  ASSERT_TRUE(world.StepUntil([&] { return spider->transform().position().y < y - 3.0f; }, 60));
  EXPECT_EQ(sounds->Count("spider_drop"), 1);
}

TEST_F(KindsSandbox, TheBirdChasesTheHeroWhoComesUnderIt) {
  auto* bird = Named<game::BirdAI>("Bird");
  ASSERT_NE(bird, nullptr);
  world.Step();
  HeroTo({bird->transform().position().x - 1.0f, 0.0f, 0.0f});
  ASSERT_TRUE(world.StepUntil([&] { return bird->isChasing(); }, 30));
  // The distance is taken only once the chase has begun, so the half second that follows measures
  // pursuit alone. From 5 units apart, for example, the bird would have to end closer than 4.
  const float d0 = glm::distance(bird->transform().position(), hero->transform().position());
  world.StepSeconds(0.5f);
  EXPECT_LT(glm::distance(bird->transform().position(), hero->transform().position()), d0 - 1.0f);
}

TEST_F(KindsSandbox, TheShellSnailHidesFromASwordAndDiesOfTheNext) {
  auto* snail = Named<game::MonsterSnail>("Shell Snail");
  ASSERT_NE(snail, nullptr);
  world.Step();
  snail->TakeDamage(30, vec2(0.0f), &hero->object(), vec3(0.0f));
  // This is read without a step in between, so TakeDamage itself has to set the flag. The animator
  // gets half a second before its state is checked, since it needs frames to reach Hide.
  EXPECT_TRUE(snail->isSocking);
  world.StepSeconds(0.5f);
  auto* anim = snail->object().Get<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->IsInState("Hide"));
  // The same 30 damage that only sent the snail into hiding must now kill it, again within the
  // call itself.
  snail->TakeDamage(30, vec2(0.0f), &hero->object(), vec3(0.0f));
  EXPECT_TRUE(snail->isDead);
}

TEST_F(KindsSandbox, TheWaspStingsTheHeroItFliesInto) {
  auto* wasp = Named<game::SimpleFlyingEnemy>("Wasp");
  ASSERT_NE(wasp, nullptr);
  const int before = hero->Health();
  ASSERT_TRUE(world.StepUntil(
      [&] {
        // The wasp keeps moving, so the hero is put back under it at every check. The half unit
        // down is there because the position marks the hero's feet, which brings the body to the
        // wasp's height.
        HeroTo(wasp->transform().position() - vec3(0.0f, 0.5f, 0.0f));
        return hero->Health() < before;
      },
      120));
  // The wait ends at the first loss of health, so the difference is that of a single sting.
  EXPECT_EQ(before - hero->Health(), wasp->makeDamage);
}

TEST_F(KindsSandbox, TheThrowerLobsABombAtTheHeroInReach) {
  auto* thrower = Named<game::SmartEnemyGrounded>("Thrower");
  ASSERT_NE(thrower, nullptr);
  // The thrower starts out facing left, so the hero is put four units to its left.
  HeroTo(thrower->transform().position() - vec3(4.0f, 0.0f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return !FindAll<game::Grenade>().empty(); }, 600)) << "through AnimThrow";
  game::Grenade* g = FindAll<game::Grenade>()[0];
  // Ten frames give the bomb time to move away from the thrower. The wait has to stay shorter than
  // the bomb's life, because g is a plain pointer that does not notice its destruction.
  world.Step(10);
  EXPECT_LT(g->transform().position().x, thrower->transform().position().x) << "towards the hero on its left";
}

TEST_F(KindsSandbox, TheSummonerCallsABeetleOntoTheGround) {
  auto* summoner = Named<game::SmartEnemyGrounded>("Summoner");
  ASSERT_NE(summoner, nullptr);
  // The scene already holds a Beetle of this type, so the test waits for the number to grow and
  // not for a first one to appear.
  const size_t before = FindAll<game::MonsterSimpleAI>().size();
  HeroTo(summoner->transform().position() - vec3(5.0f, 0.0f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return FindAll<game::MonsterSimpleAI>().size() > before; }, 900))
      << "through AnimCallMinion";
  auto* call = summoner->object().Get<game::EnemyCallMinion>();
  ASSERT_EQ(call->listEnemy.size(), 1u);
  // The tolerance accepts heights from 0.05 to 0.15, so a beetle left in the air or sunk into the
  // ground fails.
  EXPECT_NEAR(call->listEnemy[0]->transform().position().y, 0.1f, 0.05f) << "on the ground";
}

// Compares health and the swing sound before and after every single frame, which ties each loss to
// the swing that caused it. A second hit from the same swing on a later frame would come without a
// new sound and fail inside the loop. A swing that missed would leave, say, 4 swings against 3
// hits and fail at the end.
TEST_F(KindsSandbox, EachClubSwingCostsTheHeroItsMeleeDamageOnce) {
  auto* walker = Named<game::SmartEnemyGrounded>("Forest Walker");
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(walker->meleeAttack.get(), nullptr);
  walker->object().Get<game::GiveDamageToPlayer>()->DamageToPlayer = 0;  // the club alone
  hero->transform().SetPosition(walker->transform().position() + vec3(3.0f, 0.0f, 0.0f));
  if (!walker->isFacingRight()) walker->Flip();
  int swings = 0, hits = 0;
  // The loop stops at the third hit, or after 360 frames if the walker never gets that far.
  for (int f = 0; f < 60 * 6 && hits < 3; ++f) {
    const int health = hero->Health();
    const int swung = sounds->Count("enemy_swing");
    world.Step();
    const int lost = health - hero->Health();
    const bool swingNow = sounds->Count("enemy_swing") > swung;
    swings += swingNow;
    if (lost != 0) {
      ++hits;
      EXPECT_TRUE(swingNow) << "only the swing hurts";
      EXPECT_EQ(lost, walker->meleeAttack->meleeDamage) << "one swing, one hit";
    }
  }
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(swings, 3);
}

TEST_F(KindsSandbox, TheBomberRunsUpBlinksAndGoesOffAsItsMine) {
  auto* bomber = Named<game::SmartEnemyGrounded>("Bomber");
  ASSERT_NE(bomber, nullptr);
  // The Ref turns false once the object is destroyed, which lets the test wait for the bomber to
  // vanish. The plain pointers bomber and attack must not be used after that point.
  Ref<SceneObject> body(&bomber->object());
  auto* attack = bomber->object().Get<game::EnemyBomberAttack>();
  const int before = hero->Health();
  HeroTo(bomber->transform().position() - vec3(3.0f, 0.0f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return attack->isBlowingUp; }, 600));
  EXPECT_GE(sounds->Count("bomb_beep"), 1);
  ASSERT_TRUE(world.StepUntil([&] { return !body; }, 90));
  EXPECT_EQ(sounds->Count("mine_burst"), 1);
  EXPECT_LT(hero->Health(), before);
}

}  // namespace
