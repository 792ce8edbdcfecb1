#pragma once
// A stand-in hero for the camera tests (a box with a mover, turned by its horizontal scale), stand-in
// menus that count what the controls and the camera ask of them, and a level scene's basics.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHero.h"
#include "core/IMenuFlow.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Screen.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "player/Controller2D.h"

namespace controlstest {

class FakeHero : public engine::Component, public game::IHero {
 public:
  std::vector<bool> frozen;
  void Kill() override {}
  void RespawnAt(engine::vec2) override {}
  void GameFinish() override {}
  void StopMove() override {}
  void Frozen(bool on) { frozen.push_back(on); }
  static void DeclareMethods(engine::Methods<FakeHero>& m) { m("Frozen", &FakeHero::Frozen); }
};

class FakeMenus : public engine::Component, public game::IMenuFlow {
 public:
  int pauses = 0, restarts = 0;
  std::vector<bool> controller;
  void TurnGUI(bool) override {}
  bool IsGamePauseShown() const override { return false; }
  void OpenSaveMe(bool) override {}
  void GameOver() override {}
  void Gamefinish() override {}
  void Pause() override { ++pauses; }
  void RestartGame() override { ++restarts; }
  engine::SceneObject* Canvas() const override { return nullptr; }
  void TurnController(bool on) { controller.push_back(on); }
  static void DeclareMethods(engine::Methods<FakeMenus>& m) {
    m("TurnController", &FakeMenus::TurnController);
  }
};

class LevelTest : public ::testing::Test {
 protected:
  engine::testing::World world;

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    engine::Time::SetTimeScale(1.0f);
    engine::Audio::Get().UseRecording();
    engine::Physics::ResetSettings();
    engine::Screen::Reset();
    engine::Input::Get().Reset();
    engine::SceneManager::Get().Reset();
    world.runtime().ReplaceScene("Playing", 2);
  }
  void TearDown() override {
    engine::SceneManager::Get().Reset();  // a restart asked for by a test is not carried over
    engine::Input::Get().Reset();
    engine::Time::SetTimeScale(1.0f);
  }

  // A 1x2 box hero standing with its feet at `feet`, moved by a kinematic body so triggers see it.
  engine::SceneObject& Hero(engine::vec2 feet = {0, 0}) {
    engine::SceneObject& o = world.Create("Hero");
    o.transform().SetPosition({feet.x, feet.y + 1.0f, 0.0f});
    o.Add<engine::BoxCollider>().SetSize({1, 2});
    o.Add<engine::RigidBody>().SetBodyType(engine::RigidBodyType::Kinematic);
    o.Add<game::Controller2D>();
    o.Add<FakeHero>();
    return o;
  }
  game::GameManager& Flow(game::GameState state = game::GameState::Playing) {
    auto& gm = world.Create("GameManager").Add<game::GameManager>();
    gm.State = state;
    return gm;
  }
};

}  // namespace controlstest
