// The hero on its practice ground (scene "Test Movement"), driven by keys only, as a player at a
// keyboard would: a dodge, the run over the hill, a double jump over the pit, the checkpoint, a
// one-way platform and the drop through it, and a climb up the wall-jump shaft.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "player/Controller2D.h"
#include "player/Player.h"

using namespace engine;

namespace {

class PracticeGround : public ::testing::Test {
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
    ASSERT_TRUE(world.StepUntil([&] { return hero->isPlaying(); }, 600));
  }
  void TearDown() override { Input::Get().Reset(); }

  vec3 Pos() const { return hero->transform().position(); }
  bool Grounded() const { return hero->isGrounded(); }
  void Key(engine::Key k, bool down) {
    engine::testing::SendKey(k, down);
    world.Step();
  }
  void Tap(engine::Key k) {
    Key(k, true);
    Key(k, false);
  }
  bool Until(const std::function<bool()>& f, int frames = 600) { return world.StepUntil(f, frames); }

  engine::testing::World world;
  game::Player* hero = nullptr;
};

TEST_F(PracticeGround, RunJumpDodgeDropAndClimb) {
  auto* gm = game::GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(Until([&] { return Grounded(); }));
  EXPECT_NEAR(Pos().y, 3.0f, 0.05f);

  // A dodge from a stand goes the way the hero faces, level with the ground.
  float x0 = Pos().x;
  Tap(Key::LeftShift);
  EXPECT_TRUE(hero->isDogging());
  ASSERT_TRUE(Until([&] { return !hero->isDogging(); }, 60));
  EXPECT_GT(Pos().x, x0 + 4.0f);
  EXPECT_NEAR(Pos().y, 3.0f, 0.05f);

  // Up the slope onto the plateau and down again.
  Key(Key::RightArrow, true);
  ASSERT_TRUE(Until([&] { return Pos().x > 23.0f; }));
  EXPECT_TRUE(Grounded());
  EXPECT_NEAR(Pos().y, 7.0f, 0.1f);
  ASSERT_TRUE(Until([&] { return Pos().x > 33.5f; }));
  EXPECT_NEAR(Pos().y, 3.0f, 0.1f);

  // Over the pit with a jump and a double jump; the checkpoint on the far side is stored.
  Key(Key::Space, true);
  ASSERT_TRUE(Until([&] { return hero->velocity.y < 0.0f; }, 60));
  Key(Key::Space, false);
  Key(Key::Space, true);
  EXPECT_GT(hero->velocity.y, 0.0f);  // the air jump lifted the hero
  Key(Key::Space, false);
  ASSERT_TRUE(Until([&] { return Grounded(); }, 120));
  EXPECT_GT(Pos().x, 37.0f);  // past the pit
  EXPECT_NEAR(Pos().y, 3.0f, 0.05f);
  ASSERT_TRUE(Until([&] { return gm->currentCheckpoint.x > 39.0f; }, 60));
  EXPECT_NEAR(gm->currentCheckpoint.y, 3.0f, 0.05f);

  // Onto the low one-way platform, then down through it.
  ASSERT_TRUE(Until([&] { return Pos().x > 40.5f; }));
  Key(Key::Space, true);
  Key(Key::RightArrow, false);
  world.Step(20);  // a full jump
  Key(Key::Space, false);
  ASSERT_TRUE(Until([&] { return Grounded() && hero->velocity.y == 0.0f && Pos().y > 4.5f; }, 120));
  EXPECT_NEAR(Pos().y, 5.0f, 0.05f);
  world.Step(5);
  EXPECT_NEAR(Pos().y, 5.0f, 0.05f);
  Key(Key::DownArrow, true);
  Key(Key::DownArrow, false);
  ASSERT_TRUE(Until([&] { return Grounded() && Pos().y < 3.5f; }, 120));
  EXPECT_NEAR(Pos().y, 3.0f, 0.05f);

  // Into the shaft and up it: each time the hero slides on a wall it leaps off towards the other.
  Key(Key::RightArrow, true);
  ASSERT_TRUE(Until([&] { return hero->controller->collisions.right && Pos().x > 58.0f; }, 900));
  Key(Key::Space, true);
  world.Step(20);
  Key(Key::Space, false);
  engine::Key toward = Key::RightArrow;
  int wallJumps = 0;
  float top = Pos().y;
  for (int i = 0; i < 900 && wallJumps < 12 && !(Grounded() && Pos().y > 15.0f); ++i) {
    world.Step();
    top = std::max(top, Pos().y);
    if (!hero->wallSliding) continue;
    engine::Key away = toward == Key::RightArrow ? Key::LeftArrow : Key::RightArrow;
    engine::testing::SendKey(toward, false);
    engine::testing::SendKey(away, true);
    world.Step();
    Key(Key::Space, true);
    world.Step(8);
    Key(Key::Space, false);
    toward = away;
    ++wallJumps;
  }
  EXPECT_GE(wallJumps, 2);
  EXPECT_GT(top, 9.0f);
}

}  // namespace

TEST_F(PracticeGround, TheSpringThrowsTheHeroOntoTheHighStep) {
  // Dropped onto the spring in front of the step, the hero is thrown higher than any jump and,
  // running right, lands on top of the step.
  hero->transform().SetPosition({67.5f, 5.0f, 0.0f});
  float fastest = 0.0f;
  ASSERT_TRUE(Until(
      [&] {
        fastest = std::max(fastest, hero->velocity.y);
        return fastest > hero->maxJumpVelocity;
      },
      120));
  Key(Key::RightArrow, true);
  ASSERT_TRUE(Until([&] { return Grounded() && Pos().y > 5.5f; }, 300));
  EXPECT_NEAR(Pos().y, 6.0f, 0.05f);
  EXPECT_GT(Pos().x + 0.3f, 70.0f);  // the body is over the step, which begins at x 70
}
