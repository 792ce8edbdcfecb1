#pragma once
// Stand-ins for the hero, the controls, the ads and the main menu's parts, and a level scene with
// the real flow, sound and menus built in code.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IAds.h"
#include "core/IControls.h"
#include "core/IHero.h"
#include "core/IHeroStatus.h"
#include "core/RemoteConfigManager.h"
#include "core/SoundManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/testing/World.h"
#include "ui/IRewardedVideo.h"
#include "ui/MenuManager.h"

namespace uitest {

class FakeHero : public engine::Component, public game::IHero, public game::IHeroStatus {
 public:
  int kills = 0, respawns = 0, godStarts = 0;
  int health = 100;
  bool god = false;
  void Kill() override { ++kills; }
  void RespawnAt(engine::vec2) override { ++respawns; }
  void GameFinish() override {}
  void StopMove() override {}
  int Health() const override { return health; }
  bool IsGodMode() const override { return god; }
  void InitGodmode() override {
    ++godStarts;
    god = true;
  }
};

class FakeControls : public engine::Component, public game::IControls {
 public:
  int stops = 0;
  void StopMove() override { ++stops; }
};

class FakeAds : public engine::Component, public game::IAds, public game::IRewardedVideo {
 public:
  bool videoReady = true;
  int videos = 0, counterResets = 0;
  std::vector<bool> banners;
  std::vector<game::GameState> normalAds;
  void ShowNormalAd(game::GameState s) override { normalAds.push_back(s); }
  void ShowBanner(bool show) override { banners.push_back(show); }
  void ResetCounter() override { ++counterResets; }
  float TimeWaitingNextWatch() const override { return 0.0f; }
  bool IsRewardedVideoAvailable() const override { return videoReady; }
  void ShowRewardedVideoForLifes() override { ++videos; }
  void ShowRewardedVideoForCoins(engine::Component*) override { ++videos; }
};

// The main menu's game-mode object, as far as the level's menus touch it.
class FakeGameMode : public engine::Component {
 public:
  bool isHomeMap = false;
  bool showPassLevelButton = false;
  static void DeclareFields(engine::Fields<FakeGameMode>& f) {
    f("isHomeMap", &FakeGameMode::isHomeMap);
    f("showPassLevelButton", &FakeGameMode::showPassLevelButton);
  }
};

// The coin shortage popup: stops time and marks a popup open.
class FakeNotEnoughCoins : public engine::Component {
 public:
  int shown = 0;
  static void DeclareMethods(engine::Methods<FakeNotEnoughCoins>& m) {
    m("ShowUp", &FakeNotEnoughCoins::ShowUp);
  }
  void ShowUp();
};

inline void FakeNotEnoughCoins::ShowUp() {
  ++shown;
  engine::Time::SetTimeScale(0.0f);
  if (auto* rc = game::RemoteConfigManager::Instance.get()) rc->isPopup = true;
}

inline void RegisterFakes() {
  engine::Types::Register<FakeGameMode>("GameMode");
  engine::Types::Register<FakeNotEnoughCoins>("NotEnoughCoins");
}

// Common set-up: an in-memory store, recorded sound, launch values, and the scene loads the menus
// ask for written down instead of done.
class UiTest : public ::testing::Test {
 protected:
  engine::testing::World world;
  std::vector<std::string> loads;

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    engine::Time::SetTimeScale(1.0f);
    engine::Audio::Get().UseRecording();
    RegisterFakes();
    world.runtime().ReplaceScene("Playing", 2);
    game::MenuManager::SetAsyncLoader([this](const std::string& name) {
      loads.push_back(name);
      return nullptr;
    });
  }
  void TearDown() override {
    game::MenuManager::SetAsyncLoader(nullptr);
    engine::Time::SetTimeScale(1.0f);
  }
};

}  // namespace uitest
