// The small decoration components: timed removal, scaling, sprite flipping, lines through
// markers, probes, fades and the angle helpers.
#include "LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "level/AnimDisableAuto.h"
#include "level/AnimationHelper.h"
#include "level/AutoDestroy.h"
#include "level/AutoRotateStep.h"
#include "level/AutoScale.h"
#include "level/CameraFadeInEffect.h"
#include "level/DrawLineHelper.h"
#include "level/FollowObject.h"
#include "level/RayCastCheckCollision.h"
#include "level/RotateAround.h"
#include "level/SimpleAnimation.h"
#include "level/UltiHelper.h"

namespace leveltest {
namespace {

class Small : public LevelScene {};

TEST_F(Small, APooledEffectHidesThreeSecondsAfterEachActivation) {
  SceneObject& fx = world.Create("Spark");
  fx.Add<game::AutoDestroy>().onlyDisactive = true;
  // Checks at 2.9 s and 3.1 s enclose the default time of three seconds, with room for frame
  // rounding.
  world.StepSeconds(2.9f);
  EXPECT_TRUE(fx.activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(fx.activeSelf());
  // The scene is already 3.1 s old, so a time counted from creation would hide the effect again at
  // once. The count must start afresh on activation.
  fx.SetActive(true);  // handed out again: a new three seconds
  world.StepSeconds(2.9f);
  EXPECT_TRUE(fx.activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(fx.activeSelf());
}

TEST_F(Small, AnEffectThatIsNotPooledIsDestroyed) {
  SceneObject& fx = world.Create("Smoke");
  fx.SetActive(false);  // as a level file sets it up: the time is known before it starts
  fx.Add<game::AutoDestroy>().destroyAfterTime = 0.5f;
  fx.SetActive(true);
  // The reference fx dangles once the object is destroyed. A Ref turns false instead, so it can
  // still be tested afterwards.
  Ref<SceneObject> r(&fx);
  world.StepSeconds(0.6f);
  EXPECT_FALSE(r);
}

TEST_F(Small, AScalerGrowsInOneSecondRestsOneFrameAndShrinksInHalfASecond) {
  SceneObject& o = world.Create("Glow");
  auto& s = o.Add<game::AutoScale>();
  int frames = 0;
  // The comma counts a frame each time the condition is evaluated and then tests for the flip. The
  // limit of 120 turns a scaler that does not flip into a failure, not an endless loop.
  ASSERT_TRUE(world.StepUntil([&] { return ++frames, !s.isAB; }, 120));
  EXPECT_NEAR(frames, 62, 2);                           // a second out, then the flip frame
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.2f);  // the flip frame does not scale
  // Shrinking by 0.2 takes 30 frames, so 15 frames take off half of it: 1.2 to 1.1, and then to
  // 1.0.
  world.Step(15);
  EXPECT_NEAR(o.transform().localScale().x, 1.1f, 0.01f);
  world.Step(15);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 0.01f);
}

TEST_F(Small, ASimpleAnimationCyclesItsSpritesAndToleratesAnEmptyList) {
  SceneObject& o = world.Create("Torch");
  auto& r = o.Add<SpriteRenderer>();
  auto& a = o.Add<game::SimpleAnimation>();
  std::vector<std::shared_ptr<Sprite>> frames = {std::make_shared<Sprite>(), std::make_shared<Sprite>(),
                                                 std::make_shared<Sprite>()};
  a.spriters = frames;
  std::vector<int> shown;
  // Records changes of sprite, not frames, so the result does not depend on how long each sprite
  // is shown. The loop ends after five changes or 60 frames.
  for (int i = 0; i < 60 && shown.size() < 5; ++i) {
    auto before = r.sprite;
    world.Step();
    if (r.sprite != before)
      shown.push_back(static_cast<int>(std::find(frames.begin(), frames.end(), r.sprite) - frames.begin()));
  }
  // Five changes are enough to see the start at sprite 0 and the wrap from 2 back to 0.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));

  SceneObject& empty = world.Create("Bare");
  empty.Add<SpriteRenderer>();
  empty.Add<game::SimpleAnimation>();
  world.StepSeconds(0.5f);  // nothing to show, nothing breaks
}

TEST_F(Small, AStepRotatorStillTurnsAfterBeingSwitchedOffAndOn) {
  SceneObject& o = world.Create("Cog");
  auto& s = o.Add<game::AutoRotateStep>();
  s.rate = 0.2f;
  world.StepSeconds(0.15f);  // the first step of 45 degrees takes 0.1 s
  EXPECT_NEAR(o.transform().eulerAngles().z, 45.0f, 0.5f);
  // Switched off and on with no frame between. The rotator must start stepping again and add to
  // the angle it had: 45 + 45 = 90, not back to 45.
  o.SetActive(false);
  o.SetActive(true);
  world.StepSeconds(0.15f);
  EXPECT_NEAR(o.transform().eulerAngles().z, 90.0f, 0.5f);
}

TEST_F(Small, ALineThroughMarkersIsLaidOutOnceOrFollowsTheMarkersThatAreStillThere) {
  // Both modes run the same steps, so the differences below come from updateOnPlay alone.
  for (bool follow : {false, true}) {
    SceneObject& paths = world.Create("Rope path");
    SceneObject* marks[3];
    for (int i = 0; i < 3; ++i) {
      marks[i] = &world.Create("p", &paths);
      marks[i]->transform().SetPosition(vec3(static_cast<float>(i), 2.0f, 0.0f));
    }
    SceneObject& o = world.Create("Rope");
    auto& d = o.Add<game::DrawLineHelper>();
    d.Paths = &paths;
    d.drawLine = true;
    d.updateOnPlay = follow;
    world.Step();
    auto* line = o.Get<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 3);
    // The markers lie at z 0 but the line's points at z -0.1: x and y are copied and the depth is
    // the helper's own.
    EXPECT_EQ(line->GetPosition(2), vec3(2.0f, 2.0f, -0.1f));
    EXPECT_EQ(o.Get<game::DrawLineHelper>() != nullptr, follow);  // a fixed line needs no helper
    marks[2]->transform().SetPosition(vec3(5.0f, 5.0f, 0.0f));
    // Moving the last marker and hiding the middle one together tests both in one frame. When
    // following, the hidden marker drops out and the moved one slides from index 2 to index 1.
    marks[1]->SetActive(false);
    world.Step();
    if (follow) {
      ASSERT_EQ(line->positionCount(), 2);
      EXPECT_EQ(line->GetPosition(1), vec3(5.0f, 5.0f, -0.1f));
      marks[0]->SetActive(false);
      world.Step();
      EXPECT_EQ(line->positionCount(), 0);  // one point is no line
    } else {
      EXPECT_EQ(line->positionCount(), 3);
      EXPECT_EQ(line->GetPosition(2), vec3(2.0f, 2.0f, -0.1f));
    }
  }
}

TEST_F(Small, AProbeReportsWallsAndGroundOnEachSide) {
  Solid({-1.0f, 0.0f}, {0.5f, 3.0f});  // wall to the left
  // A narrow block right of the centre, so the two downward probes must give different answers.
  Solid({0.3f, -1.5f}, {0.2f, 0.5f});  // ground under the right side only
  SceneObject& o = world.Create("Probe");
  auto& p = o.Add<game::RayCastCheckCollision>();
  // The mask decides what counts as a hit. Without the right layer in it the probe would pass over
  // the walls.
  p.CollisionMask = LayerMask::Of(L("Ground"));
  world.Step();
  EXPECT_TRUE(p.State.isCollidingLeft);
  EXPECT_FALSE(p.State.isCollidingRight);
  EXPECT_FALSE(p.State.isCollidingBottomLeft);
  EXPECT_TRUE(p.State.isCollidingBottomRight);
  // Far from both blocks, the flags must fall back to false: they describe the current frame and
  // are not kept from an earlier hit.
  o.transform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
  world.Step();
  EXPECT_FALSE(p.State.isCollidingLeft);
  EXPECT_FALSE(p.State.isCollidingBottomRight);
}

TEST_F(Small, AFollowerKeepsItsOffsetOnTheChosenAxes) {
  SceneObject& t = world.Create("Target");
  SceneObject& o = world.Create("Follower");
  o.transform().SetPosition(vec3(0.0f, 7.0f, 3.0f));
  auto& f = o.Add<game::FollowObject>();
  f.Init(&t);
  f.offset = {1.0f, 2.0f};
  // With y switched off, x becomes 4 + 1 = 5, while y stays at 7 and does not become 4 + 2 = 6.
  // The follower also keeps its own z of 3.
  f.followY = false;
  t.transform().SetPosition(vec3(4.0f, 4.0f, 0.0f));
  world.Step();
  EXPECT_EQ(o.transform().position(), vec3(5.0f, 7.0f, 3.0f));
}

TEST_F(Small, TurnersGoTheirWay) {
  SceneObject& o = world.Create("Fan");
  auto& r = o.Add<game::RotateAround>();
  r.speed = -2.0f;  // the size counts, not the sign
  // Two degrees a frame for five frames is 10 degrees clockwise, read back as 350. Ten frames the
  // other way then give 350 + 20 = 370, which is 10.
  world.Step(5);
  EXPECT_NEAR(o.transform().eulerAngles().z, 350.0f, 0.01f);
  r.rotateType = game::RotateType::CClk;
  world.Step(10);
  EXPECT_NEAR(o.transform().eulerAngles().z, 10.0f, 0.01f);
}

TEST_F(Small, AnEffectWithoutItsClipHidesOnTheNextFrameAndPicksFromItsSprites) {
  SceneObject& o = world.Create("Puff", nullptr);
  // The start scale of 2 lies outside the range of 0.5 to 1 checked below, so the check fails if
  // no new scale is set. The z of 3 shows that depth is left alone.
  o.transform().SetLocalScale(vec3(2.0f, 2.0f, 3.0f));
  auto& sr = o.Add<SpriteRenderer>();
  auto& a = o.Add<game::AnimDisableAuto>();
  a.SpriteRandom = &sr;
  a.RandomSprite = {std::make_shared<Sprite>()};
  // The component was added while the object was active. Going off and on makes a fresh activation
  // with the sprite list filled, and the sprite is checked before any frame runs.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(sr.sprite, a.RandomSprite[0]);
  EXPECT_FLOAT_EQ(o.transform().localScale().z, 3.0f);
  EXPECT_GE(o.transform().localScale().x, 0.5f);
  EXPECT_LE(o.transform().localScale().x, 1.0f);
  world.Step(2);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FLOAT_EQ(game::AnimationHelper::getAnimationLength(nullptr, "clipTrigger"), 0.0f);
  // An empty list leaves no valid index to draw, so activation must skip the choice and still hide
  // the object afterwards.
  a.RandomSprite.clear();
  o.SetActive(true);  // no sprites to choose from: fine
  world.Step(2);
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(Small, AFadeInEndsAfterItsTimeAndAFadeOfNoTimeEndsAtOnce) {
  for (float time : {0.5f, 0.0f}) {
    SceneObject& o = world.Create("Fade");
    auto& f = o.Add<game::CameraFadeInEffect>();
    f.time = time;
    f.color = Color::Black();
    Ref<SceneObject> r(&o);
    world.Step();
    // The fade is read only when it has a duration, since one of no time may already be destroyed
    // after the first frame, leaving f dangling.
    if (time > 0.0f) {
      // One frame takes its share of the duration off the alpha: for 0.5 s at 60 frames a second
      // that is 1/30, leaving about 0.967.
      EXPECT_NEAR(f.colorLerp.a, 1.0f - engine::testing::World::kFrame / time, 1e-3f);
      // With the first frame this makes about 0.47 s, just short of the end. The next 0.1 s passes
      // it.
      world.StepSeconds(0.45f);
      EXPECT_TRUE(r);
      world.StepSeconds(0.1f);
    }
    world.Step();
    EXPECT_FALSE(r);
  }
}

TEST(Angles, ConvertBothWays) {
  struct Case {
    float degree;
    vec2 v;
  };
  // The cases fix the signed range as well as the values: straight down comes back as -90, not
  // 270, and straight left as 180, not -180.
  for (Case c : {Case{0.0f, {1.0f, 0.0f}}, Case{90.0f, {0.0f, 1.0f}}, Case{-90.0f, {0.0f, -1.0f}},
                 Case{180.0f, {-1.0f, 0.0f}}, Case{45.0f, {0.70710678f, 0.70710678f}}}) {
    vec2 v = game::UltiHelper::AngleToVector2(c.degree);
    EXPECT_NEAR(v.x, c.v.x, 1e-5f) << c.degree;
    EXPECT_NEAR(v.y, c.v.y, 1e-5f) << c.degree;
    // The tolerance is wider than for the vector because it is in degrees: an error of 1e-5 in a
    // component is already about 6e-4 degrees.
    EXPECT_NEAR(game::UltiHelper::Vector2ToAngle(c.v), c.degree, 1e-3f) << c.degree;
  }
}

}  // namespace
}  // namespace leveltest
