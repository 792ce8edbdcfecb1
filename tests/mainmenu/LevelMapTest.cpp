// The level map as shipped: the page it opens on, the looks of the thirty level buttons, page
// turns, and a level button starting its level.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/DefaultValue.h"
#include "core/LevelManager.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "ui/BlackScreenSprite.h"
#include "ui/GameMode.h"
#include "ui/MainMenu_Level.h"
#include "ui/MainMenu_World.h"
#include "ui/MapControllerUI.h"

namespace {

using game::GlobalValue;
using game::MapControllerUI;

class LevelMap : public menutest::MenuFixture {
 protected:
  // The menu opened on the map, as after coming home from a level.
  void OpenMap(int highest) {
    GlobalValue::SetLevelHighest(highest);
    engine::SettingsStore::Instance().SetInt("showWin", 1);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_TRUE(game::GameMode::Instance);
    game::GameMode::Instance->isHomeMap = true;
    ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
    world.Step(3);
    ASSERT_TRUE(Shown("WorldsChoose"));
    map = At("WorldsChoose")->Get<MapControllerUI>();
    ASSERT_NE(map, nullptr);
  }
  MapControllerUI* map = nullptr;
};

TEST(MapPage, TheMapOpensOnThePageOfTheHighestLevel) {
  struct Case {
    int highest, page;
  } cases[] = {{1, 1},  {9, 1},  {10, 1},   {11, 2}, {20, 2}, {21, 3},
               {30, 3}, {31, 3}, {9999, 3}, {0, 1},  {-5, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(MapControllerUI::OpeningPage(c.highest, 10, 3), c.page) << "highest " << c.highest;
  EXPECT_EQ(MapControllerUI::OpeningPage(25, 0, 3), 1);  // a map set up with no levels a page
}

TEST(WorldButtons, AWorldIsReachedWhenItsFirstLevelIsOpenOrTheStoreSaysSo) {
  struct Case {
    int stored, highest, reached;
  } cases[] = {{1, 1, 1}, {1, 10, 1}, {1, 11, 2}, {1, 30, 3}, {1, 31, 4}, {2147483647, 1, 2147483647},
               {3, 1, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(game::MainMenu_World::Reached(c.stored, c.highest, 10), c.reached)
        << c.stored << " " << c.highest;
}

TEST_F(LevelMap, OpensOnTheRightPageWithTheStripInPlace) {
  for (auto [highest, page] : {std::pair{10, 1}, {11, 2}, {21, 3}}) {
    SCOPED_TRACE(highest);
    ASSERT_NO_FATAL_FAILURE(OpenMap(highest));
    EXPECT_EQ(map->currentPos, page - 1);
    EXPECT_FLOAT_EQ(map->newPosX, -map->step * (page - 1));
    EXPECT_FLOAT_EQ(map->BlockLevel->anchoredPosition.x, map->newPosX);
    EXPECT_EQ(map->btnPre->interactable, page > 1);
    EXPECT_EQ(map->btnNext->interactable, page < 3);
    ASSERT_EQ(map->Dots.size(), 3u);
    EXPECT_FLOAT_EQ(map->Dots[page - 1]->color.a, 1.0f);
    // The worlds up to the highest level's are open, the later ones locked.
    for (int w = 1; w <= 3; ++w)
      EXPECT_EQ(At("WorldsChoose/Block/Page" + std::to_string(w) + "/World/Locked")->activeSelf(), w > page)
          << w;
  }
}

TEST_F(LevelMap, LevelButtonsLookAsTheirLevelStands) {
  // Levels with content today are the shipped ones; the rest are coming, also between them.
  const std::vector<int> built = game::LevelManager::LevelsWithContent();
  ASSERT_GE(built.size(), 3u);
  const int first = built[0], second = built[1], current = built[2];
  auto absent = [&](int from, int to) {
    for (int n = from; n <= to; ++n)
      if (!game::LevelManager::HasLevelContent(n)) return n;
    return 0;
  };
  const int gap = absent(1, current - 1);  // below the highest level, not built yet
  const int later = absent(current + 1, 30);
  GlobalValue::levelPlaying = second;
  GlobalValue::SetScrollLevelAte(1);
  GlobalValue::SetScrollLevelAte(3);
  engine::SettingsStore::Instance().SetInt(GlobalValue::ScrollKey(current, 2), 1);
  ASSERT_NO_FATAL_FAILURE(OpenMap(current));
  // The other pages' buttons get their looks when first shown; all three pages are looked at.
  for (int page = 1; page <= 3; ++page) {
    map->SetCurrentWorld(page);
    world.Step();
  }
  struct Look {
    int n;
    bool playable, lock, current, passed, number, stars, soon;
  };
  std::vector<Look> looks = {
      {first, true, false, false, true, true, false, false},   // passed, no scroll: no star group
      {second, true, false, false, true, true, true, false},   // passed with scrolls 1 and 3
      {current, true, false, true, false, true, true, false},  // the current level
  };
  if (gap > 0) looks.push_back({gap, false, true, false, false, false, false, true});
  if (later > 0) looks.push_back({later, false, true, false, false, false, false, true});
  for (const Look& l : looks) {
    SCOPED_TRACE(l.n);
    const int page = (l.n - 1) / 10 + 1;
    const std::string path =
        "WorldsChoose/Block/Page" + std::to_string(page) + "/Level" + std::to_string(l.n);
    engine::SceneObject* b = At(path);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Get<engine::Button>()->interactable, l.playable);
    EXPECT_EQ(b->Find("Lock")->activeSelf(), l.lock);
    EXPECT_EQ(b->Find("Current")->activeSelf(), l.current);
    EXPECT_EQ(b->Find("Passed")->activeSelf(), l.passed);
    EXPECT_EQ(b->Find("Number")->activeSelf(), l.number);
    EXPECT_EQ(b->Find("Stars")->activeSelf(), l.stars);
    EXPECT_EQ(b->Find("Soon")->activeSelf(), l.soon);
    EXPECT_EQ(b->Get<engine::Animator>()->enabled(), l.current);
    if (l.number) {
      EXPECT_EQ(b->Find("Number")->Get<engine::Text>()->text, std::to_string(l.n));
    }
  }
  engine::SceneObject* two = At("WorldsChoose/Block/Page" + std::to_string((second - 1) / 10 + 1) + "/Level" +
                                std::to_string(second) + "/Stars");
  EXPECT_TRUE(two->Find("Star1")->activeSelf());
  EXPECT_FALSE(two->Find("Star2")->activeSelf());
  EXPECT_TRUE(two->Find("Star3")->activeSelf());
}

TEST_F(LevelMap, BackFromTheMapShowsTheStartPanelWithTheMenuMusic) {
  ASSERT_NO_FATAL_FAILURE(OpenMap(1));
  auto* sound = game::SoundManager::Instance.get();
  ASSERT_NE(sound, nullptr);
  Click("WorldsChoose/Back");
  EXPECT_TRUE(Shown("StartMenu"));
  EXPECT_FALSE(Shown("WorldsChoose"));
  EXPECT_FALSE(game::GameMode::Instance->isHomeMap);
  EXPECT_EQ(sound->musicAudio->clip, sound->musicsMenu);
  EXPECT_EQ(Events("Button_Click", "Map_Back", "Click"), 1);
  // Play opens the map on the map's music.
  Click("StartMenu/Play");
  EXPECT_TRUE(Shown("WorldsChoose"));
  EXPECT_EQ(sound->musicAudio->clip, sound->musicWorldChoose);
}

TEST_F(LevelMap, ALevelUnlockedButWithoutContentStaysLockedAndCannotStart) {
  // The first level not built yet, with every level up to it unlocked.
  int coming = 1;
  while (game::LevelManager::HasLevelContent(coming)) ++coming;
  ASSERT_LE(coming, 30);
  ASSERT_NO_FATAL_FAILURE(OpenMap(coming));
  auto* last = At("WorldsChoose/Block/Page" + std::to_string((coming - 1) / 10 + 1) + "/Level" +
                  std::to_string(coming))
                   ->Get<game::MainMenu_Level>();
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->IsPlayable());
  EXPECT_TRUE(last->imgLock->activeSelf());
  EXPECT_TRUE(last->imgSoon->activeSelf());
  last->LoadScene();
  world.Step(3);
  EXPECT_FALSE(Shown("LoadingScreen"));
  EXPECT_EQ(Events("Level_Start"), 0);
}

TEST_F(LevelMap, PageTurnsFadeMoveTheStripAndIgnoreASecondPressAndTheLastPage) {
  ASSERT_NO_FATAL_FAILURE(OpenMap(1));
  ASSERT_TRUE(game::BlackScreenSprite::instance);
  analytics->Clear();
  map->Next();
  map->Next();  // ignored: the first turn is still running
  EXPECT_FALSE(map->allowPressButton);
  world.Step(3);
  EXPECT_GT(game::BlackScreenSprite::instance->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(map->BlockLevel->anchoredPosition.x, 0.0f);  // moved behind the black only
  world.StepSeconds(0.3f);
  EXPECT_TRUE(map->allowPressButton);
  EXPECT_EQ(map->currentPos, 1);
  EXPECT_FLOAT_EQ(map->BlockLevel->anchoredPosition.x, -map->step);
  EXPECT_EQ(Events("Button_Click", "Map_Next", "Click"), 1);
  map->Next();
  world.StepSeconds(0.3f);
  EXPECT_EQ(map->currentPos, 2);
  EXPECT_FALSE(map->btnNext->interactable);
  // On the last page: the event and the click, nothing else.
  map->Next();
  world.Step();
  EXPECT_TRUE(map->allowPressButton);
  EXPECT_EQ(map->currentPos, 2);
  EXPECT_FLOAT_EQ(map->newPosX, -2 * map->step);
  EXPECT_EQ(Events("Button_Click", "Map_Next", "Click"), 3);
  map->Pre();
  world.StepSeconds(0.3f);
  EXPECT_EQ(map->currentPos, 1);
  EXPECT_EQ(Events("Button_Click", "Map_Previous", "Click"), 1);
}

TEST_F(LevelMap, ALevelButtonStartsItsLevelThroughTheLoadingScreen) {
  ASSERT_NO_FATAL_FAILURE(OpenMap(11));
  ASSERT_TRUE(game::DefaultValue::Instance);
  GlobalValue::levelPlaying = -1;
  game::GameMode::Instance->isHomeMap = true;
  EXPECT_EQ(Selected(), "Level11");  // keys and pad start on the level to play next
  Click("WorldsChoose/Block/Page2/Level11");
  EXPECT_TRUE(Shown("LoadingScreen"));
  EXPECT_FALSE(Shown("WorldsChoose"));
  EXPECT_EQ(GlobalValue::levelPlaying, 11);
  EXPECT_FALSE(game::GameMode::Instance->isHomeMap);
  EXPECT_TRUE(GlobalValue::isSetDefaultValue());
  EXPECT_EQ(Events("Level_Start"), 1);
  ASSERT_TRUE(world.StepUntil([] { return engine::Runtime::Get().activeScene().name == "Playing"; }, 200));
  EXPECT_EQ(game::LevelManager::LevelResourcePath(11), "LevelMap/Final Level/Level Map 11");
}

}  // namespace
