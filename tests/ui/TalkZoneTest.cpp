// Talk zones and the conversation panel with the real hero, flow, camera and menus: the lines on
// alternating sides, the end of a talk, one run and one key however often the zone is entered,
// talking again, the boss reveal and start, and the level's state after a talk.
#include <gtest/gtest.h>

#include "../player/HeroScene.h"
#include "core/GameManager.h"
#include "enemies/BossManager.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/KeyItem.h"
#include "player/CameraFollow.h"
#include "ui/DialogHandler.h"
#include "ui/DialogManager.h"
#include "ui/DialogPlayerImages.h"
#include "ui/DialogUITrigger.h"
#include "ui/MenuManager.h"
#include "ui/TextTyper.h"

namespace {

using namespace engine;
using herotest::L;

class FakeBoss : public game::BossManager {
 public:
  int plays = 0;
  void Play() override { ++plays; }
};

class TalkZoneTest : public herotest::HeroScene {
 protected:
  game::GameManager* gm = nullptr;
  game::DialogManager* manager = nullptr;
  game::CameraFollow* cam = nullptr;
  SceneObject *panel = nullptr, *container = nullptr, *gui = nullptr, *controls = nullptr;
  Image *leftIcon = nullptr, *rightIcon = nullptr;
  std::shared_ptr<Sprite> oak = std::make_shared<Sprite>(), face = std::make_shared<Sprite>();
  SceneObject* keyTemplate = nullptr;

  void SetUp() override {
    HeroScene::SetUp();
    Floor();
    gm = &Flow();
    auto& camObj = world.Create("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camObj.Add<Camera>().orthographicSize = 5.625f;
    cam = &camObj.Add<game::CameraFollow>();
    cam->limitLeft = -100.0f;
    cam->limitRight = 100.0f;
    cam->limitDown = -100.0f;

    auto& menus = world.Create("Menus");
    gui = &world.Create("HUD", &menus);
    controls = &world.Create("Controls", &menus);
    auto& mm = menus.Add<game::MenuManager>();
    mm.GUI = gui;
    mm.Controller = controls;

    auto& dlg = world.Create("Dialog");
    panel = &world.Create("Panel", &dlg);
    container = &world.Create("Container", panel);
    leftIcon = &world.Create("Left", panel).Add<Image>();
    rightIcon = &world.Create("Right", panel).Add<Image>();
    panel->SetActive(false);
    manager = &dlg.Add<game::DialogManager>();
    manager->Panel = panel;
    manager->Container = container;
    manager->leftIconImage = leftIcon;
    manager->rightIconImage = rightIcon;
    manager->colorNoTalk = Color(0.5f, 0.5f, 0.5f, 1.0f);
    manager->LeftDialog = &Bubble("BubbleLeft");
    manager->RightDialog = &Bubble("BubbleRight");

    // The key the zone hands over: a real key pickup.
    keyTemplate = &world.runtime().CreateTemplate("Key");
    keyTemplate->SetLayer(L("Item"));
    auto& kc = keyTemplate->Add<CircleCollider>();
    kc.SetRadius(0.3f);
    kc.SetIsTrigger(true);
    keyTemplate->Add<game::KeyItem>();

    Playing({0.0f, 0.0f});
    // Through the start banner: the level is in play and the HUD shown.
    ASSERT_TRUE(world.StepUntil([&] { return gm->State == game::GameState::Playing; }, 400));
    world.Step();
    ASSERT_TRUE(gui->activeSelf());
  }

  game::TextTyper& Bubble(const char* name) {
    auto& o = world.runtime().CreateTemplate(name);
    o.Add<Text>();
    return o.Add<game::TextTyper>();
  }

  static std::vector<game::Dialogs> Lines(std::initializer_list<std::pair<bool, const char*>> lines,
                                          const std::shared_ptr<Sprite>& l,
                                          const std::shared_ptr<Sprite>& r) {
    std::vector<game::Dialogs> out;
    for (auto& [left, words] : lines) {
      game::Dialogs d;
      d.isLeftFirst = left;
      d.messages = words;
      d.leftIcon = l;
      d.rightIcon = r;
      out.push_back(d);
    }
    return out;
  }

  // A zone 2 wide at `x` (away from the hero until moved onto it).
  game::DialogUITrigger& Zone(float x) {
    auto& o = world.Create("Zone");
    o.SetLayer(L("Trigger"));
    o.transform().SetPosition({x, 0.0f, 0.0f});
    auto& box = o.Add<BoxCollider>();
    box.SetSize({2.0f, 3.0f});
    box.SetOffset({0.0f, 1.5f});
    box.SetIsTrigger(true);
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    auto& z = o.Add<game::DialogUITrigger>();
    z.dialogs = Lines({{true, "Hello"}, {false, "Hi"}}, oak, face);
    z.talkAgainDialogs = Lines({{true, "Again"}}, oak, face);
    z.setCameraLimitMin = false;
    z.setCameraLimitMax = false;
    z.changeMusic = false;
    return z;
  }

  // Moves the zone onto the hero so the contact pass reports the entry.
  void Enter(game::DialogUITrigger& z) {
    z.transform().SetPosition(hero->transform().position());
    world.Step(2);
  }
  void Leave(game::DialogUITrigger& z) {
    z.transform().SetPosition({20.0f, 0.0f, 0.0f});
    world.Step(2);
  }

  // Presses next until the conversation is over.
  void TalkThrough() {
    for (int i = 0; i < 10 && manager->isWorking; ++i) {
      manager->Next();
      world.Step();
    }
  }
  int Bubbles() const { return container->transform().childCount(); }
};

TEST_F(TalkZoneTest, LinesAlternateSidesAndNextOnTheLastLineEndsTheTalk) {
  auto& z = Zone(20.0f);
  z.givePlayerAKey = true;
  z.keyItem = keyTemplate->Get<game::KeyItem>();
  world.Step();
  Enter(z);
  ASSERT_TRUE(manager->isWorking);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(gui->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_FALSE(hero->isPlaying());
  // Line 1: the left side speaks, the right portrait is dimmed.
  EXPECT_EQ(Bubbles(), 1);
  EXPECT_EQ(manager->currentDialogue->object().name(), "BubbleLeft");
  EXPECT_EQ(rightIcon->color, manager->colorNoTalk);
  EXPECT_EQ(leftIcon->color, Color::White());
  EXPECT_EQ(leftIcon->sprite, oak);

  manager->Next();
  world.Step();
  EXPECT_EQ(Bubbles(), 1);
  EXPECT_EQ(manager->currentDialogue->object().name(), "BubbleRight");
  EXPECT_EQ(leftIcon->color, manager->colorNoTalk);
  EXPECT_EQ(rightIcon->color, Color::White());
  ASSERT_TRUE(world.StepUntil([&] { return manager->currentDialogue->IsDone(); }, 60));
  EXPECT_EQ(manager->currentDialogue->object().Get<Text>()->text, "Hi");

  // Next on the last line: the end, the key at the hero, the controls and HUD back.
  manager->Next();
  world.Step(3);
  EXPECT_FALSE(manager->isWorking);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(world.logs().Contains("Finish Dialog"));
  EXPECT_TRUE(z.isTakingFinish);
  EXPECT_TRUE(gm->isHasKey());
  EXPECT_TRUE(gui->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_TRUE(hero->isPlaying());
  EXPECT_EQ(gm->State, game::GameState::Playing);
}

TEST_F(TalkZoneTest, EnteringTwiceOrWithTwoCollidersRunsOnceAndGivesOneKey) {
  auto& z = Zone(20.0f);
  z.givePlayerAKey = true;
  z.keyItem = keyTemplate->Get<game::KeyItem>();
  // A camera pan keeps the first run busy while the hero comes in again.
  z.setCameraLimitMin = true;
  z.limitLeftPos = 3.0f;
  // A second collider on the hero (a child part) enters along with the first.
  auto& part = world.Create("HeroPart", &hero->object());
  part.Add<BoxCollider>().SetSize({0.4f, 0.4f});
  world.Step();
  Enter(z);
  z.OnTriggerEnter(*hero->object().Get<BoxCollider>());
  Leave(z);
  Enter(z);
  ASSERT_TRUE(world.StepUntil([&] { return manager->isWorking; }, 120));
  world.StepSeconds(1.5f);
  EXPECT_EQ(world.logs().Count("StartDialog"), 1);
  TalkThrough();
  world.Step(3);
  EXPECT_EQ(world.logs().Count("Key is collected"), 1);
  // Once finished, a zone that cannot talk again ignores the hero.
  Leave(z);
  Enter(z);
  world.StepSeconds(1.5f);
  EXPECT_EQ(world.logs().Count("StartDialog"), 1);
  EXPECT_FALSE(manager->isWorking);
}

// The magnet's field reaches a few units around the hero; a zone it touches waits for the hero.
TEST_F(TalkZoneTest, TheHerosMagnetFieldReachingTheZoneStartsNoTalk) {
  auto& field = world.Create("Field", &hero->object());
  field.SetLayer(L("Trigger"));
  auto& reach = field.Add<CircleCollider>();
  reach.SetRadius(3.5f);
  reach.SetIsTrigger(true);
  field.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  auto& z = Zone(20.0f);
  world.Step();
  z.transform().SetPosition(hero->transform().position() + vec3(3.0f, 0.0f, 0.0f));
  world.Step(3);
  EXPECT_FALSE(z.isTalk);
  EXPECT_FALSE(manager->isWorking);
  Enter(z);
  EXPECT_TRUE(manager->isWorking);
}

TEST_F(TalkZoneTest, TalkingAgainUsesTheLaterLinesAndGivesNoSecondKey) {
  auto& z = Zone(20.0f);
  z.canTalkAgain = true;
  z.givePlayerAKey = true;
  z.keyItem = keyTemplate->Get<game::KeyItem>();
  world.Step();
  Enter(z);
  TalkThrough();
  world.Step(2);
  Leave(z);
  Enter(z);
  ASSERT_TRUE(manager->isWorking);
  EXPECT_EQ(manager->totalDialogs, 1);
  EXPECT_EQ(manager->dialogs[0].messages, "Again");
  TalkThrough();
  world.Step(3);
  EXPECT_EQ(world.logs().Count("StartDialog"), 2);
  EXPECT_EQ(world.logs().Count("Key is collected"), 1);
}

TEST_F(TalkZoneTest, CameraEdgesMoveAndTheCameraPansToTheLeftEdgeOverOneSecond) {
  auto& z = Zone(20.0f);
  z.setCameraLimitMin = true;
  z.setCameraLimitMax = true;
  z.limitLeftPos = 2.0f;
  z.limitRightPos = 40.0f;
  world.Step();
  const float from = cam->transform().position().x;
  Enter(z);
  const float zoneX = z.transform().position().x;
  EXPECT_FLOAT_EQ(cam->limitLeft, zoneX - 2.0f);
  EXPECT_FLOAT_EQ(cam->limitRight, zoneX + 40.0f);
  const float to = cam->limitLeft + cam->CameraHalfWidth();
  EXPECT_FALSE(cam->isFollowing());
  world.StepSeconds(0.5f);
  const float mid = cam->transform().position().x;
  EXPECT_NEAR(mid, from + (to - from) * 0.5f, std::abs(to - from) * 0.1f + 0.05f);
  EXPECT_FALSE(manager->isWorking);
  world.StepSeconds(0.6f);
  EXPECT_TRUE(cam->isFollowing());
  EXPECT_TRUE(manager->isWorking);
}

TEST_F(TalkZoneTest, HiddenBossIsRevealedBeforeTheTalkAndStartsASecondAfterIt) {
  auto& bossObj = world.Create("Boss");
  bossObj.transform().SetPosition({8.0f, 0.0f, 0.0f});
  auto& boss = bossObj.Add<FakeBoss>();
  auto& effect = world.runtime().CreateTemplate("Reveal");
  auto& z = Zone(20.0f);
  z.hideBossOnStart = true;
  z.activeBoss = true;
  z.bossObject = &boss;
  z.showBossEffect = &effect;
  // The zone (the talking character here) hides at the end; the boss still starts.
  z.disableWhenDone = true;
  world.Step(2);
  EXPECT_FALSE(bossObj.activeSelf());
  Enter(z);
  EXPECT_TRUE(bossObj.activeSelf());
  EXPECT_FALSE(manager->isWorking);
  world.StepSeconds(2.1f);
  ASSERT_TRUE(manager->isWorking);
  TalkThrough();
  EXPECT_FALSE(z.object().activeSelf());
  EXPECT_EQ(boss.plays, 0);
  EXPECT_FALSE(gui->activeSelf());
  world.StepSeconds(1.1f);
  EXPECT_EQ(boss.plays, 1);
  EXPECT_TRUE(gui->activeSelf());
  EXPECT_TRUE(z.isTakingFinish);
}

// Only a level still in play goes on after a talk: a dead, waiting or finished level keeps its
// state and its own panels.
TEST_F(TalkZoneTest, EndingATalkNeverRevivesALevelThatIsNoLongerPlaying) {
  for (game::GameState s : {game::GameState::Dead, game::GameState::Waiting, game::GameState::Finish}) {
    auto& z = Zone(20.0f);
    world.Step();
    Enter(z);
    ASSERT_TRUE(manager->isWorking) << game::GameStateName(s);
    gm->State = s;
    manager->Skip();
    world.Step();
    EXPECT_EQ(gm->State, s) << game::GameStateName(s);
    EXPECT_FALSE(gui->activeSelf()) << game::GameStateName(s);
    EXPECT_FALSE(hero->isPlaying()) << game::GameStateName(s);
    Leave(z);
    Destroy(z.object());
    gm->State = game::GameState::Playing;
    hero->PausePlayer(false);
    world.Step();
  }
}

TEST_F(TalkZoneTest, AConversationWithoutLinesEndsAtOnceAndTheNextOneStillRuns) {
  manager->StartDialog({}, nullptr, false, false, false, nullptr);
  EXPECT_FALSE(manager->isWorking);
  EXPECT_FALSE(panel->activeSelf());
  manager->StartDialog(Lines({{true, "Still here"}}, oak, face), nullptr, false, false, false, nullptr);
  EXPECT_TRUE(manager->isWorking);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(TalkZoneTest, ASecondConversationWaitsForTheFirstAndFinishingTheLevelFromATalk) {
  auto& guy = world.Create("Guy");
  manager->StartDialog(Lines({{true, "One"}}, oak, face), &guy, true, true, false, nullptr);
  manager->StartDialog(Lines({{true, "Two"}, {true, "Three"}}, oak, face), nullptr, false, false, false,
                       nullptr);
  EXPECT_EQ(manager->totalDialogs, 1);
  manager->Next();
  EXPECT_FALSE(guy.activeSelf());
  EXPECT_EQ(gm->State, game::GameState::Finish);
}

TEST_F(TalkZoneTest, TheHerosPortraitSetIsLookedUpByItsCharacter) {
  auto& imgs = world.Create("Portraits").Add<game::DialogPlayerImages>();
  game::PlayerImage p;
  p.ID = hero->ID;
  p.Normal = face;
  imgs.listPlayerImage.push_back(p);
  world.Step();
  manager->StartDialog(Lines({{true, "x"}}, oak, face), nullptr, false, false, false, nullptr);
  ASSERT_TRUE(manager->currentPlayerImages.has_value());
  EXPECT_EQ(manager->currentPlayerImages->Normal, face);
  manager->Skip();
  // A character without a set leaves none; the talk still runs.
  imgs.listPlayerImage[0].ID = hero->ID + 7;
  manager->StartDialog(Lines({{true, "x"}}, oak, face), nullptr, false, false, false, nullptr);
  EXPECT_FALSE(manager->currentPlayerImages.has_value());
  EXPECT_TRUE(manager->isWorking);
}

TEST_F(TalkZoneTest, TwoMessageBubbleShowsBothSidesThenHandsBackToThePanel) {
  manager->StartDialog(Lines({{true, "a"}, {false, "b"}}, oak, face), nullptr, false, false, false, nullptr);
  auto& ho = world.Create("Handler", container);
  Ref<SceneObject> handlerObject = &ho;
  auto& h = ho.Add<game::DialogHandler>();
  h.LeftDialog = manager->LeftDialog;
  h.RightDialog = manager->RightDialog;
  h.Init("Hmm?", true, nullptr);
  world.Step();
  ASSERT_TRUE(h.currentTyper);
  EXPECT_EQ(h.currentTyper->object().name(), "BubbleRight");
  EXPECT_FALSE(h.isRightTop);
  EXPECT_EQ(manager->currentDialog, 1);
  h.Next();
  world.Step();
  // The panel moved on to its next line and the bubble is gone.
  EXPECT_EQ(manager->currentDialog, 2);
  EXPECT_FALSE(handlerObject);
}

}  // namespace
