// The small enemy kinds as shipped, in the enemy practice scene: each one there and wired, the
// hider throwing from the pool through its animation, the fish leaping from its chasm and removed
// when hit, the hanging monster dropping, the fire jet's bursts, the worm's rise, the swimmer and
// the lava ball moved by their clips, the mine, the parachutist, and the trap room with its
// chaser and fire spirit.
#include <gtest/gtest.h>

#include "PracticeGroundFixture.h"

#include <string>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/EnemyHitAndHide.h"
#include "enemies/FireBallAI.h"
#include "enemies/FireEvil.h"
#include "enemies/FishAI.h"
#include "enemies/FlameFire.h"
#include "enemies/GiveDamageToPlayer.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/Miner.h"
#include "enemies/MonsterFish.h"
#include "enemies/MonsterIV.h"
#include "enemies/MonsterTriggerHelper.h"
#include "enemies/MonsterUpDown.h"
#include "enemies/SimpleChasePlayer.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/anim/Animator.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "level/ItemType.h"
#include "player/Player.h"

using namespace engine;

namespace {

// Each test takes one kind of enemy on the practice ground, puts the hero where that enemy should
// react, steps the world until it does or a limit of steps runs out, and then checks positions,
// flags and captured sounds. Obj and Named find the objects by path, and HeroAt is what sets most
// reactions off. The fixture loads the scene afresh for every test, so a test may destroy its
// enemy. Heights and distances read before the hero is moved serve as the base for what follows.
class SmallKindsSandbox : public PracticeGround {
 protected:
  // Splits the path at its first slash: "Leaping Fish/Fish" looks for the root "Leaping Fish",
  // then for "Fish" beneath it. A path without a slash gives the root itself. Objects that are
  // switched off are found too, which the trap room test needs for its sleeping monsters.
  SceneObject* Obj(const char* path) {
    std::string p(path);
    const size_t slash = p.find('/');
    SceneObject* root = Runtime::Get().FindByName(p.substr(0, slash), true);
    if (!root || slash == std::string::npos) return root;
    return root->Find(p.substr(slash + 1));
  }
  // Hides the fixture's method of the same name, which takes a plain object name and no path.
  template <class T>
  T* Named(const char* path) {
    SceneObject* o = Obj(path);
    return o ? o->Get<T>() : nullptr;
  }
  // Puts the hero down at `x` on the floor there.
  void HeroAt(float x, float y = 0.05f) { hero->transform().SetPosition({x, y, 0.0f}); }
  // Children and inactive objects are searched as well, so false means that no collider anywhere
  // under `o` is enabled.
  static bool AnyColliderOn(const SceneObject& o) {
    for (auto* c : o.GetAllInChildren<Collider>(true))
      if (c->enabled()) return true;
    return false;
  }
};

TEST_F(SmallKindsSandbox, EveryKindIsThereWiredAndWithoutComplaint) {
  auto* hider = Named<game::EnemyHitAndHide>("Hider");
  ASSERT_NE(hider, nullptr);
  EXPECT_NE(hider->healthBar.get(), nullptr);
  EXPECT_NE(hider->checkTargetHelper.get(), nullptr);
  EXPECT_NE(hider->anim.get(), nullptr);
  ASSERT_NE(hider->col.get(), nullptr);
  EXPECT_FALSE(hider->col->enabled()) << "hidden in its pot";
  ASSERT_NE(hider->projectile.get(), nullptr);
  // The prefab itself is asked about: the pool must hold stones of it before the first throw.
  EXPECT_TRUE(game::SpawnSystemHelper::Instance->Holds(*hider->projectile)) << "stones are pooled";
  EXPECT_NE(hider->object().Get<game::GiveDamageToPlayer>(), nullptr);

  auto* jet = Named<game::FlameFire>("Fire Jet");
  ASSERT_NE(jet, nullptr);
  EXPECT_NE(jet->anim.get(), nullptr);
  auto* mine = Named<game::Miner>("Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine->sprite.get(), nullptr);
  EXPECT_NE(mine->imageOn, nullptr);
  EXPECT_NE(mine->imageOff, nullptr);
  EXPECT_NE(Named<game::MonsterUpDown>("Sand Worm/Body"), nullptr);
  auto* fish = Named<game::MonsterFish>("Leaping Fish/Fish");
  ASSERT_NE(fish, nullptr);
  EXPECT_NE(fish->rig.get(), nullptr);
  EXPECT_NEAR(fish->rotation, -90.0f, 1e-3f) << "turned head up to leap straight up";
  auto* hanger = Named<game::MonsterIV>("Hanging Monster/Monster");
  ASSERT_NE(hanger, nullptr);
  EXPECT_NE(hanger->line.get(), nullptr);
  EXPECT_NE(hanger->springJoint.get(), nullptr);
  EXPECT_NE(hanger->linePoint.get(), nullptr);
  EXPECT_NE(Named<game::FishAI>("Swimming Fish/Body"), nullptr);
  EXPECT_NE(Named<game::FireBallAI>("Lava Ball/Ball"), nullptr);
  auto* chaser = Named<game::SimpleChasePlayer>("Chaser");
  ASSERT_NE(chaser, nullptr);
  EXPECT_NE(Named<game::FireEvil>("Fire Spirit"), nullptr);
  auto* para = Named<game::SmartEnemyGrounded>("Parachutist");
  ASSERT_NE(para, nullptr);
  EXPECT_EQ(para->startBehavior, game::STARTBEHAVIOR::PARACHUTE);
  auto* room = Named<game::MonsterTriggerHelper>("Trap Room");
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->Monsters.size(), 2u);
  // The same object as the one found by name, not a second chaser that the room would wake
  // instead.
  EXPECT_EQ(room->Monsters[0].get(), &chaser->object());
  EXPECT_EQ(room->rigidbodyObjs.size(), 2u);
  for (auto& r : room->rigidbodyObjs) EXPECT_NE(r.get(), nullptr);
  // Counts from the creation of the world, so complaints made while the scene loaded are included.
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
}

TEST_F(SmallKindsSandbox, TheHiderComesOutAndThrowsAStoneFromThePool) {
  auto* hider = Named<game::EnemyHitAndHide>("Hider");
  ASSERT_NE(hider, nullptr);
  // The hero stands to the left, which is why the hider's right axis has to point to negative x
  // below.
  HeroAt(hider->transform().position().x - 3.5f);
  bool thrown = false;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        // Other enemies share the scene, so a stone counts only if the hider is its owner.
        for (auto* s : FindAll<game::SimpleProjectile>())
          if (s->Owner() == &hider->object()) thrown = true;
        return thrown;
      },
      300));
  EXPECT_TRUE(hider->col->enabled()) << "out of its pot while it throws";
  EXPECT_LT(hider->transform().right().x, 0.0f) << "facing the hero";
  EXPECT_GE(sounds->Count("enemy_swing"), 1);
  ASSERT_TRUE(world.StepUntil([&] { return !hider->col->enabled(); }, 200)) << "and hides again";
}

TEST_F(SmallKindsSandbox, TheFishLeapsAtAHeroOverItsChasmAndAHitRemovesIt) {
  auto* fish = Named<game::MonsterFish>("Leaping Fish/Fish");
  ASSERT_NE(fish, nullptr);
  // Taken before the hero arrives, since the leap is measured from here.
  const float restY = fish->transform().position().y;
  HeroAt(fish->transform().position().x, 2.0f);  // jumping over the chasm
  ASSERT_TRUE(world.StepUntil([&] { return fish->transform().position().y > restY + 2.0f; }, 120))
      << "it leaps out of the chasm";
  EXPECT_GE(sounds->Count("splash"), 1);
  // The fish is destroyed later in this test, and a raw pointer couldn't tell; the Ref turns false
  // when its object is gone.
  Ref<SceneObject> body(&fish->object());
  const int pointsBefore = game::GameManager::Instance->Point;
  fish->TakeDamage(30, vec2(0.0f), &hero->object(), vec3(0.0f));
  // Other items may lie in the scene, so the total after the first hit is the base. The second hit
  // comes in the same frame, while the dead fish still exists.
  const size_t itemsAfterOneHit = FindAll<game::ItemType>().size();
  fish->TakeDamage(30, vec2(0.0f), &hero->object(), vec3(0.0f));
  EXPECT_FALSE(AnyColliderOn(fish->object())) << "a dead fish hurts no one";
  // Covers both hits: with the reward paid twice, the difference would be double.
  EXPECT_EQ(game::GameManager::Instance->Point - pointsBefore, fish->scoreRewarded);
  EXPECT_EQ(FindAll<game::ItemType>().size(), itemsAfterOneHit) << "a second hit drops nothing more";
  // The body stays for a while after death, so its colliders were checked before this wait and its
  // removal after it.
  world.StepSeconds(1.1f);
  EXPECT_FALSE(body) << "removed";
}

TEST_F(SmallKindsSandbox, TheHangingMonsterDropsOnItsRopeForTheHero) {
  auto* hanger = Named<game::MonsterIV>("Hanging Monster/Monster");
  ASSERT_NE(hanger, nullptr);
  // Gives the monster time to come to rest, so that `held` is its hanging height and not a point
  // of its first swing.
  world.StepSeconds(0.5f);
  const float held = hanger->transform().position().y;
  HeroAt(Obj("Hanging Monster")->transform().position().x);
  ASSERT_TRUE(world.StepUntil([&] { return hanger->transform().position().y < held - 1.5f; }, 120));
  EXPECT_GE(sounds->Count("drop"), 1);
  auto* line = hanger->line.get();
  // The count is asserted first, because point 1 is read next. That point is the rope's lower end
  // and has to follow the monster down.
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->GetPosition(1).y, hanger->transform().position().y, 0.2f);
  world.StepSeconds(2.0f);
  EXPECT_GT(hanger->transform().position().y, -0.5f) << "the rope holds it above the floor";
}

TEST_F(SmallKindsSandbox, TheFireJetBurstsEveryThreeSecondsAndItsClipPutsItOut) {
  auto* jet = Named<game::FlameFire>("Fire Jet");
  ASSERT_NE(jet, nullptr);
  // 200 steps are about 3.3 s, a little more than the pause between two bursts; the same limit
  // serves for the second burst below.
  ASSERT_TRUE(world.StepUntil([&] { return jet->isFiring; }, 200));
  // The animator is read one step after the flag, to give it time to enter the state.
  world.Step();
  EXPECT_TRUE(jet->anim->IsInState("Fire"));
  ASSERT_TRUE(world.StepUntil([&] { return !jet->isFiring; }, 120)) << "the clip's last frame calls Stopped";
  EXPECT_TRUE(world.StepUntil([&] { return jet->isFiring; }, 200));
}

TEST_F(SmallKindsSandbox, ClipsMoveTheWormTheSwimmerAndTheLavaBall) {
  SceneObject* worm = Obj("Sand Worm/Body");
  SceneObject* swimmer = Obj("Swimming Fish/Body");
  SceneObject* ball = Obj("Lava Ball/Ball");
  ASSERT_TRUE(worm && swimmer && ball);
  // The starting values lie outside what the clips can reach, so the first sample replaces them.
  // Had a clip not moved its object, the low and the high would stay equal.
  float wormLow = 10, wormHigh = 0, swimLeft = 1000, swimRight = -1000, ballTop = -10;
  bool ballFlipped = false;
  // 360 steps are six seconds, over which each clip has to show both ends of its movement.
  for (int i = 0; i < 60 * 6; ++i) {
    world.Step();
    const float s = worm->transform().localScale().y;
    wormLow = std::min(wormLow, s);
    wormHigh = std::max(wormHigh, s);
    swimLeft = std::min(swimLeft, swimmer->transform().position().x);
    swimRight = std::max(swimRight, swimmer->transform().position().x);
    ballTop = std::max(ballTop, ball->transform().position().y);
    if (ball->transform().localScale().y < 0.0f) ballFlipped = true;
  }
  EXPECT_LT(wormLow, 0.1f) << "the worm sinks into its hole";
  EXPECT_GT(wormHigh, 0.95f) << "and rises out of it";
  // The full width of the swim, from 2.8 to 3.2, wherever in the scene the swimmer was placed.
  EXPECT_NEAR(swimRight - swimLeft, 3.0f, 0.2f);
  EXPECT_GT(ballTop, 3.0f);
  EXPECT_TRUE(ballFlipped) << "the lava ball points down on its way down";

  auto* wormKind = worm->Get<game::MonsterUpDown>();
  Ref<SceneObject> ref(worm);
  // Unlike the fish, the worm is gone by the next step and leaves a separate object behind.
  wormKind->TakeDamage(30, vec2(0.0f), &hero->object(), vec3(0.0f));
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_NE(FindByName("WormRemains"), nullptr);
  EXPECT_GE(sounds->Count("squish"), 1);
}

TEST_F(SmallKindsSandbox, TheMineBlowsUpUnderTheHero) {
  auto* mine = Named<game::Miner>("Mine");
  ASSERT_NE(mine, nullptr);
  // The hero has to be open to harm here, or the loss of health below would be zero.
  hero->GodMode = false;
  const int before = hero->Health();
  // Copied now, as the mine no longer exists when the numbers are compared.
  const int damage = mine->damageFromCenter;
  // 0.8 to the side of the centre still has to cost the full centre damage.
  HeroAt(mine->transform().position().x - 0.8f);
  ASSERT_TRUE(world.StepUntil([&] { return FindByName("Mine") == nullptr; }, 30));
  EXPECT_EQ(before - hero->Health(), damage);
  EXPECT_GE(sounds->Count("explosion"), 1);
}

TEST_F(SmallKindsSandbox, TheParachutistFloatsDownAndLands) {
  auto* para = Named<game::SmartEnemyGrounded>("Parachutist");
  ASSERT_NE(para, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return para->isParachute; }, 60));
  ASSERT_NE(para->parachuteObj.get(), nullptr);
  EXPECT_TRUE(para->parachuteObj->activeSelf());
  // Up to eight seconds for the way down. The flag tells that it has landed; the parachute and the
  // height are checked only then, with the floor at y = 0.
  ASSERT_TRUE(world.StepUntil([&] { return !para->isParachute; }, 60 * 8)) << "it lands";
  EXPECT_FALSE(para->parachuteObj->activeSelf());
  EXPECT_NEAR(para->transform().position().y, 0.0f, 0.1f);
}

TEST_F(SmallKindsSandbox, TheTrapRoomLetsTheChaserAndTheSpiritOut) {
  auto* room = Named<game::MonsterTriggerHelper>("Trap Room");
  ASSERT_NE(room, nullptr);
  // The room's monsters are looked at after a short while, when they have to be switched off.
  world.StepSeconds(0.3f);
  SceneObject* chaserObj = Obj("Chaser");
  SceneObject* spiritObj = Obj("Fire Spirit");
  ASSERT_TRUE(chaserObj && spiritObj);
  EXPECT_FALSE(chaserObj->activeSelf());
  EXPECT_FALSE(spiritObj->activeSelf());
  hero->GodMode = true;  // the run is watched, not survived
  HeroAt(room->transform().position().x);
  // Both monsters are checked as soon as the room reports that it has worked, so they must be
  // awake by that same step.
  ASSERT_TRUE(world.StepUntil([&] { return room->isWorked; }, 30));
  EXPECT_TRUE(chaserObj->activeSelf());
  EXPECT_TRUE(spiritObj->activeSelf());
  EXPECT_GE(sounds->Count("horn"), 1);
  EXPECT_GE(sounds->Count("fire_whoosh"), 1);
  auto* chaser = chaserObj->Get<game::SimpleChasePlayer>();
  // The reference is tested first, since the next line goes through it.
  ASSERT_TRUE(chaser->EngineAudio);
  EXPECT_TRUE(chaser->EngineAudio->isPlaying());
  const float startX = chaserObj->transform().position().x;
  world.StepSeconds(1.0f);
  // After one second the distance should equal the speed: at a speed of 4 it has to be between 3.7
  // and 4.3. The difference is signed, so running to the left would fail.
  EXPECT_NEAR(chaserObj->transform().position().x - startX, chaser->speed, 0.3f) << "it runs at the hero";
  EXPECT_LT(spiritObj->transform().right().x, 0.0f) << "the spirit faces left";
  // The way back is waited for in two stages of up to five seconds each, so a failure shows
  // whether the chaser never turned or never got home.
  ASSERT_TRUE(world.StepUntil([&] { return chaser->isMovingBack; }, 60 * 5));
  ASSERT_TRUE(world.StepUntil([&] { return !chaserObj->activeSelf(); }, 60 * 5)) << "home again, it is off";
  // Read at the very end, once the chase is over: by then each of the room's bodies has to be
  // moved by physics.
  for (auto& r : room->rigidbodyObjs) EXPECT_EQ(r->bodyType(), RigidBodyType::Dynamic);
}

}  // namespace
