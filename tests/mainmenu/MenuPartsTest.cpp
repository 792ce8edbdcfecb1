// The menu's smaller parts: the app mode kept from the first scene, developer screenshots, the
// coin counter and the promotion tile.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "ui/GameMode.h"
#include "ui/MainMenuUpdateCoins.h"
#include "ui/ScreenShotManager.h"

namespace {

using game::GameMode;

// The tests put components into the fixture's world, step it frame by frame and read the outcome
// from public fields, the captured log and the fixture's list of opened links. Values kept outside
// a scene, such as the first instance or the remote settings, are checked across scene changes.
// Order matters: a value has to be in place before the step or scene load that shows it.
class MenuParts : public menutest::MenuFixture {};

TEST_F(MenuParts, TheFirstGameModeIsKeptAndLaterCopiesStayInTheirScene) {
  auto& first = world.Create("GameMode").Add<GameMode>();
  world.runtime().ReplaceScene("MainMenu", 1);
  auto& copy = world.Create("GameMode2").Add<GameMode>();
  world.Step();
  EXPECT_EQ(GameMode::Instance.get(), &first);
  EXPECT_FALSE(first.IsDestroyed());
  EXPECT_EQ(GameMode::appliedFrameRate, first.setFPS);
  // A second scene change shows that the kept instance outlasts more than one. The copy belongs to
  // the scene being replaced, so nothing reads it from here on.
  world.runtime().ReplaceScene("Playing", 2);
  EXPECT_EQ(GameMode::Instance.get(), &first);
  (void)copy;
  first.OpenStoreLink();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.scrollbound.game");
}

TEST_F(MenuParts, ScreenshotsAreNamedByTheTimeAndTheKeyIsReadEvenWhileTheGameIsStopped) {
  std::tm t{};
  // The year of a tm counts from 1900 and its month from 0, so 126 and 11 come out as 2026 and 12.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  // Month, day, minute and second are padded to two digits but the hour is not: 9:07:03 gives
  // 90703 and 21:07:03 gives 210703.
  EXPECT_EQ(game::ScreenShotManager::FileName(t), "Screenshot_20261205_90703.png");
  t.tm_hour = 21;
  EXPECT_EQ(game::ScreenShotManager::FileName(t), "Screenshot_20261205_210703.png");

  world.Create("Shots").Add<game::ScreenShotManager>();
  world.Step();
  engine::Time::SetTimeScale(0.0f);  // no physics steps: the key must still be seen
  world.logs().Clear();
  Key(engine::Key::S);
  EXPECT_EQ(world.logs().Count("S key is pressed"), 1);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(MenuParts, TheCoinCounterShowsTheStoredBalance) {
  auto& o = world.Create("Coins");
  auto& text = o.Add<engine::Text>();
  o.Add<game::MainMenuUpdateCoins>().coins = &text;
  game::GlobalValue::SetSavedCoins(1234.0f);
  world.Step();
  EXPECT_EQ(text.text, "1234");
}

TEST_F(MenuParts, ThePromotionTileShowsThePickedPromotionAndOpensOnlyAWebAddress) {
  engine::SettingsStore::Instance().SetInt("showWin", 1);
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  auto* remote = game::RemoteConfigManager::Instance.get();
  ASSERT_NE(remote, nullptr);
  remote->jsnData.InGame_Promotion.active = true;
  remote->inAppPromoTitle = "Sky Runner";
  remote->appOpenURL = "https://sky.example/runner";
  // The scene is loaded again so that the tile is built with the promotion just set. The manager
  // must outlive that load, as remote is used again below.
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  ASSERT_TRUE(Shown("StartMenu/Promotion"));
  EXPECT_EQ(At("StartMenu/Promotion/Name")->Get<engine::Text>()->text, "Sky Runner");
  Click("StartMenu/Promotion");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://sky.example/runner");
  EXPECT_EQ(Events("InGameAds_Click", "Sky Runner", "Click"), 1);
  // No reload follows, so the tile has to read the address at the click. The refused one leaves
  // the count at the single link opened before.
  remote->appOpenURL = "javascript:alert(1)";
  Click("StartMenu/Promotion");
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
