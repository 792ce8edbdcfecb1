// The forest's boss level as shipped: the arena loads without complaint, the ogre is wired to
// its rotation, the HUD's boss bar and the pool's emitters; walking in starts the fight, and every
// special attack runs to its end on the shipped ogre with its own animations, also when the hero
// keeps hitting it while it winds up.
#include <gtest/gtest.h>

#include <string>

#include "BossFightWatch.h"

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/BOSS_1.h"
#include "enemies/Boss1AttackOrder.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/IStore.h"
#include "engine/testing/World.h"
#include "player/Player.h"
#include "ui/BossHealthbar.h"

namespace {

using namespace engine;
using game::Attacks;
using game::BOSS_1;

class BossLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Prefabs::Clear();
    Input::Get().Reset();
    Audio::Get().UseRecording();
    Time::SetTimeScale(1.0f);
    Random::Seed(5);
    game::GlobalValue::levelPlaying = 10;
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("Playing"));
    hero = FindFirst<game::Player>();
    boss = FindFirst<BOSS_1>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return hero->isPlaying(); }, 600));
  }
  void TearDown() override {
    Input::Get().Reset();
    Prefabs::Clear();
    AdNetworks::Set({});
    Stores::Set(nullptr);
  }

  // Puts the hero on the arena floor at x and lets him land.
  void HeroTo(float x) {
    hero->transform().SetPosition({x, 4.2f, 0.0f});
    world.Step(20);
  }

  // The fight under way with the hero inside, its rotation stopped so that a test picks the attacks.
  void FightWithoutRotation() {
    HeroTo(40.0f);
    boss->Play();
    world.StepSeconds(1.2f);
    boss->boss1AttackOrder->StopAllRoutines();
    ASSERT_TRUE(world.StepUntil([&] { return !boss->AnyAttackBusy(); }, 600));
  }

  engine::testing::World world;
  game::Player* hero = nullptr;
  BOSS_1* boss = nullptr;
};

TEST_F(BossLevel, TheArenaLoadsWiredAndWithoutComplaint) {
  for (auto& l : world.logs().Lines())
    if (l.level >= log::Level::Warn) ADD_FAILURE() << l.text;
  ASSERT_TRUE(game::LevelMapType::Instance);
  EXPECT_EQ(game::LevelMapType::Instance->levelType, game::LEVELTYPE::BossFight);
  EXPECT_TRUE(game::BossHealthbar::Instance) << "the HUD carries the boss bar";
  EXPECT_FALSE(game::BossHealthbar::Instance->Visible()) << "hidden before the fight";
  EXPECT_TRUE(boss->boss1AttackOrder);
  EXPECT_EQ(boss->boss1AttackOrder->BossTarget.get(), boss);
  EXPECT_GE(boss->boss1AttackOrder->attackOrders.size(), 4u);
  EXPECT_EQ(boss->flyPoints.size(), 3u);
  EXPECT_EQ(boss->disappearPoints.size(), 3u);
  EXPECT_TRUE(boss->bossIcon);
  EXPECT_TRUE(boss->whiteMaterial);
  for (auto* t : {&boss->Stone, &boss->SuperAttackBullet, &boss->fallingAttackBullet, &boss->spreadBullet,
                  &boss->TA_Tornado, &boss->BA_bullet, &boss->dieExplosionFX})
    EXPECT_TRUE(*t);
  auto* pool = game::SpawnSystemHelper::Instance.get();
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->Holds(*boss->spreadBullet)) << "the fan comes from the pool";
  EXPECT_FALSE(boss->isPlaying);
}

TEST_F(BossLevel, WalkingInLooksAtTheBossShutsTheDoorAndStartsTheFight) {
  HeroTo(30.0f);
  hero->transform().SetPosition({36.0f, 4.2f, 0.0f});
  // The look walks him to its spot, two units short of the start zone: his coin magnet's field
  // reaches into it from there, but the fight waits for the hero himself.
  ASSERT_TRUE(world.StepUntil([&] { return hero->transform().position().x >= 37.99f; }, 600));
  world.StepSeconds(2.0f);
  EXPECT_FALSE(boss->isPlaying) << "the magnet's field started the fight";
  Json walk = {
      {"frames", {{{"frame", 0}, {"down", {"RightArrow"}}}, {{"frame", 60}, {"up", {"RightArrow"}}}}}};
  Input::Get().PlayScript(InputScript::FromJson(walk, "walk on"));
  ASSERT_TRUE(world.StepUntil([&] { return boss->isPlaying; }, 900));
  EXPECT_TRUE(game::BossHealthbar::Instance->Visible());
  EXPECT_FLOAT_EQ(game::BossHealthbar::Instance->maxHealth, static_cast<float>(boss->MaxHealth()));
  SceneObject* gate = world.runtime().FindByName("Gate", true);
  ASSERT_NE(gate, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return gate && gate->activeSelf(); }, 900)) << "the door shuts";
  world.StepSeconds(1.5f);
  EXPECT_TRUE(boss->moving);
}

TEST_F(BossLevel, EverySpecialAttackRunsToItsEndOnTheShippedOgre) {
  ASSERT_NO_FATAL_FAILURE(FightWithoutRotation());
  for (Attacks a : {Attacks::Disappear, Attacks::ThrowStone, Attacks::SpeedAttack, Attacks::SuperAttack,
                    Attacks::FallingObjAttack, Attacks::FlyingAttack, Attacks::FlyingThrow,
                    Attacks::FlyingSpreadBullet, Attacks::TornadoAttack, Attacks::Boomerang}) {
    SCOPED_TRACE(static_cast<int>(a));
    bool over = false;
    boss->StartRoutine([](BOSS_1& b, Attacks at, bool& done) -> Routine {
      co_await game::Boss1AttackOrder::Run(b, at);
      done = true;
    }(*boss, a, over));
    EXPECT_TRUE(world.StepUntil([&] { return over; }, 60 * 15)) << "the animation sent its release";
    EXPECT_FALSE(boss->AnyAttackBusy());
    world.StepSeconds(0.5f);
  }
}

// A hit plays the ogre's flinch; it must not cut off a wind-up whose release frame the attack
// waits for, or the attack (and with it the whole rotation) would wait for good.
TEST_F(BossLevel, HitsDuringAWindUpLetTheAttackReleaseAndEnd) {
  ASSERT_NO_FATAL_FAILURE(FightWithoutRotation());
  struct Case {
    Attacks attack;
    bool released;  // the watch sees its stones or shots fly
  } cases[] = {{Attacks::TornadoAttack, false},
               {Attacks::Boomerang, false},
               {Attacks::ThrowStone, true},
               {Attacks::FlyingThrow, true},
               {Attacks::FlyingSpreadBullet, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(bossfight::AttackName(c.attack));
    bossfight::Watch watch;
    bool over = false, seen = false;
    boss->StartRoutine([](BOSS_1& b, Attacks at, bool& done) -> Routine {
      co_await game::Boss1AttackOrder::Run(b, at);
      done = true;
    }(*boss, c.attack, over));
    for (int frame = 0; frame < 60 * 15 && !over; ++frame) {
      if (frame % 8 == 0) boss->TakeDamage(1, vec2(0.0f), &hero->object(), vec3(0.0f));
      world.Step();
      for (const std::string& line : watch.Step())
        if (line == "boss attack: " + bossfight::AttackName(c.attack)) seen = true;
    }
    EXPECT_TRUE(over) << "the attack never ended";
    if (c.released) {
      EXPECT_TRUE(seen) << "nothing was released";
    }
    EXPECT_FALSE(boss->isDead);
    world.StepSeconds(0.5f);
  }
}

}  // namespace
