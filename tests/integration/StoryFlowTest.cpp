// The story as shipped: both comic scenes (their panels and captions, the end of each and every way
// to skip), the level-1 button that opens the first comic, the last level that leads to the closing
// one, and the level's conversation and tutorial panels with the shipped signs, talk zone and flag;
// the first level teaches with them, each where the move it teaches is first needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FirstLaunch.h"
#include "ShippedLevels.h"
#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "enemies/Enemy.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "level/CheckpointFlag.h"
#include "level/DestroyPlatform.h"
#include "level/ItemType.h"
#include "level/KeyItem.h"
#include "level/TheGate.h"
#include "player/ControllerInput.h"
#include "player/Player.h"
#include "ui/DialogManager.h"
#include "ui/DialogUITrigger.h"
#include "ui/InformationSign.h"
#include "ui/MainMenu_Level.h"
#include "ui/MenuManager.h"
#include "ui/StoryComic.h"
#include "ui/Tutorial.h"
#include "ui/TutorialFlag.h"

namespace {

using engine::Key;

class Story : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped::FirstLaunch();
    engine::Input::Get().Reset();
    game::MenuManager::SetAsyncLoader([this](const std::string& name) {
      loads.push_back(name);
      return nullptr;
    });
  }
  void TearDown() override {
    game::MenuManager::SetAsyncLoader(nullptr);
    engine::SceneManager::Get().Reset();
    engine::Prefabs::Clear();
    engine::Input::Get().Reset();
  }

  game::StoryComic* OpenComic(const std::string& scene, const std::string& file) {
    world.runtime().ReplaceScene(scene, 3);
    engine::SceneBuild build(file);
    EXPECT_TRUE(build.Open()) << file;
    build.Instantiate();
    for (auto& l : world.logs().Lines())
      if (l.level >= engine::log::Level::Warn) ADD_FAILURE() << file << ": " << l.text;
    world.Step();
    return engine::FindFirst<game::StoryComic>();
  }

  engine::vec2 ScreenCentre(const char* name) {
    engine::SceneObject* o = engine::FindByName(name);
    EXPECT_NE(o, nullptr) << name;
    auto* rt = o ? o->Get<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect().center() : engine::vec2(0.0f);
  }

  engine::testing::World world;
  engine::UiSystem ui;
  std::vector<std::string> loads;
};

struct ComicCase {
  const char* scene;
  const char* file;
  const char* next;
};

const ComicCase kComics[] = {{"story1", "scenes/story1.scene.json", "Playing"},
                             {"story end game", "scenes/story_end_game.scene.json", "MainMenu"}};

TEST_F(Story, EachComicHasDrawnCaptionedPanelsAndEndsInItsNextScene) {
  for (const ComicCase& c : kComics) {
    SCOPED_TRACE(c.scene);
    loads.clear();
    game::StoryComic* comic = OpenComic(c.scene, c.file);
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->nextSceneName, c.next);
    ASSERT_GE(comic->sceneDatas.size(), 4u);
    ASSERT_LE(comic->sceneDatas.size(), 6u);
    float length = comic->delay;
    for (const game::SceneData& d : comic->sceneDatas) {
      EXPECT_FALSE(d.message.empty());
      ASSERT_TRUE(d.activeObj);
      auto* img = d.activeObj->Get<engine::Image>();
      ASSERT_NE(img, nullptr);
      EXPECT_TRUE(img->sprite) << d.activeObj->name();
      length += d.sceneLengthTime;
    }
    EXPECT_TRUE(comic->backgroundMusic);
    world.StepSeconds(length + 1.0f);
    EXPECT_TRUE(loads.empty()) << "left before the black screen";
    world.StepSeconds(1.2f);
    EXPECT_EQ(loads, std::vector<std::string>{c.next});
  }
}

// Every way to leave a comic early: keys, the pad's back button, a click and a touch on Skip.
TEST_F(Story, EveryComicIsSkippedByKeysPadMouseAndTouch) {
  struct Way {
    const char* name;
    std::function<void()> press;
  };
  // A click (pointer 0) or a touch on the Skip button: down, a frame, up.
  auto tapSkip = [this](int pointer, bool touch) {
    const engine::vec2 at = ScreenCentre("Skip");
    engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Down, pointer, at, touch});
    world.Step();
    engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Up, pointer, at, touch});
  };
  const std::vector<Way> ways = {
      {"Return", [] { engine::testing::SendKey(Key::Return, true); }},
      {"Space", [] { engine::testing::SendKey(Key::Space, true); }},
      {"Escape", [] { engine::testing::SendKey(Key::Escape, true); }},
      {"pad B",
       [] {
         engine::Input::Get().HandleEvent(engine::testing::PadButtonEvent(0, SDL_CONTROLLER_BUTTON_B, true));
       }},
      {"mouse", [&] { tapSkip(0, false); }},
      {"touch", [&] { tapSkip(3, true); }},
  };
  for (const ComicCase& c : kComics)
    for (const Way& w : ways) {
      SCOPED_TRACE(std::string(c.scene) + " by " + w.name);
      loads.clear();
      engine::Input::Get().Reset();
      ASSERT_NE(OpenComic(c.scene, c.file), nullptr);
      world.StepSeconds(2.0f);
      w.press();
      world.Step(3);
      EXPECT_EQ(loads, std::vector<std::string>{c.next});
    }
}

TEST_F(Story, TheFirstLevelButtonOpensTheOpeningComicAndTheOthersTheirLevels) {
  engine::SceneObject* menu = engine::Prefabs::Get("ui/MainMenu");
  ASSERT_NE(menu, nullptr);
  int buttons = 0;
  for (game::MainMenu_Level* b : menu->GetAllInChildren<game::MainMenu_Level>(true)) {
    ++buttons;
    EXPECT_EQ(b->loadSceneManual, b->levelNumber == 1) << b->levelNumber;
    if (b->levelNumber == 1) {
      EXPECT_EQ(b->loadSceneManualName, "story1");
    }
  }
  EXPECT_GE(buttons, game::LevelManager::LastLevel());
}

// The last level with content ends with the closing comic and still counts as finished; any other
// level shows its finish panel.
TEST_F(Story, OnlyTheLastLevelGoesOnToTheClosingComic) {
  const int last = game::LevelManager::LastLevel();
  int before = last - 1;
  while (before > 0 && !game::LevelManager::HasLevelContent(before)) --before;
  ASSERT_GE(before, 1);
  for (int level : {before, last}) {
    SCOPED_TRACE(level);
    loads.clear();
    game::GlobalValue::SetLevelHighest(level);
    game::GlobalValue::levelPlaying = level;
    world.runtime().ReplaceScene("Playing", 2);
    engine::SceneBuild build("scenes/Playing.scene.json");
    ASSERT_TRUE(build.Open());
    build.Instantiate();
    ASSERT_TRUE(
        world.StepUntil([] { return game::GameManager::Instance->State == game::GameState::Playing; }, 600));
    game::GameManager::Instance->GameFinish(0);
    world.StepSeconds(5.0f);
    if (level == last) {
      EXPECT_EQ(loads, std::vector<std::string>{"story end game"});
      EXPECT_EQ(game::GlobalValue::LevelHighest(), last + 1);
    } else {
      EXPECT_TRUE(loads.empty());
      ASSERT_TRUE(game::MenuManager::Instance->GameFinish);
      EXPECT_TRUE(game::MenuManager::Instance->GameFinish->activeSelf());
    }
  }
}

// The shipped talk zone in a level in play: Return answers line by line, Escape skips the talk;
// neither jumps or pauses, and the hero gets its key once.
TEST_F(Story, AShippedTalkIsPassedByReturnOrEscapeWithoutPausingTheLevel) {
  for (Key answer : {Key::Return, Key::Escape}) {
    SCOPED_TRACE(answer == Key::Return ? "Return" : "Escape");
    engine::Input::Get().Reset();
    game::GlobalValue::levelPlaying = 1;
    world.runtime().ReplaceScene("Playing", 2);
    engine::SceneBuild build("scenes/Playing.scene.json");
    ASSERT_TRUE(build.Open());
    build.Instantiate();
    ASSERT_TRUE(
        world.StepUntil([] { return game::GameManager::Instance->State == game::GameState::Playing; }, 600));
    game::GameManager* gm = game::GameManager::Instance.get();
    gm->SetisHasKey(false);
    engine::SceneObject* tmpl = engine::Prefabs::Get("level/TalkZoneOak");
    ASSERT_NE(tmpl, nullptr);
    auto& zone =
        world.runtime().Clone(*tmpl, gm->PlayerObject()->transform().position(), engine::quat(1, 0, 0, 0));
    world.Step(3);
    game::DialogManager* talk = game::DialogManager::Instance.get();
    ASSERT_TRUE(talk->isWorking);
    const size_t lines = zone.Get<game::DialogUITrigger>()->dialogs.size();
    for (size_t i = 0; i < lines + 2 && talk->isWorking; ++i) {
      engine::testing::SendKey(answer, true);
      world.Step();
      engine::testing::SendKey(answer, false);
      world.Step(10);
    }
    EXPECT_FALSE(talk->isWorking);
    EXPECT_FALSE(game::MenuManager::Instance->IsGamePauseShown());
    EXPECT_EQ(gm->State, game::GameState::Playing);
    world.Step(3);
    EXPECT_TRUE(gm->isHasKey());
    EXPECT_EQ(world.logs().Count("Key is collected"), answer == Key::Return ? 1 : 2);
  }
}

// The level scene carries the conversation and tutorial panels; the shipped weapon sign hides both
// weapon buttons of the shipped controls until the hero reaches it.
TEST_F(Story, TheLevelSceneHasItsPanelsAndTheShippedSignsHideTheirButtons) {
  game::GlobalValue::levelPlaying = 1;
  world.runtime().ReplaceScene("Playing", 2);
  engine::SceneBuild build("scenes/Playing.scene.json");
  ASSERT_TRUE(build.Open());
  build.Instantiate();
  world.Step(2);
  ASSERT_TRUE(game::DialogManager::Instance);
  ASSERT_TRUE(game::Tutorial::Instance);
  EXPECT_TRUE(game::DialogManager::Instance->LeftDialog);
  EXPECT_TRUE(game::DialogManager::Instance->RightDialog);
  EXPECT_FALSE(game::DialogManager::Instance->Panel->activeSelf());
  EXPECT_FALSE(game::Tutorial::Instance->Panel->activeSelf());
  game::ControllerInput* controls = game::ControllerInput::Instance.get();
  ASSERT_NE(controls, nullptr);

  struct SignCase {
    const char* prefab;
    std::vector<engine::Ref<engine::SceneObject>*> hidden;
  } const signs[] = {{"level/SignJump", {&controls->btnJump}},
                     {"level/SignDodge", {&controls->btnDash}},
                     {"level/SignWeapons", {&controls->btnMelee, &controls->btnRange}}};
  for (const SignCase& s : signs) {
    SCOPED_TRACE(s.prefab);
    engine::SceneObject* tmpl = engine::Prefabs::Get(s.prefab);
    ASSERT_NE(tmpl, nullptr);
    for (auto* b : s.hidden) ASSERT_TRUE(*b);
    for (auto* b : s.hidden) (*b)->SetActive(true);
    engine::SceneObject& sign =
        world.runtime().Clone(*tmpl, {500.0f, 500.0f, 0.0f}, engine::quat(1, 0, 0, 0));
    world.Step(2);
    for (auto* b : s.hidden) EXPECT_FALSE((*b)->activeSelf()) << (*b)->name();
    auto* is = sign.Get<game::InformationSign>();
    ASSERT_NE(is, nullptr);
    EXPECT_TRUE(is->spriteRenderer);
    EXPECT_TRUE(is->inforContainer);
    EXPECT_TRUE(is->mobileTut);
    EXPECT_TRUE(is->windowsTut);
    // Brought to the hero, the sign shows its tip and its buttons.
    sign.transform().SetPosition(game::GameManager::Instance->PlayerObject()->transform().position());
    world.StepSeconds(1.5f);
    EXPECT_TRUE(is->inforContainer->activeSelf());
    for (auto* b : s.hidden) EXPECT_TRUE((*b)->activeSelf()) << (*b)->name();
    engine::Destroy(sign);
    world.Step();
  }

  engine::SceneObject* zone = engine::Prefabs::Get("level/TalkZoneOak");
  ASSERT_NE(zone, nullptr);
  auto* talk = zone->Get<game::DialogUITrigger>();
  ASSERT_NE(talk, nullptr);
  EXPECT_TRUE(talk->givePlayerAKey);
  EXPECT_TRUE(talk->keyItem);
  EXPECT_GE(talk->dialogs.size(), 2u);
  for (const game::Dialogs& d : talk->dialogs) {
    EXPECT_TRUE(d.leftIcon);
    EXPECT_TRUE(d.rightIcon);
    EXPECT_FALSE(d.messages.empty());
  }
  engine::SceneObject* flag = engine::Prefabs::Get("level/TutorialFlag");
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(flag->Get<game::TutorialFlag>(), nullptr);
  EXPECT_TRUE(flag->Get<game::TutorialFlag>()->tutorialSprite);
}

// Level 1 teaches each control where it is first needed: the jump sign before the first gap, the
// weapons sign before the first enemy, the dodge sign before the first crumbling floor, the
// wall-jump tutorial before the first wall, each close before it. Master Oak's talk, between the
// start and the locked gate, is where the gate's key comes from: no key lies loose in the level.
// No story object covers a pickup, an enemy, a checkpoint or another story object.
TEST_F(Story, TheFirstLevelTeachesEachMoveJustBeforeItIsNeeded) {
  const std::string path = shipped::MapPath(1);
  std::optional<engine::Json> map = engine::AssetFiles::LoadJson(engine::AssetFiles::Resolve(path));
  ASSERT_TRUE(map) << path;
  const int w = (*map)["width"].get<int>(), h = (*map)["height"].get<int>();
  const engine::Json* ground = nullptr;
  for (const engine::Json& l : (*map)["layers"])
    if (l["type"] == "tilelayer" && !ground) ground = &l;
  ASSERT_NE(ground, nullptr);
  // How many tiles stand on each other from the bottom of each column: 0 in a gap.
  std::vector<int> stack(static_cast<size_t>(w), 0);
  for (int c = 0; c < w; ++c)
    for (int r = h - 1; r >= 0 && (*ground)["data"][static_cast<size_t>(r * w + c)].get<int>() != 0; --r)
      ++stack[static_cast<size_t>(c)];

  engine::SceneObject* level = engine::TiledMap::Load(path);
  ASSERT_NE(level, nullptr);
  auto x = [](const engine::Component* c) { return c->transform().position().x; };
  auto heroes = level->GetAllInChildren<game::Player>(true);
  ASSERT_EQ(heroes.size(), 1u);
  const float start = x(heroes[0]);
  auto firstColumn = [&](auto&& is) {
    for (int c = static_cast<int>(start) + 1; c < w; ++c)
      if (is(c)) return static_cast<float>(c);
    return static_cast<float>(w);
  };
  const float firstGap = firstColumn([&](int c) { return stack[static_cast<size_t>(c)] == 0; });
  // A wall: three tiles or more straight up from the ground before it (a hill climbs one a column).
  const float firstWall = firstColumn([&](int c) {
    const int before = stack[static_cast<size_t>(c - 1)];
    return before > 0 && stack[static_cast<size_t>(c)] - before >= 3;
  });
  float firstEnemy = static_cast<float>(w), firstCrumbling = static_cast<float>(w);
  for (auto* e : level->GetAllInChildren<game::Enemy>(true)) firstEnemy = std::min(firstEnemy, x(e));
  for (auto* p : level->GetAllInChildren<game::DestroyPlatform>(true))
    firstCrumbling = std::min(firstCrumbling, x(p));

  std::map<game::SetButton, std::vector<float>> signs;
  for (auto* s : level->GetAllInChildren<game::InformationSign>(true)) signs[s->activeButton].push_back(x(s));
  auto tutorials = level->GetAllInChildren<game::TutorialFlag>(true);
  ASSERT_EQ(tutorials.size(), 1u);
  EXPECT_TRUE(tutorials[0]->tutorialSprite);
  struct Lesson {
    const char* what;
    std::vector<float> at;
    float needed;  // where the move is first needed
  } const lessons[] = {{"jump sign", signs[game::SetButton::Jump], firstGap},
                       {"weapons sign", signs[game::SetButton::Weapon], firstEnemy},
                       {"dodge sign", signs[game::SetButton::Dash], firstCrumbling},
                       {"wall-jump tutorial", {x(tutorials[0])}, firstWall}};
  constexpr float kCloseBefore = 12.0f;
  for (const Lesson& l : lessons) {
    SCOPED_TRACE(l.what);
    ASSERT_EQ(l.at.size(), 1u);
    ASSERT_LT(l.needed, static_cast<float>(w)) << "level 1 never needs it";
    EXPECT_GT(l.at[0], start);
    EXPECT_LT(l.at[0], l.needed);
    EXPECT_GT(l.at[0], l.needed - kCloseBefore) << "needed at " << l.needed;
  }
  EXPECT_EQ(signs.size(), 3u) << "signs for jump, weapons and dodge only";

  auto talks = level->GetAllInChildren<game::DialogUITrigger>(true);
  ASSERT_EQ(talks.size(), 1u);
  EXPECT_TRUE(talks[0]->givePlayerAKey);
  ASSERT_TRUE(talks[0]->keyItem);
  EXPECT_TRUE(level->GetAllInChildren<game::KeyItem>(true).empty()) << "a loose key besides Master Oak's";
  auto gates = level->GetAllInChildren<game::TheGate>(true);
  ASSERT_EQ(gates.size(), 1u);
  EXPECT_TRUE(gates[0]->isLocked);
  EXPECT_GT(x(talks[0]), start);
  EXPECT_LT(x(talks[0]), x(gates[0]));

  // What stands on the ground around each story object: a post about one wide and three high.
  std::vector<const engine::Component*> story(talks.begin(), talks.end());
  for (auto* s : level->GetAllInChildren<game::InformationSign>(true)) story.push_back(s);
  std::vector<const engine::SceneObject*> others;
  for (auto* i : level->GetAllInChildren<game::ItemType>(true)) others.push_back(&i->object());
  for (auto* e : level->GetAllInChildren<game::Enemy>(true)) others.push_back(&e->object());
  for (auto* f : level->GetAllInChildren<game::CheckpointFlag>(true)) others.push_back(&f->object());
  for (const engine::Component* c : story) others.push_back(&c->object());
  for (const engine::Component* c : story)
    for (const engine::SceneObject* o : others) {
      if (o == &c->object()) continue;
      const engine::vec3 a = c->transform().position(), b = o->transform().position();
      EXPECT_FALSE(std::abs(a.x - b.x) < 1.0f && b.y - a.y > -0.5f && b.y - a.y < 3.0f)
          << c->object().name() << " at " << a.x << " covers " << o->name() << " at (" << b.x << ", " << b.y
          << ")";
    }
}

// From the map: the first level's button plays the opening comic to its end, then level 1 opens
// with its signs, Master Oak and the tutorial flag.
TEST_F(Story, TheMapsFirstLevelPlaysTheOpeningComicThenTheLevelWithItsStory) {
  game::MenuManager::SetAsyncLoader(nullptr);
  engine::SceneManager::Get().Reset();
  auto in = [](const std::string& scene) { return engine::Runtime::Get().activeScene().name == scene; };
  auto press = [&](const std::string& path) {
    engine::SceneObject* root = engine::FindByName("MainMenu");
    engine::SceneObject* o = root ? root->Find(path) : nullptr;
    engine::Button* b = o ? o->Get<engine::Button>() : nullptr;
    ASSERT_NE(b, nullptr) << path;
    b->Press();
    world.Step();
  };
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  press("TermsWindow/Panel/Accept");
  press("StartMenu/Play");
  world.Step();
  press("WorldsChoose/Block/Page1/Level1");
  ASSERT_TRUE(world.StepUntil([&] { return in("story1"); }, 300));
  ASSERT_TRUE(world.StepUntil([&] { return in("Playing") && game::GameManager::Instance; }, 60 * 60))
      << "the comic never went on to the level";
  EXPECT_EQ(game::GlobalValue::levelPlaying, 1);
  ASSERT_TRUE(
      world.StepUntil([] { return game::GameManager::Instance->State == game::GameState::Playing; }, 600));
  EXPECT_EQ(engine::FindAll<game::InformationSign>().size(), 3u);
  EXPECT_EQ(engine::FindAll<game::DialogUITrigger>().size(), 1u);
  EXPECT_EQ(engine::FindAll<game::TutorialFlag>().size(), 1u);
}

}  // namespace
