// The level scene as shipped, end to end, with a stand-in hero: the start banner, play after about
// two seconds, a death with a spare life, a death without one through the continue offer to game
// over, and a finish through the Next button into the next level.
#include <gtest/gtest.h>

#include "ShippedLevels.h"
#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHero.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "ui/MenuManager.h"
#include "ui/PanelKeyFocus.h"

namespace {

using game::GameManager;
using game::GameState;
using game::GlobalValue;
using game::MenuManager;

class StandInHero : public engine::Component, public game::IHero {
 public:
  int kills = 0, respawns = 0, finishes = 0;
  void Kill() override { ++kills; }
  void RespawnAt(engine::vec2 p) override {
    ++respawns;
    transform().SetPosition({p.x, p.y, 0.0f});
  }
  void GameFinish() override { ++finishes; }
  void StopMove() override {}
};

class LevelFlow : public ::testing::Test {
 protected:
  engine::testing::World world;
  StandInHero* hero = nullptr;

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Load();
    engine::ProjectSettings::Get().Apply();
    engine::Prefabs::Clear();
    engine::SceneManager::Get().Reset();
    // The stand-in lives across scene loads, as the picked hero would be found in each level.
    auto& h = world.Create("Hero");
    h.SetTag("Player");
    hero = &h.Add<StandInHero>();
    engine::KeepAcrossScenes(h);
  }
  void TearDown() override {
    engine::SceneManager::Get().Reset();
    engine::Prefabs::Clear();
  }

  void OpenLevel(int level) {
    GlobalValue::levelPlaying = level;
    ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("Playing"));
    world.Step();
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(MenuManager::Instance);
  }
  GameManager& gm() { return *GameManager::Instance; }
  MenuManager& menus() { return *MenuManager::Instance; }
  engine::Button* ButtonAt(const std::string& path) {
    engine::SceneObject* o = menus().Canvas() ? menus().Canvas()->Find(path) : nullptr;
    return o ? o->Get<engine::Button>() : nullptr;
  }
};

TEST_F(LevelFlow, BannerThenPlayDeathsContinueOfferAndGameOver) {
  GlobalValue::SetSaveLives(2);  // one spare life in the level
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  EXPECT_EQ(gm().State, GameState::Menu);
  ASSERT_TRUE(menus().Startmenu);
  EXPECT_TRUE(menus().Startmenu->activeInHierarchy());
  world.StepSeconds(1.2f);
  EXPECT_EQ(gm().State, GameState::Menu);
  ASSERT_TRUE(world.StepUntil([&] { return gm().State == GameState::Playing; }, 120));
  EXPECT_EQ(gm().gameLifes, 1);

  gm().GameOver(false);  // a spare life: back at the checkpoint
  world.StepSeconds(2.0f);
  EXPECT_EQ(hero->respawns, 1);
  EXPECT_EQ(gm().gameLifes, 0);
  EXPECT_EQ(gm().State, GameState::Playing);

  int attempt = GlobalValue::Attempt();
  gm().GameOver(false);  // none left: the continue offer, which runs out
  ASSERT_TRUE(world.StepUntil([&] { return menus().SaveMe->activeInHierarchy(); }, 120));
  ASSERT_TRUE(world.StepUntil([&] { return menus().Gameover->activeInHierarchy(); }, 60 * 12));
  EXPECT_EQ(gm().State, GameState::Dead);
  EXPECT_FALSE(menus().SaveMe->activeInHierarchy());
  EXPECT_EQ(GlobalValue::Attempt(), attempt + 1);
  gm().GameOver(false);  // absorbed
  world.Step(10);
  EXPECT_EQ(hero->respawns, 1);
}

// The next level is the next one built: the numbers between may still be coming.
TEST_F(LevelFlow, FinishThenNextOpensTheNextLevel) {
  const int nextLevel = shipped::NextLevel(1);
  ASSERT_GT(nextLevel, 1);
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  ASSERT_TRUE(world.StepUntil([&] { return gm().State == GameState::Playing; }, 240));
  gm().GameFinish(0);
  gm().GameFinish(0);  // once only
  ASSERT_TRUE(world.StepUntil([&] { return menus().GameFinish->activeInHierarchy(); }, 600));
  EXPECT_EQ(gm().State, GameState::Finish);
  EXPECT_EQ(hero->finishes, 1);
  world.StepSeconds(1.0f);
  engine::Button* next = ButtonAt("GameFinish/Panel/Buttons/Next");
  ASSERT_NE(next, nullptr);
  next->Press();
  EXPECT_EQ(GlobalValue::levelPlaying, nextLevel);
  EXPECT_EQ(GlobalValue::LevelHighest(), nextLevel);
  // The loading bar runs until the level scene opens again, with a new flow in the menu state.
  engine::SceneObject* oldFlow = &gm().object();
  ASSERT_TRUE(world.StepUntil(
      [&] { return GameManager::Instance && &GameManager::Instance->object() != oldFlow; }, 600));
  EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "Playing");
  EXPECT_EQ(GameManager::Instance->State, GameState::Menu);
}

// Every panel of the level answers the keys and the pad alone: a focused default button, the
// arrows move the focus visibly, Return, Space and A press, Escape and B go back.
TEST_F(LevelFlow, EveryPanelAnswersTheKeysAndThePadAlone) {
  auto tap = [&](engine::Key k) {
    engine::testing::SendKey(k, true);
    world.Step();
    engine::testing::SendKey(k, false);
    world.Step();
  };
  auto pad = [&](SDL_GameControllerButton b) {
    engine::Input::Get().HandleEvent(engine::testing::PadButtonEvent(0, b, true));
    world.Step();
    engine::Input::Get().HandleEvent(engine::testing::PadButtonEvent(0, b, false));
    world.Step();
  };
  auto focusName = [&]() -> std::string {
    game::PanelKeyFocus* top = game::PanelKeyFocus::Top();
    return top && top->focused() ? top->focused()->object().name() : std::string("-");
  };
  using engine::Key;
  GlobalValue::SetSaveLives(1);
  ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
  ASSERT_TRUE(world.StepUntil([&] { return gm().State == GameState::Playing; }, 240));

  // Pause: Resume has the focus; an arrow moves it, drawn larger; Escape resumes.
  tap(Key::Escape);
  ASSERT_TRUE(menus().GamePause->activeSelf());
  EXPECT_EQ(focusName(), "Resume");
  tap(Key::RightArrow);
  EXPECT_NE(focusName(), "Resume");
  engine::Button* moved = game::PanelKeyFocus::Top()->focused();
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(moved->isSelected());
  EXPECT_GT(moved->transform().localScale().x, 1.0f);
  tap(Key::Escape);
  EXPECT_FALSE(menus().GamePause->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(moved->transform().localScale().x, 1.0f);
  // Again, and Space presses the focused Resume.
  tap(Key::Escape);
  ASSERT_TRUE(menus().GamePause->activeSelf());
  tap(Key::Space);
  EXPECT_FALSE(menus().GamePause->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The continue offer: its coin button has the focus; the pause key pauses over it and back.
  gm().GameOver(false);
  ASSERT_TRUE(world.StepUntil([&] { return menus().SaveMe->activeInHierarchy(); }, 120));
  world.Step();
  EXPECT_EQ(focusName(), "Coin");
  tap(Key::Escape);
  ASSERT_TRUE(menus().GamePause->activeSelf());
  EXPECT_EQ(focusName(), "Resume");
  tap(Key::Escape);
  EXPECT_FALSE(menus().GamePause->activeSelf());
  EXPECT_TRUE(menus().SaveMe->activeInHierarchy());
  EXPECT_EQ(focusName(), "Coin");

  // Game over: Retry has the focus and Return restarts the level.
  ASSERT_TRUE(world.StepUntil([&] { return menus().Gameover->activeInHierarchy(); }, 60 * 12));
  world.Step();
  EXPECT_EQ(focusName(), "Retry");
  tap(Key::Escape);  // no pause over a game over
  EXPECT_FALSE(menus().GamePause->activeSelf());
  engine::SceneObject* oldFlow = &gm().object();
  tap(Key::Return);
  ASSERT_TRUE(world.StepUntil(
      [&] { return GameManager::Instance && &GameManager::Instance->object() != oldFlow; }, 600));
  world.Step();

  // Finish: once its buttons show, Next has the focus; the d-pad moves it, B goes home.
  ASSERT_TRUE(world.StepUntil([&] { return gm().State == GameState::Playing; }, 240));
  gm().GameFinish(0);
  ASSERT_TRUE(world.StepUntil([&] { return focusName() == "Next"; }, 600));
  EXPECT_TRUE(menus().GameFinish->activeInHierarchy());
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_NE(focusName(), "Next");
  pad(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(
      world.StepUntil([&] { return engine::SceneManager::Get().activeSceneName() == "MainMenu"; }, 600));
}

}  // namespace
