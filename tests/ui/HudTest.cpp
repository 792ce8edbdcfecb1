// The level HUD: counters and their formats, life icons, scroll slots that come back when the HUD
// is shown again, the key icon, the god button, the health bar and floating texts.
#include <gtest/gtest.h>

#include "UiFakes.h"
#include "core/DefaultValue.h"
#include "core/SpawnSystemHelper.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/FloatingText.h"
#include "ui/FloatingTextManager.h"
#include "ui/GodActiveUI.h"
#include "ui/HealthBar.h"
#include "ui/KeyUI.h"
#include "ui/Menu_GUI.h"

namespace {

using namespace uitest;
using game::GlobalValue;

class Hud : public UiTest {
 protected:
  game::GameManager* gm = nullptr;
  game::Menu_GUI* hud = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Text *score = nullptr, *coins = nullptr, *darts = nullptr, *lives = nullptr;
  std::vector<engine::Image*> icons;
  // Index 0 to 2 here is scroll slot 1 to 3 in the HUD's own numbering.
  engine::Animator* slots[3] = {};

  // Builds the hero, the GameManager and the HUD, in that order. The lives are saved first because
  // the number of spare lives in the run follows from them: three owned lives mean two spare.
  void Build(int saveLives = 3) {
    GlobalValue::SetSaveLives(saveLives);
    world.Create("Hero").Add<FakeHero>();
    gm = &world.Create("GameManager").Add<game::GameManager>();
    panel = &world.Create("GUI");
    auto text = [&](const char* name) { return &world.Create(name, panel).Add<engine::Text>(); };
    score = text("Score");
    coins = text("Coins");
    darts = text("Darts");
    lives = text("Lives");
    hud = &panel->Add<game::Menu_GUI>();
    hud->scoreText = score;
    hud->coinText = coins;
    hud->bulletText = darts;
    hud->liveTxt = lives;
    // Five icons, more than the lives most tests own, so there are also icons that must be hidden.
    for (int i = 0; i < 5; ++i) {
      icons.push_back(&world.Create("Life", panel).Add<engine::Image>());
      hud->lifes.emplace_back(icons.back());
    }
    auto controller = engine::AnimatorController::Load("anim/ui_scroll_slot.controller.json");
    // A failed ASSERT returns from Build only and not from the test that called it. It also needs
    // a function returning void, so Build cannot hand back a value.
    ASSERT_TRUE(controller);
    engine::Ref<engine::Animator>* anims[] = {&hud->scroll1Anim, &hud->scroll2Anim, &hud->scroll3Anim};
    for (int i = 0; i < 3; ++i) {
      auto& slot = world.Create("Slot", panel);
      // The tests look these children up by name and read their scale to tell whether a part of
      // the slot can be seen.
      world.Create("Full", &slot);
      world.Create("Lives", &slot);
      world.Create("Coins", &slot);
      slots[i] = &slot.Add<engine::Animator>();
      slots[i]->controller = controller;
      *anims[i] = slots[i];
    }
    // The HUD first updates here, once its texts, icons and animators are wired.
    world.Step();
  }
};

TEST_F(Hud, CountersUseTheirFormats) {
  Build();
  gm->Point = 42;
  GlobalValue::SetSavedCoins(1234.0f);
  GlobalValue::SetBullets(6);
  world.Step();
  // The score is padded with zeros to seven digits; 1234567 below fills them exactly.
  EXPECT_EQ(score->text, "0000042");
  EXPECT_EQ(coins->text, "1234");
  EXPECT_EQ(darts->text, "6/6");
  // Red marks a full stock, 6 of 6. With one dart fewer the text must turn white again.
  EXPECT_EQ(darts->color, engine::Color::Red());
  EXPECT_EQ(lives->text, "3 Lives");
  GlobalValue::SetBullets(5);
  world.Step();
  EXPECT_EQ(darts->text, "5/6");
  EXPECT_EQ(darts->color, engine::Color::White());
  EXPECT_EQ(game::Menu_GUI::ScoreFormat(1234567), "1234567");
  EXPECT_EQ(game::Menu_GUI::ScoreFormat(0), "0000000");
}

struct LivesCase {
  int owned, spare;
  const char* look;  // per icon: W white, G grey, - hidden
};

// The white icons are the life being played plus the spare ones, and never more than the lives
// owned; the rest of the owned lives are grey. With 3 owned and 1 spare, two are white and one is
// grey. With none owned, the life being played gets no icon either.
TEST_F(Hud, LifeIconsShowOwnedLivesAndGreyTheSpareOnesUsed) {
  const LivesCase cases[] = {
      {3, 2, "WWW--"}, {3, 1, "WWG--"}, {3, 0, "WGG--"}, {2, 1, "WW---"},
      {2, 0, "WG---"}, {1, 0, "W----"}, {0, 0, "-----"}, {5, 4, "WWWWW"},
  };
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.look);
    GlobalValue::SetSaveLives(c.owned);
    gm->gameLifes = c.spare;
    hud->updateLifes();
    for (int i = 0; i < 5; ++i) {
      const char want = c.look[i];
      EXPECT_EQ(icons[i]->object().activeSelf(), want != '-') << i;
      if (want != '-') {
        EXPECT_EQ(icons[i]->color, want == 'W' ? game::Menu_GUI::kLifeOn : game::Menu_GUI::kLifeUsed) << i;
      }
    }
  }
}

TEST_F(Hud, ADeathGreysTheRightmostWhiteIcon) {
  Build(2);  // two owned lives: one spare
  EXPECT_TRUE(icons[0]->object().activeSelf() && icons[1]->object().activeSelf());
  EXPECT_EQ(icons[1]->color, game::Menu_GUI::kLifeOn);
  gm->StartGame();
  // The death uses up the only spare life, which leaves one white icon, the life now being played.
  // No world step follows, so the icons have to be refreshed within this call.
  gm->GameOver(false);
  EXPECT_EQ(icons[0]->color, game::Menu_GUI::kLifeOn);
  EXPECT_EQ(icons[1]->color, game::Menu_GUI::kLifeUsed);
}

TEST_F(Hud, ScrollSlotsFillAndComeBackWhenTheHudIsShownAgain) {
  Build();
  // Slots are numbered from 1, so 2 fills slots[1]. The second argument is true for a scroll kept
  // from an earlier run.
  hud->ScrollCollectAnim(2, false);
  hud->ScrollCollectAnim(3, true);
  hud->ScrollCollectAnim(4, false);  // no such slot
  world.StepSeconds(3.0f);           // the pop, then the reward captions for a while
  EXPECT_TRUE(slots[0]->IsInState("Empty"));
  EXPECT_TRUE(slots[1]->IsInState("Collected"));
  EXPECT_TRUE(slots[2]->IsInState("Collected"));
  EXPECT_TRUE(hud->isScroll2Colltected);
  EXPECT_FALSE(hud->isScroll1Collected);

  // Hiding and showing the panel must lose nothing: slots 2 and 3 come back as Collected without
  // another collect call, and slot 1 must not be filled by mistake.
  panel->SetActive(false);  // paused
  world.Step();
  panel->SetActive(true);
  world.Step();
  EXPECT_TRUE(slots[0]->IsInState("Empty"));
  EXPECT_TRUE(slots[1]->IsInState("Collected"));
  EXPECT_TRUE(slots[2]->IsInState("Collected"));
  // The state's name is not enough: the scroll picture must be back at full size too, or the slot
  // would count as collected and still look empty.
  auto full = slots[1]->object().Find("Full")->transform().localScale();
  EXPECT_FLOAT_EQ(full.x, 1.0f);
}

TEST_F(Hud, SlotCaptionsNameTheRewardsForAWhileOnly) {
  Build();
  engine::SceneObject* slot = &slots[1]->object();
  auto& life = slot->Find("Lives")->Add<engine::Text>();
  auto& coin = slot->Find("Coins")->Add<engine::Text>();
  hud->scroll2Lives = &life;
  hud->scroll2Coins = &coin;
  // A caption is hidden by a scale of 0 while its object stays active, so activeSelf would not
  // tell.
  auto shown = [](engine::Text& t) { return t.transform().localScale().x > 0.0f; };
  world.Step();
  EXPECT_FALSE(shown(life) || shown(coin));  // an empty slot has no caption
  hud->ScrollCollectAnim(2, false);
  EXPECT_EQ(life.text, "+ 1 Life");
  EXPECT_EQ(coin.text,
            "+ " + std::to_string(game::RemoteConfigManager::Document().MapCollect_CoinsReward) + " Coins");
  world.StepSeconds(1.0f);
  EXPECT_TRUE(shown(life) && shown(coin));
  // Three seconds after the collect the captions are gone, while the slot itself stays Collected.
  world.StepSeconds(2.0f);
  EXPECT_TRUE(slots[1]->IsInState("Collected"));
  EXPECT_FALSE(shown(life) || shown(coin));
  // A slot filled from an earlier run shows the scroll without the reward captions.
  hud->ScrollCollectAnim(3, true);
  world.Step(2);
  EXPECT_FALSE(slots[2]->object().Find("Lives")->transform().localScale().x > 0.0f);
}

TEST_F(Hud, ScrollsOfEarlierRunsFillTheirSlotsWhenTheHudFirstShows) {
  // The level, the defaults and the stored scroll must be in place before Build, because the HUD
  // reads earlier scrolls when it first shows; the flags are checked right after it.
  GlobalValue::levelPlaying = 2;
  world.Create("Defaults").Add<game::DefaultValue>();
  GlobalValue::SetScrollLevelAte(3);
  Build();
  EXPECT_FALSE(hud->isScroll1Collected);
  EXPECT_FALSE(hud->isScroll2Colltected);
  EXPECT_TRUE(hud->isScroll3Collected);
  world.Step(2);
  EXPECT_TRUE(slots[2]->IsInState("Collected"));
}

TEST_F(Hud, KeyIconShowsACarriedKeyAgainAfterTheHudReturns) {
  Build();
  auto& keyObj = world.Create("Key", panel);
  world.Create("Icon", &keyObj);
  auto& anim = keyObj.Add<engine::Animator>();
  anim.controller = engine::AnimatorController::Load("anim/ui_key.controller.json");
  auto& key = keyObj.Add<game::KeyUI>();
  world.Step();
  gm->SetisHasKey(true);
  world.StepSeconds(1.0f);
  EXPECT_TRUE(anim.IsInState("Got"));
  panel->SetActive(false);
  // Shown again with no SetisHasKey call in between, the icon has to find out by itself that the
  // key is still carried and return to "Got".
  panel->SetActive(true);
  world.Step(2);
  EXPECT_TRUE(anim.IsInState("Got"));
  // Losing the key must bring the icon back to "None", so the restored state is not a lasting one.
  gm->SetisHasKey(false);
  world.StepSeconds(1.0f);
  EXPECT_TRUE(anim.IsInState("None"));
  EXPECT_EQ(game::KeyUI::Instance.get(), &key);
}

TEST_F(Hud, GodButtonSpendsOneItemOnlyWithStockAndOutsideGodMode) {
  Build();
  auto* hero = engine::FindFirst<FakeHero>();
  auto& godObj = world.Create("God", panel);
  auto& btn = world.Create("Button", &godObj);
  auto& left = world.Create("Left", &godObj).Add<engine::Text>();
  auto& god = godObj.Add<game::GodActiveUI>();
  god.godBtn = &btn;
  god.godLeftTxt = &left;

  GlobalValue::SetstoreGod(0);
  world.Step();
  EXPECT_FALSE(btn.activeSelf());
  // The button is hidden, but the key still reaches Active, so Active must check the stock itself.
  god.Active();  // the god key with an empty stock
  EXPECT_EQ(GlobalValue::storeGod(), 0);
  EXPECT_EQ(hero->godStarts, 0);

  GlobalValue::SetstoreGod(2);
  world.Step();
  EXPECT_TRUE(btn.activeSelf());
  EXPECT_EQ(left.text, "2");
  god.Active();
  EXPECT_EQ(GlobalValue::storeGod(), 1);
  EXPECT_EQ(hero->godStarts, 1);
  // The first call took the stock from 2 to 1 and started god mode. This one must leave both the
  // stock and the hero alone, or a double press would waste an item.
  god.Active();  // god mode runs: nothing spent twice
  EXPECT_EQ(GlobalValue::storeGod(), 1);
  EXPECT_EQ(hero->godStarts, 1);
}

TEST_F(Hud, HealthBarFollowsTheHerosShareOfFullHealth) {
  Build();
  auto* hero = engine::FindFirst<FakeHero>();
  auto& barObj = world.Create("Health", panel);
  auto& slider = world.Create("Slider", &barObj).Add<engine::Slider>();
  auto& sprite = world.Create("Fill", &barObj);
  auto& bar = barObj.Add<game::HealthBar>();
  bar.healthBar = &slider;
  bar.forceGroundSprite = &sprite;
  const int full = game::RemoteConfigManager::Document().Player_Health;
  // With a full health of 0 the ratio is 0 for any health, and the shares below would mean
  // nothing.
  ASSERT_GT(full, 0);
  const struct {
    int health;
    float slider, scale;
  } cases[] = {
      {full, 1, 1}, {full / 2, 0.5f, 0.5f}, {0, 0, 0}, {full * 3 / 2, 1, 1.5f}, {-full / 2, 0, -0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    hero->health = c.health;
    world.Step();
    EXPECT_FLOAT_EQ(slider.value, c.slider);
    EXPECT_FLOAT_EQ(sprite.transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(sprite.transform().localScale().y, 1.0f);
  }
  // A full health of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(game::HealthBar::Ratio(5, 0), 0.0f);
}

class Floating : public UiTest {
 protected:
  engine::SceneObject* tmpl = nullptr;
  game::FloatingTextManager* manager = nullptr;
  game::SpawnSystemHelper* pool = nullptr;

  // Sets up a camera, a text template, a pool and the manager. With `pooled` false the pool is
  // there but knows nothing of the template, which is the case of a forgotten pool entry.
  void Build(bool pooled) {
    auto& cam = world.Create("Camera");
    cam.SetTag("MainCamera");
    cam.Add<engine::Camera>();
    auto& t = world.runtime().CreateTemplate("FloatingText");
    t.Add<engine::RectTransform>();
    auto& label = world.runtime().CreateTemplate("Label", &t);
    auto& text = label.Add<engine::Text>();
    auto& ft = t.Add<game::FloatingText>();
    ft.floatingText = &text;
    tmpl = &t;
    auto& p = world.Create("Pool");
    pool = &p.Add<game::SpawnSystemHelper>();
    // The entry asks for two copies and must be added before the step below, when the pool starts.
    if (pooled) pool->spawns.push_back({engine::Ref<engine::SceneObject>(tmpl), 2});
    manager = &world.Create("FloatingTexts").Add<game::FloatingTextManager>();
    manager->FloatingText = tmpl;
    world.Step();
  }
};

TEST_F(Floating, ATemplateThePoolDoesNotHoldIsLoggedAndNothingIsShown) {
  Build(false);
  game::FloatingTextParameter para;
  EXPECT_EQ(manager->ShowText(para, {1, 2}), nullptr);
  EXPECT_GE(world.logs().CountAtLeast(engine::log::Level::Error), 1);
  EXPECT_TRUE(world.logs().Contains("FloatingText"));
  // The template itself carries a FloatingText, so the empty result also shows that the search
  // leaves templates out.
  EXPECT_TRUE(engine::FindAll<game::FloatingText>().empty());
}

TEST_F(Floating, NoTemplateLogsItsOwnLine) {
  Build(true);
  // Cleared only after Build, so the pool is ready and the missing template is the one thing that
  // can fail.
  manager->FloatingText = nullptr;
  EXPECT_EQ(manager->ShowText({}, {0, 0}), nullptr);
  EXPECT_TRUE(world.logs().Contains("Need place FloatingText to GameManage object"));
}

TEST_F(Floating, APooledCopyShowsTheMessageOverTheOwnerAndGoesAway) {
  Build(true);
  game::FloatingTextParameter para;
  para.message = "Need a key";
  engine::SceneObject* shown = manager->ShowText(para, {1, 2});
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeSelf());
  auto* ft = shown->Get<game::FloatingText>();
  // The text stands one unit above the position given, (1, 2), so that it does not cover the
  // owner.
  EXPECT_EQ(ft->currentPos, engine::vec2(1, 3));
  auto* text = shown->GetInChildren<engine::Text>();
  EXPECT_EQ(text->text, "Need a key");
  // Only the message was set, so yellow is the parameter's default colour.
  EXPECT_EQ(text->color, engine::Color::Yellow());
  // Just past its lifetime the copy is switched off and not destroyed, so the pointer still holds
  // and the pool can use the copy again.
  world.StepSeconds(ft->lifeTime + 0.1f);
  EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
