// The level scene file as shipped builds the level flow, the sound manager and the chosen level's
// content; a plain start opens the boot scene.
#include <gtest/gtest.h>

#include "FirstLaunch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "ShippedLevels.h"

#include "app/GameStart.h"
#include "core/CharacterHolder.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "core/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/SimpleProjectile.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/IStore.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/CameraFollow.h"
#include "player/CameraLimits.h"
#include "player/ControllerInput.h"
#include "player/MeleeAttack.h"
#include "player/Player.h"
#include "player/RangeAttack.h"
#include "ui/MenuManager.h"
#include "ui/Menu_GUI.h"
#include "ui/Menu_Gamefinish.h"

namespace {

// A first launch: nothing stored, fresh run values, every type and the project settings known.
class LevelScene : public ::testing::Test {
 protected:
  void SetUp() override { shipped::FirstLaunch(); }
  void TearDown() override {
    engine::Prefabs::Clear();
    // A start sets the desktop ad networks and store; later tests run without them.
    engine::AdNetworks::Set({});
    engine::Stores::Set(nullptr);
  }
  engine::testing::World world;
};

TEST_F(LevelScene, BuildsTheFlowAndTheChosenLevel) {
  game::GlobalValue::levelPlaying = 11;
  world.runtime().ReplaceScene("Playing", 2);
  engine::SceneBuild build("scenes/Playing.scene.json");
  ASSERT_TRUE(build.Open());
  build.Instantiate();
  for (auto& l : world.logs().Lines())
    if (l.level >= engine::log::Level::Warn) ADD_FAILURE() << l.text;
  using game::GameManager;
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->State, game::GameState::Menu);
  EXPECT_TRUE(
      GameManager::Instance->groundLayer.Contains(engine::ProjectSettings::Get().LayerIndex("Ground")));
  ASSERT_TRUE(game::LevelMapType::Instance);
  EXPECT_NE(engine::FindByName("level_11"), nullptr);
  EXPECT_EQ(engine::FindByName("Test Level Map"), nullptr);
  // The camera keeps inside this level's map, whatever the scene's camera said.
  ASSERT_TRUE(game::CameraFollow::Instance);
  auto* edges = engine::FindFirst<game::CameraLimits>();
  ASSERT_NE(edges, nullptr);
  EXPECT_GT(edges->right, 100.0f);  // the scene's own camera stops at 100
  EXPECT_FLOAT_EQ(game::CameraFollow::Instance->limitLeft, edges->left);
  EXPECT_FLOAT_EQ(game::CameraFollow::Instance->limitRight, edges->right);
  // The menus can hide the on-screen controls while the camera looks elsewhere.
  auto* menus = engine::FindFirst<game::MenuManager>();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->Controller.get(), engine::FindByName("Controller"));
  ASSERT_TRUE(game::SoundManager::Instance);
  world.Step();
  EXPECT_EQ(GameManager::Instance->soundManager.get(), game::SoundManager::Instance.get());
  EXPECT_EQ(GameManager::Instance->gameLifes, 2);
}

// Every named clip of the level scene is set to a sound file that loads: the music slots, the
// click, finish, game-over and level-start sounds, and the finish panel's scroll sounds.
TEST_F(LevelScene, EverySoundSlotOfTheLevelSceneHoldsAClip) {
  game::GlobalValue::levelPlaying = 1;
  world.runtime().ReplaceScene("Playing", 2);
  engine::SceneBuild build("scenes/Playing.scene.json");
  ASSERT_TRUE(build.Open());
  build.Instantiate();
  world.Step();
  // Level 1's signs each leave the designer's note on their first frame, as they should.
  for (auto& l : world.logs().Lines())
    if (l.level >= engine::log::Level::Warn && l.text != "Comment here for tips") ADD_FAILURE() << l.text;
  auto filled = [](const game::Clip& c, const char* slot) {
    EXPECT_TRUE(c && c->frameCount() > 0 && !c->assetPath.empty()) << slot << " has no sound";
  };
  game::SoundManager* s = game::SoundManager::Instance.get();
  ASSERT_NE(s, nullptr);
  const std::pair<const game::Clip*, const char*> slots[] = {
      {&s->beginSoundInMainMenu, "beginSoundInMainMenu"},
      {&s->musicsMenu, "musicsMenu"},
      {&s->musicWorldChoose, "musicWorldChoose"},
      {&s->musicLevelChoose, "musicLevelChoose"},
      {&s->musicsGame, "musicsGame"},
      {&s->musicFinishPanel, "musicFinishPanel"},
      {&s->soundPurchased, "soundPurchased"},
      {&s->soundUpgrade, "soundUpgrade"},
      {&s->soundNotEnoughCoin, "soundNotEnoughCoin"},
      {&s->soundClick, "soundClick"},
      {&s->soundGamefinish, "soundGamefinish"},
      {&s->soundGameover, "soundGameover"},
      {&s->soundCheckpoint, "soundCheckpoint"},
      {&s->soundTimeLess, "soundTimeLess"},
      {&s->soundTimeUp, "soundTimeUp"},
  };
  for (auto& [clip, name] : slots) filled(*clip, name);
  game::GameManager* gm = game::GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_FALSE(gm->backgroundMusics.empty());
  for (const game::Clip& c : gm->backgroundMusics) filled(c, "backgroundMusics");
  auto* finish = engine::FindFirst<game::Menu_Gamefinish>(true);
  ASSERT_NE(finish, nullptr);
  filled(finish->soundScroll1, "soundScroll1");
  filled(finish->soundScroll2, "soundScroll2");
  filled(finish->soundScroll3, "soundScroll3");
}

// Each world plays its own music: the forest, the desert and the ice each have their track.
TEST_F(LevelScene, EachWorldPlaysItsOwnMusic) {
  std::set<std::string> tracks;
  std::set<int> worlds;  // ten levels a world
  for (int n : shipped::Levels()) {
    worlds.insert((n - 1) / 10);
    SCOPED_TRACE(n);
    game::GlobalValue::levelPlaying = n;
    world.runtime().ReplaceScene("Playing", 2);
    engine::SceneBuild build("scenes/Playing.scene.json");
    ASSERT_TRUE(build.Open());
    build.Instantiate();
    world.Step();
    game::GameManager::Instance->StartGame();
    game::SoundManager* s = game::SoundManager::Instance.get();
    ASSERT_TRUE(s && s->musicsGame);
    EXPECT_EQ(s->musicAudio->clip, s->musicsGame);
    tracks.insert(s->musicsGame->assetPath);
  }
  EXPECT_EQ(tracks.size(), worlds.size()) << "one track a world";
  EXPECT_TRUE(tracks.contains("audio/music/forest.wav"));
}

// The character picked in the menus plays in the place of the hero the level brings, and is the
// only hero: the flow, the controls and the camera all follow it.
TEST_F(LevelScene, APickedCharacterReplacesTheLevelsHero) {
  engine::SettingsStore::Instance().SetInt("ChoosenCharacterInstanceID", 2);
  auto& holderObj = world.Create("CharacterHolder");
  auto& holder = holderObj.Add<game::CharacterHolder>();
  for (const char* name : {"player/Hero1", "player/Hero2", "player/Hero3"}) {
    engine::SceneObject* t = engine::Prefabs::Get(name);
    ASSERT_NE(t, nullptr) << name;
    holder.Characters.emplace_back(t);
  }
  holder.GetPickedCharacter();
  ASSERT_EQ(holder.CharacterPicked.get(), engine::Prefabs::Get("player/Hero2"));

  game::GlobalValue::levelPlaying = 1;
  engine::SceneBuild build("scenes/Playing.scene.json");
  ASSERT_TRUE(build.Open());
  build.Instantiate();
  world.Step(3);
  std::vector<game::Player*> heroes = engine::FindAll<game::Player>();
  ASSERT_EQ(heroes.size(), 1u);
  game::Player* hero = heroes[0];
  EXPECT_EQ(hero->object().Get<game::Player>()->moveSpeed,
            engine::Prefabs::Get("player/Hero2")->Get<game::Player>()->moveSpeed);
  // Where the level placed its hero, not at the origin.
  EXPECT_NEAR(hero->transform().position().x, 112.0f / 32.0f, 0.01f);
  EXPECT_GT(hero->transform().position().y, 1.0f);
  ASSERT_TRUE(game::GameManager::Instance);
  EXPECT_EQ(game::GameManager::Instance->PlayerAs<game::Player>(), hero);
  auto* controls = engine::FindFirst<game::ControllerInput>();
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->Player.get(), hero);
}

// The sword and the darts of every shipped hero reach enemy shots (to send them back or shoot
// them down), and the level's pool holds darts enough for triple darts at the fastest rate.
TEST_F(LevelScene, HeroWeaponsReachEnemyShotsAndThePoolHoldsEnoughDarts) {
  const int shots = engine::ProjectSettings::Get().LayerIndex("EnemyProjectile");
  ASSERT_GE(shots, 0);
  float fastest = 1e9f;
  for (const char* name : {"player/Hero1", "player/Hero2", "player/Hero3"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* hero = engine::Prefabs::Get(name);
    ASSERT_NE(hero, nullptr);
    auto* sword = hero->Get<game::MeleeAttack>();
    auto* darts = hero->Get<game::RangeAttack>();
    ASSERT_TRUE(sword && darts);
    EXPECT_TRUE(sword->CollisionMask.Contains(shots));
    for (auto* t : {darts->Projectile.get(), darts->ProjectilePower.get()}) {
      ASSERT_NE(t, nullptr);
      EXPECT_TRUE(t->Get<game::Projectile>()->LayerCollision.Contains(shots)) << t->name();
    }
    fastest = std::min(fastest, darts->fireRate);
  }
  game::GlobalValue::levelPlaying = 1;
  engine::SceneBuild build("scenes/Playing.scene.json");
  ASSERT_TRUE(build.Open());
  build.Instantiate();
  world.Step();
  auto* pool = game::SpawnSystemHelper::Instance.get();
  ASSERT_NE(pool, nullptr);
  for (auto [name, perThrow] : {std::pair{"combat/Dart", 3}, std::pair{"combat/PowerDart", 5}}) {
    engine::SceneObject* t = engine::Prefabs::Get(name);
    auto* dart = t->Get<game::SimpleProjectile>();
    ASSERT_NE(dart, nullptr);
    const int inFlight = static_cast<int>(std::ceil(dart->timeToLive / fastest)) * perThrow;
    EXPECT_GE(pool->CopyCount(*t), inFlight) << name;
  }
}

// The HUD tells the two kinds of lives apart: the heads on the left are this level's lives (grey
// once used), the counter of owned lives stands with the other stock on the right.
TEST_F(LevelScene, TheHudKeepsOwnedLivesApartFromThisLevelsLives) {
  engine::SceneObject* hudT = engine::Prefabs::Get("ui/HUD");
  ASSERT_NE(hudT, nullptr);
  engine::SceneObject& canvas = world.Create("Canvas");
  canvas.Add<engine::Canvas>();
  engine::SceneObject& hudObj = engine::Runtime::Get().Clone(*hudT, &canvas);
  world.Step();
  auto* hud = hudObj.Get<game::Menu_GUI>();
  ASSERT_TRUE(hud && hud->liveTxt);
  const float mid = engine::RectOf(canvas).center().x;
  EXPECT_GT(engine::RectOf(hud->liveTxt->object()).min.x, mid);
  for (auto& icon : hud->lifes) {
    ASSERT_TRUE(icon);
    EXPECT_LT(engine::RectOf(icon->object()).max.x, mid);
  }
  EXPECT_NE(hudObj.Find("LivesIcon"), nullptr);
}

TEST_F(LevelScene, APlainStartOpensTheBootSceneALevelStartHasTheServicesAndAMissingLevelIsRefused) {
  engine::AppOptions options;
  options.eventsFile = ::testing::TempDir() + "/level_scene_events.jsonl";
  ASSERT_TRUE(game::StartFirstScene(options));
  EXPECT_EQ(engine::Runtime::Get().activeScene().name, "Boot");
  EXPECT_EQ(engine::Runtime::Get().activeScene().buildIndex, 0);

  // Straight into a level: the services the boot would have kept are there.
  world.runtime().Reset();
  engine::Prefabs::Clear();
  options.level = 11;
  ASSERT_TRUE(game::StartFirstScene(options));
  EXPECT_EQ(engine::Runtime::Get().activeScene().name, "Playing");
  EXPECT_EQ(game::GlobalValue::levelPlaying, 11);
  EXPECT_NE(engine::FindByName("level_11"), nullptr);
  for (const char* service : {"RemoteConfigManager", "AnalyticsEvents", "GameMode"})
    EXPECT_NE(engine::FindByName(service), nullptr) << service;

  options.level = 99;
  world.logs().Clear();
  EXPECT_FALSE(game::StartFirstScene(options));
  // The line names the levels there are, the shipped ones among them, one by one or as runs
  // ("1–5").
  const std::string line = game::NoSuchLevelMessage(99);
  EXPECT_EQ(world.logs().Count(line), 1);
  std::set<int> named;
  const std::string dash = "\u2013";
  bool run = false;
  int last = 0;
  for (size_t i = line.find("levels"); i < line.size();) {
    if (std::isdigit(static_cast<unsigned char>(line[i]))) {
      size_t j = i;
      while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
      const int n = std::stoi(line.substr(i, j - i));
      for (int k = run ? last + 1 : n; k <= n; ++k) named.insert(k);
      last = n;
      run = false;
      i = j;
    } else if (line.compare(i, dash.size(), dash) == 0) {
      run = true;
      i += dash.size();
    } else {
      ++i;
    }
  }
  for (int n : shipped::Levels()) EXPECT_TRUE(named.contains(n)) << n << " is not named in: " << line;
  EXPECT_FALSE(world.logs().Contains("LevelMap/"));  // no resource path for the player
  EXPECT_EQ(game::GlobalValue::levelPlaying, 11);
}

// A level scene that is no scene: the run ends, and its last line says that the game stopped
// and which file stopped it.
TEST_F(LevelScene, AGarbageLevelSceneEndsWithALineSayingTheGameStopped) {
  const std::string file = ::testing::TempDir() + "/garbage_Playing.scene.json";
  {
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("\x01\x02 this was a level scene once {{{", f);
    std::fclose(f);
  }
  engine::ProjectSettings& project = engine::ProjectSettings::Get();
  const engine::ProjectSettings saved = project;
  for (auto& e : project.scenes)
    if (e.name == "Playing") e.file = file;
  engine::AppOptions options;
  options.eventsFile = ::testing::TempDir() + "/level_scene_events.jsonl";
  options.level = 1;
  world.logs().Clear();
  EXPECT_FALSE(game::StartFirstScene(options));
  project = saved;
  std::remove(file.c_str());
  auto lines = world.logs().Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().text.find("the game stopped"), std::string::npos) << lines.back().text;
  EXPECT_NE(lines.back().text.find("garbage_Playing.scene.json"), std::string::npos) << lines.back().text;
  EXPECT_EQ(world.logs().Count("the game stopped"), 1);
}

}  // namespace
