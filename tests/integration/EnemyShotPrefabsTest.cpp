// The shipped enemy shots against the shipped hero on the practice ground: the pathed shooter's
// shots fly to their point and vanish there, hurt the hero they meet and can be shot down with a
// dart for points; a falling row drops its bullets, which hurt the hero below and burst on the
// ground.
#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "enemies/FallingProjectileBulletBullet.h"
#include "enemies/PathedProjectile.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "player/Player.h"

using namespace engine;

namespace {

class EnemyShots : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Input::Get().Reset();
    Audio::Get().UseRecording();
    Time::SetTimeScale(1.0f);
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("Test Movement"));
    hero = FindFirst<game::Player>();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return hero->isPlaying() && hero->isGrounded(); }, 600));
    gm = game::GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
  }
  void TearDown() override { Input::Get().Reset(); }

  SceneObject& Place(const char* prefab, vec3 at) {
    SceneObject* t = Prefabs::Get(prefab);
    EXPECT_NE(t, nullptr) << prefab;
    return Runtime::Get().Clone(*t, at, quat(1, 0, 0, 0));
  }
  vec3 HeroAt() const { return hero->transform().position(); }
  size_t Count(auto* tag) const {
    using T = std::remove_pointer_t<decltype(tag)>;
    size_t n = 0;
    for (T* c : FindAll<T>())
      if (!c->IsDestroyed()) ++n;
    return n;
  }

  engine::testing::World world;
  game::Player* hero = nullptr;
  game::GameManager* gm = nullptr;
};

TEST_F(EnemyShots, PathedShotsFlyToTheirPointHurtTheHeroAndFallToADart) {
  const vec3 h = HeroAt();
  game::PathedProjectile* shotTag = nullptr;
  // Far above the hero first: the shot flies its whole way and vanishes at its point.
  SceneObject& high = Place("combat/PathedShooter", h + vec3(8.0f, 6.0f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return Count(shotTag) == 1; }, 200));
  game::PathedProjectile* shot = FindFirst<game::PathedProjectile>();
  Ref<SceneObject> flying(&shot->object());
  world.StepSeconds(1.0f);
  ASSERT_TRUE(flying);
  EXPECT_NEAR(flying->transform().position().x, h.x + 8.0f - 4.0f, 0.3f);  // 4 units a second
  EXPECT_TRUE(world.StepUntil([&] { return !flying; }, 90));               // at its point after 2 s
  high.SetActive(false);
  Destroy(high);
  world.Step();
  for (game::PathedProjectile* p : FindAll<game::PathedProjectile>()) Destroy(p->object());
  world.Step();

  // In the hero's way: it hurts the hero once and is gone.
  const int full = hero->Health();
  Place("combat/PathedShooter", h + vec3(8.0f, 0.6f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return Count(shotTag) == 1; }, 200));
  Ref<SceneObject> second(&FindFirst<game::PathedProjectile>()->object());
  ASSERT_TRUE(world.StepUntil([&] { return !second; }, 200));
  EXPECT_EQ(hero->Health(), full - 25);
  EXPECT_LT(HeroAt().x, h.x + 1.0f);

  // The next one meets a dart on its way: shot down, for points, and the hero is not hurt again.
  game::GlobalValue::SetBullets(5);
  ASSERT_TRUE(world.StepUntil([&] { return Count(shotTag) == 1; }, 200));
  Ref<SceneObject> third(&FindFirst<game::PathedProjectile>()->object());
  world.StepSeconds(0.3f);
  const int points = gm->Point;
  const int health = hero->Health();
  if (!hero->isFacingRight) hero->Flip();
  SendNamed(hero->object(), "RangeAttack", false);
  ASSERT_TRUE(world.StepUntil([&] { return !third; }, 120));
  EXPECT_EQ(gm->Point, points + 10);
  EXPECT_EQ(hero->Health(), health);
}

TEST_F(EnemyShots, AFallingRowHurtsTheHeroBelowAndBurstsOnTheGround) {
  const vec3 h = HeroAt();
  const int full = hero->Health();
  const int lives = gm->gameLifes;
  game::FallingProjectileBulletBullet* bulletTag = nullptr;
  // Four bullets 1.5 apart, centred on the row: the second one falls on the hero.
  Place("combat/FallingRow", h + vec3(0.75f, 6.0f, 0.0f));
  world.Step();
  EXPECT_EQ(Count(bulletTag), 4u);
  world.StepSeconds(0.9f);
  EXPECT_EQ(Count(bulletTag), 4u);  // they wait a second before they fall
  ASSERT_TRUE(world.StepUntil([&] { return Count(bulletTag) == 0; }, 120));
  // 100 damage: the hero's health, or a life when that was all of it.
  EXPECT_TRUE(hero->Health() == full - 100 || gm->gameLifes == lives - 1)
      << hero->Health() << " health, " << gm->gameLifes << " spare lives";
}

}  // namespace
