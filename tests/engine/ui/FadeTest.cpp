#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Fade.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

// The black screen of the menus fades its panel group in real time, also while the game is paused;
// signs fade their texts and images.
TEST(InterfaceFades, PanelGroupsImagesAndTextsFade) {
  engine::testing::World world;
  auto& o = world.Create("BlackScreen");
  auto& group = o.Add<PanelGroup>();
  group.alpha = 0.0f;
  auto& img = o.Add<Image>();
  auto& label = world.Create("Label").Add<Text>();
  Time::SetTimeScale(0.0f);
  Fade::Alpha(group, 1.0f, 0.5f, FadeTime::Real);
  Fade::To(img, Color::Black(), 0.5f, FadeTime::Real);
  Fade::Alpha(label, 0.0f, 0.5f, FadeTime::Game);
  world.StepSeconds(0.25f);
  EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
  world.StepSeconds(0.35f);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(img.color, Color::Black());
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);  // paused game time
  Time::SetTimeScale(1.0f);
  world.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(label.color.a, 0.0f);
  EXPECT_FLOAT_EQ(label.color.r, 1.0f);
}
