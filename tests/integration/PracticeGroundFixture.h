#pragma once
// The enemy practice ground ("Test -Enemies") loaded as the game loads it, with the hero in play
// and every sound captured: the ground the enemy prefab tests stand on.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameStart.h"
#include "core/GlobalValue.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "player/Player.h"

class PracticeGround : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace engine;
    game::RegisterAllTypes();
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Input::Get().Reset();
    sounds = std::make_unique<engine::testing::SoundCapture>();
    Time::SetTimeScale(1.0f);
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("Test -Enemies"));
    hero = FindFirst<game::Player>();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return hero->isPlaying(); }, 600));
  }
  void TearDown() override { engine::Input::Get().Reset(); }

  template <class T>
  T* Named(const char* name) {
    engine::SceneObject* o = engine::FindByName(name);
    return o ? o->Get<T>() : nullptr;
  }

  engine::testing::World world;
  std::unique_ptr<engine::testing::SoundCapture> sounds;
  game::Player* hero = nullptr;
};
