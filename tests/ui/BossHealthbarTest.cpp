// The boss's screen-wide bar: hidden until a fight starts, the fraction it shows on its slider and
// strip (within a full bar whatever it is told), gone at zero, and the portrait.
#include <gtest/gtest.h>

#include <limits>

#include "UiFakes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Slider.h"
#include "ui/BossHealthbar.h"

namespace {

using namespace uitest;

class BossBar : public UiTest {
 protected:
  // Wires a bar with its slider, strip and portrait. The PanelGroup is added before the bar
  // because the bar hides itself through the group's alpha, and a test checks that alpha with no
  // world step in between.
  game::BossHealthbar& Build() {
    engine::SceneObject& o = world.Create("BossBar");
    group = &o.Add<engine::PanelGroup>();
    slider = &world.Create("Slider", &o).Add<engine::Slider>();
    strip = &world.Create("Force", &slider->object());
    icon = &world.Create("Icon", &o).Add<engine::Image>();
    auto& b = o.Add<game::BossHealthbar>();
    b.healthBar = slider;
    b.forceGroundSprite = strip;
    b.bossIcon = icon;
    return b;
  }
  engine::PanelGroup* group = nullptr;
  engine::Slider* slider = nullptr;
  engine::SceneObject* strip = nullptr;
  engine::Image* icon = nullptr;
};

TEST_F(BossBar, HiddenUntilAFightStartsThenFullWithThePortrait) {
  game::BossHealthbar& bar = Build();
  EXPECT_EQ(game::BossHealthbar::Instance.get(), &bar);
  // The bar must be reachable through the interface as well as by its class as soon as it is
  // added.
  EXPECT_EQ(game::IBossHealthbar::Current.get(), &bar);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  auto portrait = std::make_shared<engine::Sprite>();
  bar.Init(portrait, 750);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(icon->sprite, portrait);
  EXPECT_FLOAT_EQ(bar.maxHealth, 750.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(strip->transform().localScale().x, 1.0f);
}

// The fraction is current over full, held between 0 and 1: 470 / 500 is 0.94, while 900 / 500
// would be 1.8 and shows as 1.
TEST_F(BossBar, ShowsTheFractionWithinAFullBarAndGoesAtZero) {
  struct Case {
    int full;
    int current;
    float shown;
    bool visible;
  } cases[] = {
      {500, 470, 0.94f, true}, {750, 720, 0.96f, true}, {500, 900, 1.0f, true},  // above full: a full bar
      {500, 1, 0.002f, true},  {500, 0, 0.0f, false},   {500, -30, 0.0f, false},
      {0, 0, 0.0f, false},  // a full mark below 1 counts as 1
  };
  game::BossHealthbar& bar = Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    // Each case starts a new fight, which brings the bar back after a case that ended at zero. A
    // null portrait is allowed.
    bar.Init(nullptr, c.full);
    bar.UpdateHealth(c.current);
    EXPECT_NEAR(slider->Value(), c.shown, 1e-5f);
    EXPECT_NEAR(strip->transform().localScale().x, c.shown, 1e-5f);
    EXPECT_EQ(group->alpha > 0.0f, c.visible);
    EXPECT_EQ(bar.Visible(), c.visible);
  }
  // A NaN fails every comparison and could slip through a plain clamp, so Fraction has to turn it
  // into 0.
  EXPECT_FLOAT_EQ(game::BossHealthbar::Fraction(10, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
