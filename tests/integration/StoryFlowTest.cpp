// The story as shipped: both comic scenes (their panels and captions, the end of each and every way
// to skip), the level-1 button that opens the first comic, the last level that leads to the closing
// one, and the level's conversation and tutorial panels with the shipped signs, talk zone and flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStart.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneBuild.h"
#include "engine/input/Input.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "player/ControllerInput.h"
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
    engine::SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Load();
    engine::ProjectSettings::Get().Apply();
    engine::Prefabs::Clear();
    engine::Input::Get().Reset();
    game::MenuManager::SetAsyncLoader([this](const std::string& name) {
      loads.push_back(name);
      return nullptr;
    });
  }
  void TearDown() override {
    game::MenuManager::SetAsyncLoader(nullptr);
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
  const std::vector<Way> ways = {
      {"Return", [] { engine::testing::SendKey(Key::Return, true); }},
      {"Space", [] { engine::testing::SendKey(Key::Space, true); }},
      {"Escape", [] { engine::testing::SendKey(Key::Escape, true); }},
      {"pad B",
       [] {
         engine::Input::Get().HandleEvent(engine::testing::PadButtonEvent(0, SDL_CONTROLLER_BUTTON_B, true));
       }},
      {"mouse",
       [this] {
         const engine::vec2 at = ScreenCentre("Skip");
         engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Down, 0, at, false});
         world.Step();
         engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Up, 0, at, false});
       }},
      {"touch",
       [this] {
         const engine::vec2 at = ScreenCentre("Skip");
         engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Down, 3, at, true});
         world.Step();
         engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Up, 3, at, true});
       }},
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

}  // namespace
