// The shipped menu and HUD prefabs, loaded as a level scene loads them and drawn offscreen at the
// reference size: they load without a complaint, their buttons reach the menu manager, the HUD's
// parts do not lie on one another, and each panel draws. With SB_SCREENS_DIR set, the pictures
// are written there (docs/screens holds the ones of the current look).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/Registration.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHero.h"
#include "core/IHeroStatus.h"
#include "core/LevelManager.h"
#include "core/SoundManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/AssetLoaders.h"
#include "engine/data/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/SimulatedAdPanel.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/AdsManager.h"
#include "ui/MenuManager.h"
#include "ui/Menu_AskSaveMe.h"
#include "ui/Menu_GUI.h"
#include "ui/NotEnoughCoins.h"

namespace {

// A small level is built anew for each test: a hero that answers with fixed values, a camera,
// sound, a clone of the ui/LevelMenus prefab and a game manager, with a headless renderer and a
// loader that notes scene names instead of loading them. The tests press buttons found by path
// under root or call the game manager, then step until the awaited state or panel appears. ToPlay
// brings the level past its start banner and comes before anything that needs a running game. Type
// registration happens once for the suite and must precede the first prefab, while settings and
// templates start fresh each time.
class StandInHero : public engine::Component, public game::IHero, public game::IHeroStatus {
 public:
  void Kill() override {}
  void RespawnAt(engine::vec2) override {}
  void GameFinish() override {}
  void StopMove() override {}
  int Health() const override { return 70; }
  bool IsGodMode() const override { return false; }
  void InitGodmode() override {}
};

// The world is declared first and so destroyed last, after the interface system and the renderer.
// The plain pointers below it refer to objects the world holds and are good for one test.
class MenuScreens : public ::testing::Test {
 protected:
  engine::testing::World world;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::UiSystem> ui;
  game::MenuManager* menu = nullptr;
  game::GameManager* gm = nullptr;
  engine::SceneObject* root = nullptr;
  std::vector<std::string> loads;

  static void SetUpTestSuite() {
    RegisterCoreTypes();
    RegisterFlowTypes();
    RegisterRenderTypes();
    RegisterMediaTypes();
    RegisterUiTypes();
    RegisterShopTypes();
    RegisterServiceTypes();
    RegisterStoryTypes();
  }
  // The cached pictures go before the textures they use do.
  static void TearDownTestSuite() {
    engine::Prefabs::Clear();
    engine::AssetLoaders::ClearCache();
    engine::Sprite::ClearCache();
    engine::Texture::ClearCache();
    engine::Font::Shutdown();
  }

  void SetUp() override {
    engine::Prefabs::Clear();  // the last test's templates went with its world
    // Settings live in memory here, so a test neither reads nor changes saved progress on disk.
    // This comes before the values below are stored.
    engine::SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    // The time scale is global; a test that ended while paused would otherwise leave this one
    // frozen.
    engine::Time::SetTimeScale(1.0f);
    engine::Audio::Get().UseRecording();
    // The loader records the name and returns null, so no scene change follows and the menus stay
    // alive to be checked after a button asked for a load.
    game::MenuManager::SetAsyncLoader([this](const std::string& n) {
      loads.push_back(n);
      return nullptr;
    });
    renderer = engine::Renderer::CreateHeadless(1280, 720);
    ASSERT_TRUE(renderer);
    ui = std::make_unique<engine::UiSystem>();
    world.runtime().ReplaceScene("Playing", 2);

    // These values are set before the menus and the game manager exist, so their first frame
    // already shows them. Level 2 is also the starting point for the next level test.
    game::GlobalValue::levelPlaying = 2;
    game::GlobalValue::SetSavedCoins(250.0f);
    game::GlobalValue::SetBullets(4);
    game::GlobalValue::SetstoreGod(2);
    auto& cam = world.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Add<engine::Camera>();
    world.Create("Hero").Add<StandInHero>();
    world.Create("Sound").Add<game::SoundManager>();
    engine::SceneObject* tmpl = engine::Prefabs::Get("ui/LevelMenus");
    ASSERT_NE(tmpl, nullptr);
    // The template stays untouched; the tests press buttons and hide panels on a copy of it.
    root = &world.runtime().Clone(*tmpl);
    menu = root->Get<game::MenuManager>();
    ASSERT_NE(menu, nullptr);
    // The manager is added last, so the hero, the sound and the menus are there for whatever it
    // looks up when it starts.
    gm = &world.Create("GameManager").Add<game::GameManager>();
    world.Step();
  }
  void TearDown() override {
    // The loader holds a pointer to this test object, so it must not stay installed after the
    // object is gone.
    game::MenuManager::SetAsyncLoader(nullptr);
    engine::Time::SetTimeScale(1.0f);
  }

  // Draws the frame and, when asked for, keeps it under `name`.
  void Shoot(const std::string& name) {
    world.Step();
    renderer->DrawFrame();
    SDL_Surface* s = renderer->ReadPixels();
    ASSERT_NE(s, nullptr);
    // Something of the interface is drawn over the sky colour of the camera.
    int lit = 0;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; y += 8)
      for (int x = 0; x < s->w; x += 8) {
        // Rows are reached through the pitch, since a surface row may be longer than its pixels.
        // The reading takes four bytes a pixel with red, green and blue first.
        uint8_t* p = px + y * s->pitch + x * 4;
        if (p[0] != 110 || p[1] != 170 || p[2] != 220) ++lit;
      }
    // The surface is the caller's to free, and it is no longer needed once the samples are
    // counted.
    SDL_FreeSurface(s);
    EXPECT_GT(lit, 50) << name;
    if (const char* dir = std::getenv("SB_SCREENS_DIR")) {
      EXPECT_TRUE(renderer->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
    }
  }
  void ToPlay() {
    // Up to 200 frames, a little over three seconds at 60 a second, are allowed for the start to
    // finish.
    ASSERT_TRUE(world.StepUntil([&] { return gm->State == game::GameState::Playing; }, 200));
  }
  // Gives null both for a missing object and for one that has no button.
  engine::Button* ButtonAt(const char* path) {
    engine::SceneObject* o = root->Find(path);
    return o ? o->Get<engine::Button>() : nullptr;
  }
};

TEST_F(MenuScreens, PrefabsLoadWithoutAComplaint) {
  EXPECT_EQ(world.logs().CountAtLeast(engine::log::Level::Warn), 0);
  // The count alone would not say what went wrong, so the text of each warning is reported too.
  for (const auto& l : world.logs().Lines())
    if (l.level >= engine::log::Level::Warn) ADD_FAILURE() << l.text;
  // These references are filled in from the prefab's data, so a renamed or missing object would
  // show up here as an empty one.
  EXPECT_TRUE(menu->GUI && menu->GamePause && menu->SaveMe && menu->Gameover && menu->GameFinish &&
              menu->Loading && menu->Startmenu && menu->slider && menu->progressText && menu->soundImage);
}

TEST_F(MenuScreens, ButtonsReachTheMenuManager) {
  ToPlay();
  ASSERT_NE(ButtonAt("HUD/Pause"), nullptr);
  // Press runs the button's handler directly, so it also works while the pause holds game time at
  // zero.
  ButtonAt("HUD/Pause")->Press();
  EXPECT_TRUE(menu->IsGamePauseShown());
  ButtonAt("GamePause/Panel/Music")->Press();
  EXPECT_FALSE(game::GlobalValue::isMusic);
  ButtonAt("GamePause/Panel/Resume")->Press();
  EXPECT_FALSE(menu->IsGamePauseShown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The home button lies on the pause panel, so the game is paused again first. Leaving must set
  // the time scale back, as it would otherwise carry over into the main menu.
  ButtonAt("HUD/Pause")->Press();
  ButtonAt("GamePause/Panel/Home")->Press();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], "MainMenu");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MenuScreens, DeathContinueByCoinsThenFinishAndNextLevelThroughTheButtons) {
  ToPlay();
  game::GlobalValue::SetLevelHighest(2);
  game::GlobalValue::SetSaveLives(1);
  gm->gameLifes = 0;
  game::GlobalValue::SetSavedCoins(500.0f);
  // With false the death leads to the continue offer. The retry test passes true and reaches the
  // game over panel without answering an offer.
  gm->GameOver(false);
  ASSERT_TRUE(world.StepUntil([&] { return menu->SaveMe->activeSelf(); }, 120));
  ButtonAt("SaveMe/Panel/Coin")->Press();
  EXPECT_LT(game::GlobalValue::SavedCoins(), 500.0f);
  EXPECT_FALSE(menu->SaveMe->activeSelf());
  // The coins go and the offer hides at the press, but the return to play takes a moment, which
  // this wait covers.
  world.StepSeconds(1.6f);
  EXPECT_EQ(gm->State, game::GameState::Playing);
  EXPECT_TRUE(menu->GUI->activeSelf());

  gm->GameFinish(0);
  ASSERT_TRUE(world.StepUntil([&] { return menu->GameFinish->activeSelf(); }, 300));
  world.StepSeconds(1.0f);
  ButtonAt("GameFinish/Panel/Buttons/Next")->Press();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], "Playing");
  // On to the next level built after level 2, open now.
  const int next = game::LevelManager::NextLevelAfter(2);
  ASSERT_GT(next, 2);
  EXPECT_EQ(game::GlobalValue::levelPlaying, next);
  EXPECT_EQ(game::GlobalValue::LevelHighest(), next);
  // The recording loader never completes a load, so the loading panel must still be up.
  EXPECT_TRUE(menu->Loading->activeSelf());
}

TEST_F(MenuScreens, GameOverRetryReloadsTheLevel) {
  ToPlay();
  game::GlobalValue::SetSaveLives(1);
  gm->gameLifes = 0;
  gm->GameOver(true);
  ASSERT_TRUE(world.StepUntil([&] { return menu->Gameover->activeSelf(); }, 200));
  ButtonAt("Gameover/Panel/Retry")->Press();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], "Playing");
}

TEST_F(MenuScreens, PartsOfAPanelDoNotLieOnOneAnother) {
  ToPlay();
  // Buttons that come and go are checked where they stand when shown.
  root->Find("GameFinish/Panel/SkipVideo")->SetActive(true);
  for (const char* path : {"HUD", "GamePause/Panel", "SaveMe/Panel", "Gameover/Panel", "GameFinish/Panel",
                           "NotEnoughCoins/Panel/Box"}) {
    SCOPED_TRACE(path);
    engine::SceneObject* panel = root->Find(path);
    ASSERT_NE(panel, nullptr);
    std::vector<std::pair<std::string, engine::UiRect>> parts;
    // The part's own flag is used because a panel such as GamePause is hidden at this point, and
    // its parts would all count as inactive in the hierarchy. Parts switched off themselves are
    // left out.
    for (engine::Transform* c : panel->transform().children())
      if (c->object().activeSelf()) parts.emplace_back(c->object().name(), engine::RectOf(c->object()));
    // A panel with too few parts would pass the overlap check without proving anything.
    ASSERT_GT(parts.size(), 3u);
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const auto &a = parts[i].second, &b = parts[j].second;
        // Two rectangles are apart when one ends before the other begins on either axis. Touching
        // is allowed: one ending at x 100 beside one starting at 100 counts as apart.
        bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
        EXPECT_TRUE(apart) << parts[i].first << " and " << parts[j].first;
      }
  }
}

// One run is carried through all the pictures in the order a player could meet them, so each part
// has to take down its panel before the next one is drawn.
TEST_F(MenuScreens, EveryPanelDraws) {
  Shoot("start_banner");
  ToPlay();
  gm->Point = 420;
  if (auto* hud = game::Menu_GUI::Instance.get()) hud->ScrollCollectAnim(1, true);
  world.StepSeconds(0.5f);
  Shoot("hud");

  menu->Pause();
  Shoot("pause");
  // The same call pauses and resumes; without this second one time would stay stopped and the
  // death below would not play out.
  menu->Pause();

  game::GlobalValue::SetSaveLives(1);
  gm->gameLifes = 0;
  gm->GameOver(false);
  world.StepSeconds(1.05f);
  ASSERT_TRUE(menu->SaveMe->activeSelf());
  world.Step(60);
  Shoot("continue");

  // The offer is left unanswered and must run out by itself within 600 frames, or ten seconds. The
  // game over panel then follows after a further delay.
  ASSERT_TRUE(world.StepUntil([&] { return gm->State == game::GameState::Dead; }, 600));
  world.StepSeconds(2.1f);
  ASSERT_TRUE(menu->Gameover->activeSelf());
  Shoot("game_over");

  menu->Gameover->SetActive(false);
  game::GlobalValue::SetScrollLevelAte(1);
  game::GlobalValue::SetScrollLevelAte(3);
  // The run has just ended in death, so the state is put back by hand and the finish is asked of
  // the menu directly, not through the game manager.
  gm->State = game::GameState::Playing;
  menu->Gamefinish();
  world.StepSeconds(5.0f);
  ASSERT_TRUE(menu->GameFinish->activeSelf());
  Shoot("finish");

  // With a video ready the finish panel offers the skip.
  auto network = std::make_shared<engine::ScriptedAdNetwork>();
  engine::AdNetworks::Set({network});
  // The network is in place before the manager is added. The finish panel is already open, so it
  // has to notice the ready video while it is showing.
  world.Create("Ads").Add<game::AdsManager>();
  world.Step(2);
  EXPECT_TRUE(root->Find("GameFinish/Panel/SkipVideo")->activeSelf());
  Shoot("finish_skip_by_video");
  // The list of networks is global and would otherwise reach the tests that follow.
  engine::AdNetworks::Set({});

  menu->GameFinish->SetActive(false);
  // The coin shortage popup over the continue offer, and a simulated advert over everything.
  menu->SaveMe->SetActive(true);
  auto* shortage = root->Find("NotEnoughCoins")->Get<game::NotEnoughCoins>();
  ASSERT_NE(shortage, nullptr);
  shortage->ShowUp();
  Shoot("shortage_popup");
  shortage->Close();
  menu->SaveMe->SetActive(false);
  engine::SimulatedAdPanel::Open(engine::AdFormat::Rewarded, "get_lifes", "Simulated network A", 8.0f, 3.0f,
                                 nullptr);
  world.StepSeconds(2.0f);
  Shoot("simulated_advert");
  // The advert is taken away by name and not played to its end, so that it does not cover the next
  // picture.
  engine::Destroy(*engine::FindByName("Simulated Advertisement"));

  menu->Loading->SetActive(true);
  // No load is running, so the bar and its text are set by hand to matching values.
  menu->slider->SetValue(0.6f);
  menu->progressText->SetText("60%");
  Shoot("loading");
}

}  // namespace
