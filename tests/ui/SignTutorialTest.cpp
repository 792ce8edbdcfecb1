// Information signs (the controls they hide until reached, the fade and the tip, the keys or touch
// tip, the helper pickup) and the picture tutorial with its flag.
#include <gtest/gtest.h>

#include "../player/HeroScene.h"
#include "core/GameManager.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/InputEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/ItemType.h"
#include "player/ControllerInput.h"
#include "ui/InformationSign.h"
#include "ui/Tutorial.h"
#include "ui/TutorialFlag.h"

namespace {

using namespace engine;
using game::SetButton;
using herotest::L;

// Adds to the hero scene a floor and a controls object with the four buttons that a sign can hide.
// The hero starts playing at x = 0, and the tests place their signs at x = 10, out of reach until
// MoveHero brings the hero over.
class SignTest : public herotest::HeroScene {
 protected:
  game::ControllerInput* controls = nullptr;
  SceneObject *jump = nullptr, *melee = nullptr, *range = nullptr, *dash = nullptr;

  void SetUp() override {
    HeroScene::SetUp();
    Floor();
    Flow().playerLayer = LayerMask::Of(L("Player"));
    auto& c = world.Create("Controls");
    controls = &c.Add<game::ControllerInput>();
    jump = &world.Create("Jump", &c);
    melee = &world.Create("Melee", &c);
    range = &world.Create("Range", &c);
    dash = &world.Create("Dash", &c);
    controls->btnJump = jump;
    controls->btnMelee = melee;
    controls->btnRange = range;
    controls->btnDash = dash;
    Playing({0.0f, 0.0f});
  }

  // Plain pointers into the world to the parts of one sign, so that a test can check them without
  // searching.
  struct Sign {
    game::InformationSign* sign;
    SpriteRenderer* picture;
    SceneObject *tip, *touch, *keys;
  };

  // Builds a sign with a reach of 1.5 and sets its fields before its first frame. The picture
  // starts opaque and both tips start active, so the sign itself has to fade the one out and
  // choose between the others.
  Sign MakeSign(float x, SetButton button) {
    auto& o = world.Create("Sign");
    o.transform().SetPosition({x, 0.5f, 0.0f});
    auto& pic = world.Create("Picture", &o).Add<SpriteRenderer>();
    // The colour channels differ so that a test can see that fading changes the alpha and leaves
    // the rest alone.
    pic.color = Color(1.0f, 0.9f, 0.8f, 1.0f);
    auto& tip = world.Create("Tip", &o);
    auto& touch = world.Create("Touch", &tip);
    auto& keys = world.Create("Keys", &tip);
    tip.SetActive(false);
    auto& s = o.Add<game::InformationSign>();
    s.activeButton = button;
    s.radius = 1.5f;
    s.spriteRenderer = &pic;
    s.inforContainer = &tip;
    s.mobileTut = &touch;
    s.windowsTut = &keys;
    return {&s, &pic, &tip, &touch, &keys};
  }

  // Places the hero directly, without walking, then gives the sign 0.3 seconds to notice and to
  // finish its fade.
  void MoveHero(float x) {
    hero->transform().SetPosition({x, 0.0f, 0.0f});
    world.StepSeconds(0.3f);
  }
};

// A true flag means that the control starts hidden. name becomes part of the generated test name,
// so it may hold only letters, digits and underscores.
struct ButtonCase {
  const char* name;
  SetButton button;
  bool jump, melee, range, dash;  // hidden until the sign is reached
};

class SignButtons : public SignTest, public ::testing::WithParamInterface<ButtonCase> {};

// The hero reaches the sign and then leaves for x = -5, 15 units away. All four controls must
// still be active, so reaching the sign once is enough.
TEST_P(SignButtons, TheControlStaysHiddenUntilTheHeroReachesTheSignThenStays) {
  const ButtonCase& c = GetParam();
  MakeSign(10.0f, c.button);
  world.StepSeconds(1.5f);
  EXPECT_EQ(jump->activeSelf(), !c.jump) << c.name;
  EXPECT_EQ(melee->activeSelf(), !c.melee) << c.name;
  EXPECT_EQ(range->activeSelf(), !c.range) << c.name;
  EXPECT_EQ(dash->activeSelf(), !c.dash) << c.name;
  MoveHero(10.0f);
  MoveHero(-5.0f);
  for (SceneObject* b : {jump, melee, range, dash})
    EXPECT_TRUE(b->activeSelf()) << c.name << " " << b->name();
}

// Weapon is the case that hides two controls at once, melee and range; None hides nothing and
// checks that a plain sign leaves the controls alone.
INSTANTIATE_TEST_SUITE_P(Buttons, SignButtons,
                         ::testing::Values(ButtonCase{"None", SetButton::None, false, false, false, false},
                                           ButtonCase{"Jump", SetButton::Jump, true, false, false, false},
                                           ButtonCase{"Weapon", SetButton::Weapon, false, true, true, false},
                                           ButtonCase{"Dash", SetButton::Dash, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one full visit: transparent after the first frame, tip hidden while the hero is away,
// both shown on arrival and both gone after leaving.
TEST_F(SignTest, FadesInWithItsTipNearTheHeroAndOutWhenTheHeroLeaves) {
  Sign s = MakeSign(10.0f, SetButton::None);
  world.Step();
  EXPECT_FLOAT_EQ(s.picture->color.a, 0.0f);
  EXPECT_TRUE(world.logs().Contains("Comment here for tips"));
  world.StepSeconds(1.5f);
  EXPECT_FALSE(s.tip->activeSelf());
  MoveHero(10.0f);
  EXPECT_TRUE(s.tip->activeSelf());
  EXPECT_TRUE(s.sign->playerInArea);
  EXPECT_NEAR(s.picture->color.a, 1.0f, 1e-3f);
  // The green channel still has the 0.9 from MakeSign, so only the alpha was animated.
  EXPECT_NEAR(s.picture->color.g, 0.9f, 1e-3f);
  // No touch screen used: the tip names the keys.
  EXPECT_TRUE(s.keys->activeSelf());
  EXPECT_FALSE(s.touch->activeSelf());
  MoveHero(-5.0f);
  EXPECT_FALSE(s.tip->activeSelf());
  EXPECT_NEAR(s.picture->color.a, 0.0f, 1e-3f);
}

TEST_F(SignTest, ATouchScreenInUseShowsTheTouchTip) {
  Sign s = MakeSign(10.0f, SetButton::None);
  world.StepSeconds(1.5f);
  // Press and release each get their own frame. touchUsed must stay true after the finger is
  // lifted, as the sign is reached only later.
  Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERDOWN, 1, 0.2f, 0.2f));
  world.Step();
  Input::Get().HandleEvent(engine::testing::FingerEvent(SDL_FINGERUP, 1, 0.2f, 0.2f));
  world.Step();
  ASSERT_TRUE(Input::Get().touchUsed());
  MoveHero(10.0f);
  EXPECT_TRUE(s.touch->activeSelf());
  EXPECT_FALSE(s.keys->activeSelf());
}

// A new pickup needs both things: the last one gone and the delay of 2 seconds over. While the
// first is there, more waiting brings no second one.
TEST_F(SignTest, TheHelperPickupComesBackOnlyOnceTheLastOneIsGone) {
  auto& tmpl = world.runtime().CreateTemplate("Darts");
  tmpl.SetLayer(L("Item"));
  tmpl.Add<CircleCollider>().SetRadius(0.2f);
  auto& item = tmpl.Add<game::ItemType>();
  Sign s = MakeSign(10.0f, SetButton::None);
  s.sign->spawnItem = true;
  s.sign->item = &item;
  s.sign->spawnDelay = 2.0f;
  // Stand beside the sign, clear of the pickup that drops at it.
  s.sign->radius = 4.0f;
  world.StepSeconds(1.5f);
  // Three units from the sign, inside the widened reach of 4 but away from the spot where the
  // pickup appears.
  MoveHero(13.0f);
  // The expected counts of 1 hold only because neither the template nor a switched-off pickup is
  // counted.
  auto count = [&] { return static_cast<int>(world.runtime().FindAll<game::ItemType>().size()); };
  EXPECT_EQ(count(), 1);
  game::ItemType* first = s.sign->currentItemAvailable.get();
  ASSERT_TRUE(first);
  // More than twice the spawn delay, so a timer that ignored the waiting pickup would have made
  // another by now.
  world.StepSeconds(4.5f);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(s.sign->currentItemAvailable.get(), first);
  // Switching the pickup off counts as gone, though the object is not destroyed. The 2.1 seconds
  // after it just cover the delay.
  first->object().SetActive(false);
  world.StepSeconds(2.1f);
  EXPECT_EQ(count(), 1);
  EXPECT_NE(s.sign->currentItemAvailable.get(), first);
}

// Covers the whole path: a wrong collider is ignored, the hero opens the picture and stops time,
// Close resumes, and a second pass does nothing.
TEST_F(SignTest, TutorialFlagOpensThePicturePausedOnceAndCloseResumes) {
  auto& t = world.Create("Tutorial");
  auto& panel = world.Create("Panel", &t);
  auto& pic = world.Create("Picture", &panel).Add<Image>();
  auto& caption = world.Create("Caption", &panel).Add<Text>();
  panel.SetActive(false);
  auto& tut = t.Add<game::Tutorial>();
  tut.Panel = &panel;
  tut.ImageTut = &pic;
  tut.TextTut = &caption;
  auto sprite = std::make_shared<Sprite>();

  BoxCollider& flagBox = Trigger({6.0f, 1.0f}, {1.0f, 3.0f}, "Untagged");
  auto& flag = flagBox.object().Add<game::TutorialFlag>();
  flag.tutorialSprite = sprite;
  flag.tutorialText = "Slide, then jump";
  world.Step();
  // The hero's magnet field, reaching a few units ahead of it, is not the hero.
  auto& field = world.Create("Field", &hero->object()).Add<CircleCollider>();
  field.SetRadius(3.5f);
  field.SetIsTrigger(true);
  // The contact is handed over directly, because a field of 3.5 around the hero at x = 0 does not
  // reach the flag at x = 6. The flag has to stay armed for the hero.
  flag.OnTriggerEnter(field);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(flagBox.enabled());

  // A speed to lose: without it the check for a velocity of 0 below would prove nothing.
  hero->velocity.x = 4.0f;
  MoveHero(6.0f);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(pic.sprite, sprite);
  EXPECT_EQ(caption.text, "Slide, then jump");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(hero->velocity.x, 0.0f);
  // The flag's collider is switched off when it opens the picture, and this is what keeps it from
  // opening a second time.
  EXPECT_FALSE(flagBox.enabled());

  tut.Close();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // Walking through again teaches nothing more.
  MoveHero(0.0f);
  MoveHero(6.0f);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
