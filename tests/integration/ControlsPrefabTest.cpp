// The shipped control sets: every on-screen button of the platform set reaches the hero through
// its data wiring, and a runner level shows the runner set with its own dart counter.
#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "player/Controller2D.h"
#include "player/ControllerInput.h"
#include "player/Player.h"

using namespace engine;

namespace {

// Clones the shipped controls prefab into a small world made by hand, presses its buttons by
// pointer events at their screen centres and reads the outcome from the hero's fields. Each test
// calls Build first, since hero, gm and ctl are null until then. Touch then sends one press or
// release and runs one frame, so the checks after it see the hero's state right after that frame.
class ControlSets : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    ProjectSettings::Get().Apply();
    Input::Get().Reset();
    SceneManager::Get().Reset();
    Audio::Get().UseRecording();
    Time::SetTimeScale(1.0f);
    world.runtime().ReplaceScene("Playing", 2);
  }
  void TearDown() override { Input::Get().Reset(); }

  // The level's control scheme is set before the controls are cloned, and the state and the hero's
  // playing flag only after the opening frames. The objects belong to the world; the fixture keeps
  // plain pointers to them.
  void Build(game::CONTROLLER scheme) {
    world.Create("Level").Add<game::LevelMapType>().controllerType = scheme;
    auto& h = world.Create("Hero");
    // Nothing is built under him, so he hangs in the air and his jumps have to come from the jump
    // count.
    h.transform().SetPosition({0, 50, 0});
    h.Add<BoxCollider>().SetSize({1, 2});
    h.Add<game::Controller2D>();
    hero = &h.Add<game::Player>();
    hero->numberOfJumpMax = 2;
    gm = &world.Create("GameManager").Add<game::GameManager>();
    SceneObject* controls = Prefabs::Get("ui/Controller");
    ASSERT_NE(controls, nullptr);
    ctl = Runtime::Get().Clone(*controls).Get<game::ControllerInput>();
    ASSERT_NE(ctl, nullptr);
    world.Step();
    // A touch screen in use (a finger away from every button): the buttons show.
    Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.02f));
    // The press and the release each get a frame of their own, so the finger is seen down before
    // it is lifted.
    world.Step();
    Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERUP, 9, 0.5f, 0.02f));
    world.Step();
    gm->State = game::GameState::Playing;
    hero->SetisPlaying(true);
    EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  }
  // A path that finds no button records a failure and gives (0, 0), so the test runs on without
  // touching a null pointer.
  vec2 At(const char* path) {
    SceneObject* b = ctl->object().Find(path);
    EXPECT_NE(b, nullptr) << path;
    auto* rt = b ? b->Get<RectTransform>() : nullptr;
    return rt ? rt->screenRect().center() : vec2(0.0f);
  }
  void Touch(const char* path, bool down) {
    UiSystem::PushPointer({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 2, At(path), true});
    world.Step();
  }

  // Declared before ui, so the world is built first and outlives it.
  engine::testing::World world;
  UiSystem ui;
  game::Player* hero = nullptr;
  game::GameManager* gm = nullptr;
  game::ControllerInput* ctl = nullptr;
};

TEST_F(ControlSets, EveryPlatformButtonReachesTheHero) {
  Build(game::CONTROLLER::PLATFORM);
  EXPECT_TRUE(ctl->PLATFORM->activeSelf());
  EXPECT_FALSE(ctl->RUNNER->activeSelf());

  struct Case {
    const char* button;
    vec2 input;
  } const moves[] = {{"PLATFORM/Left", {-1, 0}}, {"PLATFORM/Right", {1, 0}}, {"PLATFORM/Down", {0, -1}}};
  for (const Case& c : moves) {
    SCOPED_TRACE(c.button);
    Touch(c.button, true);
    // Left gives (-1, 0) while held; the release must bring it back to (0, 0), or the next button
    // would start from a leftover direction.
    EXPECT_EQ(hero->input, c.input);
    Touch(c.button, false);
    EXPECT_EQ(hero->input, vec2(0, 0));
  }

  // Clears the speed left from the earlier frames, so a positive one after the press can only be
  // the jump's.
  hero->velocity = vec3(0.0f);
  hero->numberOfJumpLeft = 2;
  Touch("PLATFORM/Jump", true);
  EXPECT_GT(hero->velocity.y, 0.0f);
  // Far above the short jump's speed, so the cut shows: without it the release would leave nearly
  // 100.
  hero->velocity.y = 100.0f;
  Touch("PLATFORM/Jump", false);
  // Cut to the short jump's speed, less one frame of gravity.
  EXPECT_NEAR(hero->velocity.y, hero->minJumpVelocity + hero->gravity * world.kFrame, 1e-3f);

  Touch("PLATFORM/Dart", true);
  EXPECT_TRUE(hero->isHoldNormalBullet);
  Touch("PLATFORM/Dart", false);
  EXPECT_FALSE(hero->isHoldNormalBullet);

  Touch("PLATFORM/Dash", true);
  Touch("PLATFORM/Dash", false);
  // Checked after the release: the dash runs on without the button being held.
  EXPECT_TRUE(hero->isDogging());
}

TEST_F(ControlSets, ARunnerLevelShowsTheRunnerSetWithItsOwnCounter) {
  // Set after SetUp's reset of the run values and before the controls exist, so the 4 read below
  // is this one.
  game::GlobalValue::SetpowerBullet(4);
  Build(game::CONTROLLER::RUNNER);
  EXPECT_FALSE(ctl->PLATFORM->activeSelf());
  EXPECT_TRUE(ctl->RUNNER->activeSelf());
  world.Step();
  ASSERT_NE(ctl->powerAmount.get(), nullptr);
  // Two levels up from the text is the runner set's root, which proves the counter is not the
  // platform set's.
  EXPECT_EQ(ctl->powerAmount->object().parent()->parent(), ctl->RUNNER.get());
  EXPECT_EQ(ctl->powerAmount->text, "4");
  hero->velocity = vec3(0.0f);
  hero->numberOfJumpLeft = 2;
  Touch("RUNNER/Jump", true);
  EXPECT_GT(hero->velocity.y, 0.0f);
}

}  // namespace
